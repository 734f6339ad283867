/*
 * Turns points in place about the origin; for another centre, the points are shifted there, turned
 * and shifted back.
 */
#include "engine/geometry/rotate_points.h"

#include <cmath>

#include "engine/geometry/polygon_points.h"

namespace tolv {

void rotatePoints(TPointList& points, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (TPoint2& p : points) {
        // Both coordinates are computed before either is stored, since y needs the old x.
        const double x = p.x * c - p.y * s;
        const double y = p.x * s + p.y * c;
        p.x = x;
        p.y = y;
    }
}

void rotatePointsAround(TPointList& points, double cx, double cy, double angle)
{
    transformPoints(points, -cx, -cy, 1.0, 1.0);
    rotatePoints(points, angle);
    transformPoints(points, cx, cy, 1.0, 1.0);
}

} // namespace tolv
