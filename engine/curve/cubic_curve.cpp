/*
 * Bounds one cubic by its control values, builds the x and y cubics of a segment with one shared
 * tension, and measures a segment by summing chords.
 */
#include "engine/curve/cubic_curve.h"

#include <algorithm>

#include "engine/base/numeric.h"

namespace tolv {

void TCubicCurve::range(double& low, double& high) const
{
    low = std::min({p0, p1, p2, p3});
    high = std::max({p0, p1, p2, p3});
}

void makeBezierSegment(const TPoint2& a, const TPoint2& b, const TPoint2& c, const TPoint2& d, TCubicBezier& x,
                       TCubicBezier& y, double k)
{
    x = TCubicCurve::throughPoints(a.x, b.x, c.x, d.x, k);
    y = TCubicCurve::throughPoints(a.y, b.y, c.y, d.y, k);
}

double bezierLength(const TCubicCurve& x, const TCubicCurve& y, int32_t n)
{
    if (n <= 0)
        return 0.0;
    // t grows by repeated addition, so the last sample can miss 1 by a rounding error.
    const double step = 1.0 / n;
    double length = 0;
    double t = 0;
    for (int32_t i = 0; i < n; ++i) {
        length += vectorLength(x.value(t + step) - x.value(t), y.value(t + step) - y.value(t));
        t += step;
    }
    return length;
}

} // namespace tolv
