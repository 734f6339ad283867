#pragma once

#include <cmath>
#include <cstdint>

#include "engine/geometry/align_angle.h"
#include "engine/geometry/rect.h"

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

// The canvas point (x, y) lies in the box of a 3D object (right and bottom edges outside).
inline bool rulerBoxHolds(const TRect& box, double x, double y)
{
    return x >= box.x && x < double(int64_t(box.x) + box.w) && y >= box.y && y < double(int64_t(box.y) + box.h);
}

} // namespace tolv
