/*
 * Scales by the ratio of wanted to present length, after the zero cases that would spoil the
 * division.
 */
#include "engine/geometry/vector_length.h"

#include <cmath>

namespace tolv {

void setVectorLength(double& dx, double& dy, double length)
{
    if (length == 0.0) {
        dx = 0.0;
        dy = 0.0;
        return;
    }
    const double squared = dx * dx + dy * dy;
    if (squared == 0.0)
        return;
    if (length == 1.0) {
        const double n = std::sqrt(squared);
        dx /= n;
        dy /= n;
        return;
    }
    // Squaring drops the sign of length: (3, 4) with -10 gives sqrt(100 / 25) = 2, hence (6, 8).
    const double scale = std::sqrt(length * length / squared);
    dx *= scale;
    dy *= scale;
}

} // namespace tolv
