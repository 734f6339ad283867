/*
 * Bounds a cubic by the smallest and largest of its four values p0 to p3, and measures a planar
 * curve as a sum of n straight chords.
 */
#include "engine/geometry/cubic_curve.h"

#include <algorithm>

#include "engine/base/numeric.h"

namespace tolv {

void TCubicCurve::range(double& low, double& high) const
{
    low = std::min({p0, p1, p2, p3});
    high = std::max({p0, p1, p2, p3});
}

double bezierLength(const TCubicCurve& x, const TCubicCurve& y, int32_t n)
{
    if (n <= 0)
        return 0.0;
    // Equal steps in t, not in length: n = 4 samples at 0, 0.25, 0.5, 0.75 and 1.
    const double step = 1.0 / n;
    double length = 0;
    double t = 0;
    for (int32_t i = 0; i < n; ++i) {
        length += vectorLength(x.valueAt(t + step) - x.valueAt(t), y.valueAt(t + step) - y.valueAt(t));
        t += step;
    }
    return length;
}

} // namespace tolv
