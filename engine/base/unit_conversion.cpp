/*
 * Converts between lengths, pixels, resolutions and angles with plain double arithmetic; the
 * integer forms pass their result through one range-checked truncation.
 */
#include "engine/base/unit_conversion.h"

#include <cmath>

namespace tolv {

namespace {

// Truncation toward zero, with 0 for a value no int can hold instead of an undefined cast.
int32_t unitTruncate(double v)
{
    // Written as a negated range test so that NaN, which fails every comparison, gives 0 too.
    if (!(v > -2147483648.0 && v < 2147483648.0))
        return 0;
    return static_cast<int32_t>(v);
}

} // namespace

double cmToInch(double cm)
{
    return cm / 2.54;
}

double inchToCm(double inch)
{
    return inch * 2.54;
}

double cmToPixel(double cm, int32_t dpi)
{
    return static_cast<double>(dpi) * cm / 2.54;
}

int32_t cmToPixelInt(double cm, int32_t dpi)
{
    // 1 cm at 300 dpi is 118.11 pixels and gives 118.
    return unitTruncate(cmToPixel(cm, dpi));
}

double inchToPixel(double inch, int32_t dpi)
{
    return static_cast<double>(dpi) * inch;
}

int32_t inchToPixelInt(double inch, int32_t dpi)
{
    return unitTruncate(inchToPixel(inch, dpi));
}

double pixelToCm(double px, int32_t dpi)
{
    return dpi == 0 ? 0.0 : px * 2.54 / dpi;
}

double pixelToInch(double px, int32_t dpi)
{
    return dpi == 0 ? 0.0 : px / dpi;
}

int32_t dpiToDotsPerMetre(int32_t dpi)
{
    // 300 dpi is 11811.02 dots per metre and gives 11811. The way back computes 299.9994, which
    // only the rounding in dotsPerMetreToDpi brings to 300.
    return unitTruncate(std::round(dpi * 100.0 / 2.54));
}

int32_t dotsPerMetreToDpi(int32_t dpm)
{
    return unitTruncate(std::round(dpm * 2.54 / 100.0));
}

double degToRad(double deg)
{
    return deg / 360.0 * 2.0 * 3.141592653589793;
}

double radToDeg(double rad)
{
    return rad / 6.283185307179586 * 360.0;
}

} // namespace tolv
