#pragma once

#include <vector>

namespace tolv {

// A point in pixels of the target image.
struct TPoint2 {
    double x = 0;
    double y = 0;
};

using TPointList = std::vector<TPoint2>;

// The point half-way between a and b.
inline TPoint2 midPoint(const TPoint2& a, const TPoint2& b)
{
    return TPoint2{(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

} // namespace tolv
