#pragma once

#include "engine/image/point2.h"

namespace tolv {

// The infinite line through two points.
struct TLine {
    TPoint2 a;
    TPoint2 b;

    // Where two lines cross; false, writing nothing, when they are parallel or either is degenerate.
    static bool intersect(const TLine& p, const TLine& q, TPoint2& out);
};

} // namespace tolv
