/*
 * Keeps the two display factors in file-local variables that the conversions read on each call.
 * The setters store nothing below 0.1, so the division in fromDevicePixels cannot meet a zero
 * ratio.
 */
#include "engine/geometry/display_scale.h"

#include "engine/base/numeric.h"

namespace tolv {

namespace {

double displayDevicePixelRatio = 1.0;
double displayUiScale = 1.0;

} // namespace

double devicePixelRatio()
{
    return displayDevicePixelRatio;
}

double setDevicePixelRatio(double ratio)
{
    // A ratio of 0.05 is stored, and returned, as 0.1.
    return displayDevicePixelRatio = clampReal(ratio, 0.1, 10.0);
}

void toDevicePixels(double& x, double& y)
{
    x *= displayDevicePixelRatio;
    y *= displayDevicePixelRatio;
}

double fromDevicePixels(double& x, double& y)
{
    x /= displayDevicePixelRatio;
    y /= displayDevicePixelRatio;
    return x;
}

double uiScale()
{
    return displayUiScale;
}

double setUiScale(double scale)
{
    return displayUiScale = clampReal(scale, 0.1, 3.0);
}

} // namespace tolv
