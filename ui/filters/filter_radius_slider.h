#pragma once

#include <QString>

#include "ui/filters/filter_slider_row.h"

namespace tolv {
struct TFilterParameter;
}

// Two decimals below 10, else the integer part.
QString filterRadiusText(double radius);

// The radius row of the sharpen and lens blur dialogs: its label, the slider over the radius parameter's
// positions starting at position, and the value label.
TFilterSliderRow addFilterRadiusRow(QWidget* owner, QBoxLayout* layout, const QString& label, int labelStretch,
                                    const tolv::TFilterParameter& radius, int position);
