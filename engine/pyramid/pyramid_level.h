#pragma once

#include <cstdint>

namespace tolv {

// The display-pyramid level to draw at a scale: levels halve the image, 0 to 7. levelScale is
// the scale of that level (0.5 to the level) and restScale what is left to apply to it.
int32_t pyramidLevelForScale(double scale, double& levelScale, double& restScale);

} // namespace tolv
