#pragma once

#include <QString>

class QBoxLayout;
class QCheckBox;
class QDialog;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QWidget;

namespace tolv {
struct TFilterParameter;
}

// One row of a filter dialog: a label, a horizontal slider, an optional label on its right and a label
// that shows the value, laid out by the stretch factors given.
struct TFilterSliderRow {
    QSlider* slider = nullptr;
    QLabel* value = nullptr;
};

struct TFilterSliderSpec {
    QString label;
    int labelStretch;
    int minimum;
    int maximum;
    int start;
    int sliderStretch;
    int valueStretch;
    QString right = QString();
    int rightStretch = 0;
    int step = 1;
};

TFilterSliderRow addFilterSliderRow(QWidget* owner, QBoxLayout* layout, const TFilterSliderSpec& spec);
// The row that shows a filter's parameter: its label and the parameter's range, step and first value.
TFilterSliderSpec filterSliderSpec(const QString& label, int labelStretch, const tolv::TFilterParameter& parameter,
                                   int sliderStretch, int valueStretch);
// A spin box or slider over a filter's parameter: its range, step and first value.
void setFilterRange(QSpinBox& spin, const tolv::TFilterParameter& parameter);
void setFilterRange(QSlider& slider, const tolv::TFilterParameter& parameter);

// The end of a slider filter dialog: its preview check box, ticked as given, over the OK / Cancel row.
QCheckBox* addPreviewAndOkCancelRows(QDialog& dialog, QBoxLayout& layout, const QString& previewText, bool previewOn);
// The end of a filter dialog with a reset: the button at the right of its own row, over the OK / Cancel row.
QPushButton* addResetAndOkCancelRows(QDialog& dialog, QBoxLayout& layout, const QString& resetText);
