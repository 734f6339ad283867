#pragma once

#include <array>
#include <cstdint>

#include "engine/geometry/point2.h"

namespace tolv {

// One coordinate of a cubic Bezier segment: (1-t)^3 P0 + 3t(1-t)^2 P1 + 3t^2(1-t) P2 + t^3 P3.
struct TCubicCurve {
    double p0 = 0;
    double p1 = 0;
    double p2 = 0;
    double p3 = 0;

    TCubicCurve() = default;
    TCubicCurve(double a, double b, double c, double d) : p0(a), p1(b), p2(c), p3(d) {}

    // The segment from b to c of the path a, b, c, d, its control points pulled along the
    // neighbours' chords by k: P0 = b, P1 = b + k (c - a), P2 = c - k (d - b), P3 = c.
    static TCubicCurve throughPoints(double a, double b, double c, double d, double k)
    {
        return TCubicCurve(b, b + k * (c - a), c - k * (d - b), c);
    }

    void set(double a, double b, double c, double d)
    {
        p0 = a;
        p1 = b;
        p2 = c;
        p3 = d;
    }
    void get(double& a, double& b, double& c, double& d) const
    {
        a = p0;
        b = p1;
        c = p2;
        d = p3;
    }

    double value(double t) const
    {
        const double s = 1.0 - t;
        return s * s * s * p0 + 3.0 * t * s * s * p1 + 3.0 * t * t * s * p2 + t * t * t * p3;
    }

    // The smallest and largest control value: the segment stays between them.
    void range(double& low, double& high) const;
    // Both end tangents vanish (exact comparison): the segment runs straight between its ends.
    bool isStraight() const { return p0 == p1 && p2 == p3; }
    void offset(double d)
    {
        p0 += d;
        p1 += d;
        p2 += d;
        p3 += d;
    }
};

// The brush engine's stroke curve calls one coordinate of a segment a Bezier.
using TCubicBezier = TCubicCurve;

// The x and y curves of the segment from b to c of the path a, b, c, d with tension k.
void makeBezierSegment(const TPoint2& a, const TPoint2& b, const TPoint2& c, const TPoint2& d, TCubicBezier& x,
                       TCubicBezier& y, double k);

// The length of the 2D segment (x, y) measured by n chords of equal parameter steps; 0 for n <= 0.
double bezierLength(const TCubicCurve& x, const TCubicCurve& y, int32_t n);
// The same for a segment kept as its x and y curves side by side.
inline double bezierLength(const std::array<TCubicCurve, 2>& xy, int32_t n)
{
    return bezierLength(xy[0], xy[1], n);
}

} // namespace tolv
