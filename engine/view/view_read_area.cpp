#include "engine/view/view_read_area.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolv {

namespace {

// Image pixels beyond the quadrilateral still read: one for the bilinear neighbour, the rest for
// the steps' rounding, with a pixel to spare.
constexpr double readAreaMargin = 3.0;

} // namespace

TViewReadArea TViewReadArea::ofRotateScale(int32_t targetWidth, int32_t targetHeight, double angle, double scale,
                                           const double* factors, int32_t offX, int32_t offY)
{
    TViewReadArea area;
    if (!(scale > 0.0) || !std::isfinite(scale) || !std::isfinite(angle))
        return area;
    const double fx = factors ? factors[0] : 1.0;
    const double fy = factors ? factors[1] : 1.0;
    if (!std::isfinite(fx) || !std::isfinite(fy))
        return area;
    // Target point (X, Y) shows image point R(angle) (F (X - W / 2, Y - H / 2)) / scale + (offX, offY).
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double cornersX[4] = {0.0, double(targetWidth), double(targetWidth), 0.0};
    const double cornersY[4] = {0.0, 0.0, double(targetHeight), double(targetHeight)};
    for (int32_t k = 0; k < 4; ++k) {
        const double u = (cornersX[k] - targetWidth / 2.0) * fx / scale;
        const double v = (cornersY[k] - targetHeight / 2.0) * fy / scale;
        area.x[k] = u * c - v * s + offX;
        area.y[k] = u * s + v * c + offY;
    }
    area.all = false;
    return area;
}

bool TViewReadArea::columns(int32_t y0, int32_t y1, int32_t& first, int32_t& end) const
{
    if (all) {
        first = std::numeric_limits<int32_t>::min();
        end = std::numeric_limits<int32_t>::max();
        return true;
    }
    // The quadrilateral's x extent over the rows' strip, grown by the margin on every side.
    const double top = double(y0) - readAreaMargin;
    const double bottom = double(y1) + readAreaMargin;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    for (int32_t k = 0; k < 4; ++k) {
        const double ax = x[k];
        const double ay = y[k];
        const double bx = x[(k + 1) % 4];
        const double by = y[(k + 1) % 4];
        // The edge's part inside the strip.
        double t0 = 0.0;
        double t1 = 1.0;
        if (ay == by) {
            if (ay < top || ay > bottom)
                continue;
        } else {
            const double ta = (top - ay) / (by - ay);
            const double tb = (bottom - ay) / (by - ay);
            t0 = std::max(t0, std::min(ta, tb));
            t1 = std::min(t1, std::max(ta, tb));
            if (t0 > t1)
                continue;
        }
        for (const double t : {t0, t1}) {
            const double px = ax + (bx - ax) * t;
            lo = std::min(lo, px);
            hi = std::max(hi, px);
        }
    }
    if (!(lo <= hi))
        return false;
    first = int32_t(std::clamp(std::floor(lo - readAreaMargin), -2147483648.0, 2147483647.0));
    end = int32_t(std::clamp(std::ceil(hi + readAreaMargin) + 1.0, -2147483648.0, 2147483647.0));
    return true;
}

} // namespace tolv
