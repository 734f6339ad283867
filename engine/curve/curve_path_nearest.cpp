/*
 * Finds the nearest sample in two passes that share one comparison: a coarse pass over the whole
 * path picks the segment, then a finer one refines t within it.
 */
#include "engine/base/numeric.h"
#include "engine/curve/curve_path.h"

namespace tolv {

double TCurvePath::nearestPoint(double x, double y, int32_t& segment, double& t) const
{
    segment = 0;
    t = 0;
    double best = 0;
    bool first = true;
    // The squared distance of the sample; the first sample and every one not farther win.
    auto consider = [&](size_t i, double at, auto take) {
        double px = 0;
        double py = 0;
        if (!pointAt(i, at, px, py))
            return;
        const double s = (px - x) * (px - x) + (py - y) * (py - y);
        if (first || best >= s) {
            best = s;
            take();
        }
        first = false;
    };
    for (size_t i = 0; i < segmentCount(); ++i)
        for (int32_t j = 0; j < 6; ++j)
            consider(i, j / 6.0, [&] {
                segment = int32_t(i);
                t = j / 6.0;
            });
    if (first)
        return 0;
    const double length = 2 * segmentLength(size_t(segment), 16);
    // The negated test also turns a NaN length into 0, and the upper limit keeps the cast within
    // int32_t.
    const int32_t n = !(length >= 0) ? 0 : length < 2147483647.0 ? int32_t(length) : 2147483647;
    // The fine pass starts afresh, so its first sample replaces the coarse best; with n = 0 the
    // coarse result stands.
    first = true;
    for (int32_t k = 0; k < n; ++k)
        consider(size_t(segment), double(k) / n, [&] { t = double(k) / n; });
    return safeSqrt(best);
}

} // namespace tolv
