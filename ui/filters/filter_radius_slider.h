#pragma once

#include <QString>

// The radius sliders of the sharpen and lens blur dialogs: positions 0..200 map to radii through five
// points (fractions 0, 0.4, 0.6, 0.85, 1 of the track to radii lowest, 10, 50, 100, 300), linear
// between them.
inline constexpr int filterRadiusPositions = 200;

double filterRadiusAt(double lowest, int position);
// The position of a radius, truncated toward zero.
int filterRadiusPosition(double lowest, double radius);
// Two decimals below 10, else the integer part.
QString filterRadiusText(double radius);
