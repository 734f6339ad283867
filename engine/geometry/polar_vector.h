#pragma once

#include <cmath>

#include "engine/geometry/point2.h"

namespace tolv {

// The direction from q to p: atan2(p.y - q.y, p.x - q.x); 0 when the points are equal.
inline double angleBetween(const TPoint2& p, const TPoint2& q)
{
    if (p.x == q.x && p.y == q.y)
        return 0.0;
    return std::atan2(p.y - q.y, p.x - q.x);
}

// The vector of length r in direction a.
inline TPoint2 polarVector(double r, double a)
{
    return TPoint2{r * std::cos(a), r * std::sin(a)};
}

} // namespace tolv
