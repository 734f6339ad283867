/*
 * Halves the scale from full size until more than 0.5 is left over or level 7 is reached: 0.3
 * gives level 1, levelScale 0.5, restScale 0.6.
 */
#include "engine/pyramid/pyramid_level.h"

namespace tolv {

int32_t pyramidLevelForScale(double scale, double& levelScale, double& restScale)
{
    if (scale > 0.5) {
        levelScale = 1.0;
        restScale = scale;
        return 0;
    }
    double f = 0.5;
    int32_t level = 0;
    while (!(scale > f) && level < 7) {
        f *= 0.5;
        ++level;
    }
    levelScale = 2.0 * f;
    restScale = scale / levelScale;
    return level;
}

} // namespace tolv
