#include "engine/image/spline_point.h"

#include <cmath>
#include <cstddef>

namespace tolv {

double catmullRom(double p0, double p1, double p2, double p3, double t)
{
    const double m1 = (p2 - p0) * 0.5;
    const double m2 = (p3 - p1) * 0.5;
    return (2 * p1 - 2 * p2 + m1 + m2) * t * t * t + (3 * p2 - 3 * p1 - 2 * m1 - m2) * t * t + m1 * t + p1;
}

TPoint2 splinePoint(const TPoint2& p0, const TPoint2& p1, const TPoint2& p2, const TPoint2& p3, double t)
{
    return TPoint2{catmullRom(p0.x, p1.x, p2.x, p3.x, t), catmullRom(p0.y, p1.y, p2.y, p3.y, t)};
}

namespace {

// Samples k = 0, stride, 2 stride ... of the segment from p1 to p2, about one per pixel of it.
void splineAppendSegment(const TPoint2& p0, const TPoint2& p1, const TPoint2& p2, const TPoint2& p3, int32_t stride,
                         TPointList& out)
{
    const double length = std::hypot(p2.x - p1.x, p2.y - p1.y);
    // A segment of one pixel or less, or one that is not finite, contributes its start only.
    const int64_t steps = std::isfinite(length) && length > 1.0 ? int64_t(std::ceil(std::fmin(length, 1.0e6))) : 1;
    for (int64_t k = 0; k < steps; k += stride)
        out.push_back(splinePoint(p0, p1, p2, p3, double(k) / double(steps)));
}

// Point i of an open list, the end points repeated beyond either end.
const TPoint2& splineClamped(const TPointList& points, int64_t i)
{
    const int64_t count = int64_t(points.size());
    return points[size_t(i < 0 ? 0 : i >= count ? count - 1 : i)];
}

} // namespace

void makeSplinePoints(const TPointList& points, TPointList& out, bool closed)
{
    const size_t n = points.size();
    if (n < 2) {
        out.insert(out.end(), points.begin(), points.end());
        return;
    }
    const auto at = [&](int64_t i) -> const TPoint2& {
        const int64_t count = int64_t(n);
        if (closed)
            return points[size_t(((i % count) + count) % count)];
        return splineClamped(points, i);
    };
    const int64_t segments = closed ? int64_t(n) : int64_t(n) - 1;
    for (int64_t i = 0; i < segments; ++i)
        splineAppendSegment(at(i - 1), at(i), at(i + 1), at(i + 2), 1, out);
    out.push_back(closed ? points.front() : points.back());
}

size_t makeSplinePointsStep(const TPointList& points, TPointList& out, int32_t stride, bool closed)
{
    const int64_t n = int64_t(points.size());
    if (n < 2) {
        out.insert(out.end(), points.begin(), points.end());
        return points.size();
    }
    stride = stride < 1 ? 1 : stride;
    // A closed input repeats its first points at the end; its first and last segments lack a
    // true outer neighbour, and the rest already go all the way round.
    const int64_t first = closed ? 1 : 0;
    const int64_t last = closed ? n - 3 : n - 2;
    if (last < first)
        return points.size();
    for (int64_t i = first; i <= last; ++i)
        splineAppendSegment(splineClamped(points, i - 1), points[size_t(i)], points[size_t(i + 1)],
                            splineClamped(points, i + 2), stride, out);
    out.push_back(points[size_t(last + 1)]);
    return points.size();
}

bool pointsCentroid(const TPointList& points, double& outX, double& outY)
{
    if (points.empty())
        return false;
    double sx = 0.0;
    double sy = 0.0;
    for (const TPoint2& p : points) {
        sx += p.x;
        sy += p.y;
    }
    outX = sx / double(points.size());
    outY = sy / double(points.size());
    return true;
}

} // namespace tolv
