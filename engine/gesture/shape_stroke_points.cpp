/*
 * Turns the corner points of a shape into the points of a stroke and works out a pressure by point
 * index that can fade at both ends.
 */
#include "engine/gesture/shape_stroke_points.h"

#include "engine/curve/spline_point.h"
#include "engine/curve/subdivide_segment.h"

namespace tolv {

TPointList shapeStrokePoints(const TPointList& points, bool taper, bool spline, bool closed)
{
    TPointList out;
    if (points.size() == 2) {
        if (taper && (points[0].x != points[1].x || points[0].y != points[1].y)) {
            subdivideSegment(out, points[0], points[1], 2.0);
            out.push_back(points[1]);
            return out;
        }
        return points;
    }
    if (spline) {
        makeSplinePoints(points, out, closed);
        return out;
    }
    if (!taper)
        return points;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        subdivideSegment(out, points[i], points[i + 1], 2.0);
    out.push_back(points.back());
    return out;
}

double shapeStrokePressure(int32_t i, int32_t n, bool taper)
{
    const int32_t c = int32_t(n * 0.4);
    // With n below 3, c is 0, so this return also prevents a division by zero.
    if (!taper || c <= 0)
        return 1.0;
    if (i < c)
        return double(i) / c;
    // For n = 10, c is 4: the pressures run 0, 0.25, 0.5, 0.75, 1, 1, 1, 0.5, 0.25, 0.
    if (i > n - c)
        return double(n - 1 - i) / c;
    return 1.0;
}

} // namespace tolv
