/*
 * Tests a point against a convex outline by comparing cross-product signs edge by edge, and scales
 * and shifts point lists in place.
 */
#include "engine/geometry/polygon_points.h"

#include <cstddef>

namespace tolv {

int32_t pointInConvexPolygon(const TPointList& points, double x, double y)
{
    const size_t n = points.size();
    if (n < 3)
        return 0;
    double previous = 0;
    for (size_t i = 0; i < n; ++i) {
        const TPoint2& a = points[i];
        const TPoint2& b = points[(i + 1) % n];
        const double cross = (y - b.y) * (b.x - a.x) - (b.y - a.y) * (x - b.x);
        // The first edge has no predecessor; after that, a negative product means opposite signs.
        if (i > 0 && cross * previous < 0)
            return -1;
        previous = cross;
    }
    return 1;
}

void transformPoints(TPointList& points, double tx, double ty, double sx, double sy)
{
    for (TPoint2& p : points) {
        p.x = sx * p.x + tx;
        p.y = sy * p.y + ty;
    }
}

} // namespace tolv
