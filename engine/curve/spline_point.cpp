#include "engine/curve/spline_point.h"

#include <cmath>
#include <cstddef>

#include "engine/base/numeric.h"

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

double pointDistance(const TPoint2& a, const TPoint2& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

int32_t splineSubdivisions(double length)
{
    // Long segments are sampled about every 5 units; an absurd length (from a damaged path) is
    // held to a million points rather than overflow the count.
    constexpr double longest = 5.0e6;
    if (length > 30.0)
        return int32_t(std::fmin(length, longest) / 5.0);
    if (length > 15.0)
        return int32_t(length * 0.5);
    if (length < 2.0)
        return 1;
    return 5;
}

namespace {

// Direction angle of a - b; 0 when the points are equal.
double splineAngle(const TPoint2& a, const TPoint2& b)
{
    return std::atan2(a.y - b.y, a.x - b.x);
}

// A phantom point beyond an end: from `end` on, turning by the angle the path turns at `next`,
// a quarter of the end segment's length.
TPoint2 splinePhantom(const TPoint2& end, const TPoint2& next, const TPoint2& after)
{
    const double theta = 2.0 * splineAngle(end, next) - splineAngle(next, after);
    const double length = 0.25 * pointDistance(next, end);
    return TPoint2{end.x + length * std::cos(theta), end.y + length * std::sin(theta)};
}

// The spline through the path, keeping samples 0, step, 2 step ... of each segment.
void splineBuild(const TPointList& in, TPointList& out, int32_t step, bool closed)
{
    out.clear();
    const int64_t n = int64_t(in.size());
    const int64_t last = n - 1;
    for (int64_t d = 0; d < last; ++d) {
        // With a closed path the first and last points only lend their tangents.
        if (closed && n >= 3 && (d < 1 || d > last - 2))
            continue;
        const TPoint2 a = pathPointExtended(in, int32_t(d - 1));
        const TPoint2& b = in[size_t(d)];
        const TPoint2& c = in[size_t(d + 1)];
        const TPoint2 e = pathPointExtended(in, int32_t(d + 2));
        // The segment's length estimated from five chords.
        constexpr double chordEnds[5] = {0.2, 0.4, 0.6, 0.8, 1.0};
        double length = 0.0;
        TPoint2 previous = splinePoint(a, b, c, e, 0.0);
        for (const double u : chordEnds) {
            const TPoint2 p = splinePoint(a, b, c, e, u);
            length += pointDistance(previous, p);
            previous = p;
        }
        if (length == 0.0)
            continue;
        const int32_t k = splineSubdivisions(length);
        const double t = 1.0 / k;
        for (int32_t i = 0; i < k; i += step)
            out.push_back(splinePoint(a, b, c, e, i * t));
    }
    if (n >= 2 && !closed)
        out.push_back(in[size_t(last)]);
    else if (n >= 5 && closed)
        out.push_back(in[size_t(n - 2)]);
}

} // namespace

TPoint2 pathPointExtended(const TPointList& path, int32_t index)
{
    const int64_t n = int64_t(path.size());
    if (n == 0)
        return TPoint2{};
    if (index >= 0 && index < n)
        return path[size_t(index)];
    if (n < 3)
        return index < 0 ? path.front() : path.back();
    if (index < 0)
        return splinePhantom(path[0], path[1], path[2]);
    return splinePhantom(path[size_t(n - 1)], path[size_t(n - 2)], path[size_t(n - 3)]);
}

void makeSplinePoints(const TPointList& points, TPointList& out, bool closed)
{
    splineBuild(points, out, 1, closed);
}

size_t makeSplinePointsStep(const TPointList& points, TPointList& out, int32_t step, bool closed)
{
    splineBuild(points, out, step < 1 ? 1 : step, closed);
    return points.size();
}

double nearestVertex(const TPointList& points, double x, double y, int32_t& index)
{
    index = 0;
    double best = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const double dx = x - points[i].x;
        const double dy = y - points[i].y;
        const double s = dx * dx + dy * dy;
        // A later point wins a tie.
        if (i == 0 || best >= s) {
            index = int32_t(i);
            best = s;
        }
    }
    return safeSqrt(best);
}

bool pointsCentroid(const TPointList& points, double& outX, double& outY)
{
    if (points.empty()) {
        outX = 0.0;
        outY = 0.0;
        return false;
    }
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

namespace tolv {

TPoint2 pointAtClamped(const TPointList& points, int64_t index)
{
    if (points.empty())
        return TPoint2{0, 0};
    if (index < 0)
        return points.front();
    if (index >= int64_t(points.size()))
        return points.back();
    return points[size_t(index)];
}

} // namespace tolv
