#include "engine/geometry/polygon_list.h"

#include <cmath>

namespace tolv {

namespace {
int32_t polygonSign(double v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Offset of the segment p -> q by d along its direction turned by a quarter turn
// (turn +1: (-uy, ux), turn -1: (uy, -ux)). A zero-length segment has no direction.
TPoint2 polygonSideOffset(const TPoint2& p, const TPoint2& q, double d, int turn)
{
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0)
        return TPoint2{};
    const double ux = dx / len;
    const double uy = dy / len;
    return turn > 0 ? TPoint2{-uy * d, ux * d} : TPoint2{uy * d, -ux * d};
}

// Intersection of the line through a0, a1 with the line through b0, b1; false when parallel.
bool polygonIntersectLines(const TPoint2& a0, const TPoint2& a1, const TPoint2& b0, const TPoint2& b1, TPoint2& out)
{
    const double ax = a1.x - a0.x, ay = a1.y - a0.y;
    const double bx = b1.x - b0.x, by = b1.y - b0.y;
    const double den = ax * by - ay * bx;
    if (den == 0)
        return false;
    const double t = ((b0.x - a0.x) * by - (b0.y - a0.y) * bx) / den;
    out = TPoint2{a0.x + ax * t, a0.y + ay * t};
    return true;
}

TPointList polygonOffsetOutline(const TPointList& pts, double d, int turn)
{
    const size_t n = pts.size();
    TPointList out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const TPoint2& prev = pts[(i + n - 1) % n];
        const TPoint2& v = pts[i];
        const TPoint2& next = pts[(i + 1) % n];
        const TPoint2 oIn = polygonSideOffset(prev, v, d, turn);
        const TPoint2 oOut = polygonSideOffset(v, next, d, turn);
        TPoint2 p;
        if (!polygonIntersectLines(TPoint2{prev.x + oIn.x, prev.y + oIn.y}, TPoint2{v.x + oIn.x, v.y + oIn.y},
                                   TPoint2{v.x + oOut.x, v.y + oOut.y}, TPoint2{next.x + oOut.x, next.y + oOut.y}, p))
            p = TPoint2{v.x + oIn.x, v.y + oIn.y};
        out.push_back(p);
    }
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
        sum += polygonSign((v.x - prev.x) * (next.y - v.y) - (v.y - prev.y) * (next.x - v.x));
    }
    return sum > 0 ? -1 : (sum < 0 ? 1 : 0);
}

void TPolygonList::makeFrameOutlines(const TPointList& points, double width, bool inside)
{
    polygons.clear();
    if (inside) {
        const int turn = polygonOrientation(points) == 1 ? -1 : 1;
        polygons.push_back(polygonOffsetOutline(points, width, turn));
        polygons.push_back(polygonOffsetOutline(points, 0, turn));
    } else {
        polygons.push_back(polygonOffsetOutline(points, width / 2, 1));
        polygons.push_back(polygonOffsetOutline(points, -width / 2, 1));
    }
}

} // namespace tolv
