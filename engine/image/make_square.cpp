/*
 * Compares magnitudes, then rewrites one component in place: (5, -3) becomes (5, -5).
 */
#include "engine/image/make_square.h"

#include <cmath>

namespace tolv {

void makeSquare(double& dx, double& dy)
{
    const double ax = std::fabs(dx);
    const double ay = std::fabs(dy);
    if (ax > ay)
        dy = dy > 0 ? ax : -ax;
    else
        dx = dx > 0 ? ay : -ay;
}

} // namespace tolv
