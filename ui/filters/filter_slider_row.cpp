/*
 * Builds the widget rows that filter dialogs share and loads a filter parameter's limits into
 * sliders and spin boxes. A parameter is first turned into a spec, which the caller may still
 * alter, and the spec is then turned into a row. The widgets are parented to the owner or dialog,
 * which deletes them, so the returned pointers are only for connecting and updating.
 */
#include "ui/filters/filter_slider_row.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include "engine/filter/filter_description.h"
#include "ui/common/dialog_buttons.h"

TFilterSliderRow addFilterSliderRow(QWidget* owner, QBoxLayout* layout, const TFilterSliderSpec& spec)
{
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(spec.label, owner), spec.labelStretch);
    TFilterSliderRow made;
    made.slider = new QSlider(Qt::Horizontal, owner);
    made.slider->setRange(spec.minimum, spec.maximum);
    made.slider->setSingleStep(spec.step);
    // The range has to be in place first, because a slider clips a new value to its current range.
    made.slider->setValue(spec.start);
    row->addWidget(made.slider, spec.sliderStretch);
    // Null, not empty, is the test: an empty but non-null string still adds a label with its
    // stretch.
    if (!spec.right.isNull())
        row->addWidget(new QLabel(spec.right, owner), spec.rightStretch);
    // Filled once from the start value; no connection to the slider is made here.
    made.value = new QLabel(QString::number(spec.start), owner);
    row->addWidget(made.value, spec.valueStretch);
    layout->addLayout(row);
    return made;
}

TFilterSliderSpec filterSliderSpec(const QString& label, int labelStretch, const tolv::TFilterParameter& parameter,
                                   int sliderStretch, int valueStretch)
{
    // Filled by position, so the order must follow the struct's fields. The right label keeps its
    // null default, and step, which comes after it, is set separately.
    TFilterSliderSpec spec{label,         labelStretch, parameter.minimum, parameter.maximum, parameter.initial,
                           sliderStretch, valueStretch};
    spec.step = parameter.step;
    return spec;
}

void setFilterRange(QSpinBox& spin, const tolv::TFilterParameter& parameter)
{
    // Range before value: a new spin box ends at 99, so an initial value of 150 would otherwise be
    // cut.
    spin.setRange(parameter.minimum, parameter.maximum);
    spin.setSingleStep(parameter.step);
    spin.setValue(parameter.initial);
}

void setFilterRange(QSlider& slider, const tolv::TFilterParameter& parameter)
{
    slider.setRange(parameter.minimum, parameter.maximum);
    slider.setSingleStep(parameter.step);
    slider.setValue(parameter.initial);
}

QCheckBox* addPreviewAndOkCancelRows(QDialog& dialog, QBoxLayout& layout, const QString& previewText, bool previewOn)
{
    auto* preview = new QCheckBox(previewText, &dialog);
    preview->setChecked(previewOn);
    layout.addWidget(preview);
    addOkCancelRow(dialog, layout);
    return preview;
}

QPushButton* addResetAndOkCancelRows(QDialog& dialog, QBoxLayout& layout, const QString& resetText)
{
    auto* row = new QHBoxLayout();
    row->addStretch();
    auto* reset = new QPushButton(resetText, &dialog);
    row->addWidget(reset);
    layout.addLayout(row);
    addOkCancelRow(dialog, layout);
    return reset;
}
