/*
 * Turns an angle by half a turn when it points along a given vector, leaving it pointing against
 * or across that vector.
 */
#include "engine/geometry/align_angle.h"

#include <cmath>
#include <numbers>

namespace tolv {

void alignAngleToward(double& dx, double& dy, double& angle)
{
    const double length = std::hypot(dx, dy);
    // A zero vector stays zero, which makes the dot product 0 and keeps the angle.
    if (length > 0.0) {
        dx /= length;
        dy /= length;
    }
    if (std::cos(angle) * dx + std::sin(angle) * dy > 0.0)
        angle += std::numbers::pi;
}

} // namespace tolv
