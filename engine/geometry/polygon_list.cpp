/*
 * Finds the winding of an outline from its turns and builds the two outlines of a frame by mitring
 * each vertex with its cyclic neighbours.
 */
#include "engine/geometry/polygon_list.h"

#include "engine/geometry/polygon_offset.h"

#include <cstddef>

namespace tolv {

namespace {
int32_t polygonSign(double v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

TPointList polygonOffsetOutline(const TPointList& pts, double d, int turn)
{
    const size_t n = pts.size();
    TPointList out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i)
        out.push_back(mitrePoint(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], d, turn));
    return out;
}
} // namespace

int32_t polygonOrientation(const TPointList& points)
{
    const size_t n = points.size();
    if (n < 3)
        return 0;
    int64_t sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const TPoint2& prev = points[(i + n - 1) % n];
        const TPoint2& v = points[i];
        const TPoint2& next = points[(i + 1) % n];
        // Each vertex adds only the sign of its turn, whatever its size: the square (0, 0), (1,
        // 0), (1, 1), (0, 1) sums to 4, which returns -1.
        sum += polygonSign((v.x - prev.x) * (next.y - v.y) - (v.y - prev.y) * (next.x - v.x));
    }
    return sum > 0 ? -1 : (sum < 0 ? 1 : 0);
}

void TPolygonList::makeFrameOutlines(const TPointList& points, double width, bool inside)
{
    polygons.clear();
    if (inside) {
        // For that square, turn 1 moves the top edge down and so inwards; the opposite winding
        // needs the opposite turn.
        const int turn = polygonOrientation(points) == 1 ? -1 : 1;
        polygons.push_back(polygonOffsetOutline(points, width, turn));
        polygons.push_back(polygonOffsetOutline(points, 0, turn));
    } else {
        polygons.push_back(polygonOffsetOutline(points, width / 2, 1));
        polygons.push_back(polygonOffsetOutline(points, -width / 2, 1));
    }
}

} // namespace tolv
