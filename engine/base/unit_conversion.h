#pragma once

#include <cstdint>

namespace tolv {

// Length, resolution and angle conversions. The operations run in the order written in each
// function (multiply before divide) so that every caller gets bit-identical results.

double cmToInch(double cm);
double inchToCm(double inch);
double cmToPixel(double cm, int32_t dpi);
// Truncated toward zero.
int32_t cmToPixelInt(double cm, int32_t dpi);
double inchToPixel(double inch, int32_t dpi);
int32_t inchToPixelInt(double inch, int32_t dpi);
// 0 when dpi is 0.
double pixelToCm(double px, int32_t dpi);
double pixelToInch(double px, int32_t dpi);
// Rounded to the nearest integer, halves away from zero.
int32_t dpiToDotsPerMetre(int32_t dpi);
int32_t dotsPerMetreToDpi(int32_t dpm);

double degToRad(double deg);
double radToDeg(double rad);

} // namespace tolv
