#include "engine/curve/subdivide_segment.h"

#include <cmath>

namespace tolv {

void subdivideSegment(TPointList& out, const TPoint2& a, const TPoint2& b, double density)
{
    out.push_back(a);
    const double length = std::hypot(b.x - a.x, b.y - a.y) * density;
    // A segment too long to count its steps in an int is not cut.
    if (!(length < 1e9))
        return;
    const int32_t n = int32_t(length);
    if (n < 2)
        return;
    for (int32_t k = 1; k <= n; ++k)
        out.push_back(TPoint2{a.x + k * (b.x - a.x) / (n + 1), a.y + k * (b.y - a.y) / (n + 1)});
}

} // namespace tolv
