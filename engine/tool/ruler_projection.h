#pragma once

#include <cmath>

#include "engine/geometry/align_angle.h"

namespace tolv {

// The point (x, y) moved onto the ray from the centre c through the press q, keeping its own
// distance from c (the ray's angle is 0 when q is c).
inline void projectOntoRulerRay(double cx, double cy, double qx, double qy, double& x, double& y)
{
    const double r = std::hypot(x - cx, y - cy);
    const double a = std::atan2(qy - cy, qx - cx);
    x = cx + r * std::cos(a);
    y = cy + r * std::sin(a);
}

// The point (x, y) moved onto the line through the press q at the angle (radians), keeping its
// distance from q, on the pointer's side of q.
inline void projectAlongRulerAngle(double qx, double qy, double angle, double& x, double& y)
{
    double dx = qx - x;
    double dy = qy - y;
    const double d = std::hypot(dx, dy);
    alignAngleToward(dx, dy, angle);
    x = qx + d * std::cos(angle);
    y = qy + d * std::sin(angle);
}

} // namespace tolv
