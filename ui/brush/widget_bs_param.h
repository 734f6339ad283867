#pragma once

#include <QWidget>

#include "engine/paint/brush_param_table.h"

class QCheckBox;
class QLabel;
class QSlider;

namespace tolv {
struct TBrushInfo;
}

// The brush-script editor's parameter panel: the brush width and one row per parameter the
// script declares, a check box for a 0..1 range and a slider otherwise. Pressing or releasing a
// slider's handle and clicking a check box run a new trial through the editor; moving a handle
// only updates its number.
class WidgetBSParam : public QWidget {
    Q_OBJECT

public:
    static constexpr int widthMinimum = 1;
    static constexpr int widthMaximum = 200;

    explicit WidgetBSParam(QWidget* parent = nullptr);

    // Shows the record's width and declared parameters.
    void setBrush(const tolv::TBrushInfo& brush);
    // Writes the width and every row's value into the record.
    void storeValues(tolv::TBrushInfo& brush) const;
    // Every control but the title.
    void setControlsEnabled(bool on);
    void updateValueLabels();

    // For the editor's tests and layout.
    QLabel* title() const { return title_; }
    QSlider* widthSlider() const { return widthSlider_; }
    QLabel* widthValue() const { return widthValue_; }
    QLabel* rowLabel(int i) const { return rows_[i].label; }
    QSlider* rowSlider(int i) const { return rows_[i].slider; }
    QCheckBox* rowCheck(int i) const { return rows_[i].check; }
    QLabel* rowValue(int i) const { return rows_[i].value; }

public slots:
    void onControlChanging();
    void onControlChanged();

private:
    struct TRow {
        QLabel* label = nullptr;
        QSlider* slider = nullptr;
        QCheckBox* check = nullptr;
        QLabel* value = nullptr;
    };

    QLabel* title_ = nullptr;
    QLabel* widthLabel_ = nullptr;
    QSlider* widthSlider_ = nullptr;
    QLabel* widthValue_ = nullptr;
    TRow rows_[tolv::TBrushParamTable::kMaxParams];
};
