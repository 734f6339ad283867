/*
 * Recognises a four-point axis-aligned rectangle by comparing neighbouring corners, then reports
 * it from its corner of smallest x and y.
 */
#include "engine/geometry/polygon_as_rect.h"

#include "engine/geometry/nearly_equal.h"

namespace tolv {

bool polygonAsRect(const TPointList& points, double& x, double& y, double& w, double& h)
{
    if (points.size() != 4)
        return false;
    const TPoint2& p0 = points[0];
    const TPoint2& p1 = points[1];
    const TPoint2& p2 = points[2];
    const TPoint2& p3 = points[3];
    double rw = 0.0;
    double rh = 0.0;
    if (nearlyEqual(p0.y, p1.y) && nearlyEqual(p2.y, p3.y) && nearlyEqual(p1.x, p2.x) && nearlyEqual(p0.x, p3.x)) {
        rw = p1.x - p0.x;
        rh = p3.y - p0.y;
    } else if (nearlyEqual(p0.x, p1.x) && nearlyEqual(p2.x, p3.x) && nearlyEqual(p1.y, p2.y)
               && nearlyEqual(p0.y, p3.y)) {
        rw = p3.x - p0.x;
        rh = p1.y - p0.y;
    } else {
        return false;
    }
    x = p0.x;
    y = p0.y;
    // P0 can be any corner, so an extent may come out negative: P0.x = 10 and P1.x = 4 give rw =
    // -6, hence x = 4 and w = 6.
    if (rw < 0.0) {
        x += rw;
        rw = -rw;
    }
    if (rh < 0.0) {
        y += rh;
        rh = -rh;
    }
    w = rw;
    h = rh;
    return true;
}

} // namespace tolv
