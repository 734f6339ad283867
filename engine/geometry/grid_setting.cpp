/*
 * Routes the spacing, length and division setters through three shared limits, so that a value is
 * stored and returned already within its range. The combined setters choose a unit and then store
 * its pair through the single setters, leaving the pairs of the other units untouched.
 */
#include "engine/geometry/grid_setting.h"

#include "engine/base/numeric.h"

#include <algorithm>

namespace tolv {

int32_t TGridSetting::clampSpacing(int32_t v)
{
    return std::clamp(v, kMinSpacing, kMaxSpacing);
}

double TGridSetting::clampLength(double v)
{
    return clampReal(v, kMinLength, kMaxLength);
}

int32_t TGridSetting::clampDivisions(int32_t v)
{
    return std::clamp(v, kMinDivisions, kMaxDivisions);
}

int32_t TGridSetting::setSpacingX(int32_t v)
{
    return spacingX = clampSpacing(v);
}

int32_t TGridSetting::setSpacingY(int32_t v)
{
    return spacingY = clampSpacing(v);
}

double TGridSetting::setCmX(double v)
{
    return cmX = clampLength(v);
}

double TGridSetting::setCmY(double v)
{
    return cmY = clampLength(v);
}

double TGridSetting::setAltX(double v)
{
    return altX = clampLength(v);
}

double TGridSetting::setAltY(double v)
{
    return altY = clampLength(v);
}

int32_t TGridSetting::setDivisions(int32_t v)
{
    return divisions = clampDivisions(v);
}

int32_t TGridSetting::setUnit(int32_t v)
{
    // An unknown unit is refused, not limited: 3 while the unit is 1 leaves 1 in force and returns
    // 1.
    if (v >= 0 && v <= 2)
        unit = v;
    return unit;
}

void TGridSetting::setPixels(int32_t x, int32_t y)
{
    unit = 0;
    // Each spacing is limited by itself: 2 and 2000 become 5 and 1000.
    setSpacingX(x);
    setSpacingY(y);
}

void TGridSetting::setCentimetres(double x, double y)
{
    unit = 1;
    setCmX(x);
    setCmY(y);
}

void TGridSetting::setAlternate(double x, double y)
{
    unit = 2;
    setAltX(x);
    setAltY(y);
}

} // namespace tolv
