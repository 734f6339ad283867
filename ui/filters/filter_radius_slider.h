#pragma once

#include <QString>

#include "ui/filters/filter_slider_row.h"

// The radius sliders of the sharpen and lens blur dialogs: positions 0..200 map to radii through five
// points (fractions 0, 0.4, 0.6, 0.85, 1 of the track to radii lowest, 10, 50, 100, 300), linear
// between them.
inline constexpr int filterRadiusPositions = 200;

double filterRadiusAt(double lowest, int position);
// The position of a radius, truncated toward zero.
int filterRadiusPosition(double lowest, double radius);
// Two decimals below 10, else the integer part.
QString filterRadiusText(double radius);

// The radius row of the sharpen and lens blur dialogs: its label, the slider over the positions starting at
// position, and the value label.
TFilterSliderRow addFilterRadiusRow(QWidget* owner, QBoxLayout* layout, const QString& label, int labelStretch,
                                    int position);
