#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/base/progress.h"

namespace tolv {

// Sampling modes of the stretch workers.
inline constexpr int32_t stretchNearest = 0;
inline constexpr int32_t stretchAreaAverage = 1;

// What a stretch of a whole source onto a whole destination does inside one destination
// rectangle: the clipped rectangle, the 16.16 steps through the source (trunc(source size /
// destination size x 65536), no half-pixel offset) and the sampling.
struct TStretchPlan {
    enum class Sampling { none, nearest, area };

    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    int64_t stepX = 0;
    int64_t stepY = 0;
    Sampling sampling = Sampling::none;

    // False when the rectangle misses the destination or the mode draws nothing. A destination
    // at least twice the source on an axis is always sampled nearest, whatever the mode;
    // without areaAllowed mode 1 is nearest as well.
    bool make(int32_t sourceW, int32_t sourceH, int32_t destW, int32_t destH, int32_t rx, int32_t ry, int32_t rw,
              int32_t rh, int32_t mode, bool areaAllowed)
    {
        const int64_t x0 = std::max(rx, 0);
        const int64_t y0 = std::max(ry, 0);
        int64_t cw = int64_t(rw) + std::min(rx, 0);
        int64_t ch = int64_t(rh) + std::min(ry, 0);
        if (x0 + cw > destW)
            cw = destW - x0;
        if (y0 + ch > destH)
            ch = destH - y0;
        if (cw <= 0 || ch <= 0)
            return false;
        x = int32_t(x0);
        y = int32_t(y0);
        w = int32_t(cw);
        h = int32_t(ch);
        const double ratioX = double(sourceW) / double(destW);
        const double ratioY = double(sourceH) / double(destH);
        stepX = stepOf(sourceW, destW);
        stepY = stepOf(sourceH, destH);
        if (ratioX <= 0.5 || ratioY <= 0.5 || mode == stretchNearest)
            sampling = Sampling::nearest;
        else if (mode == stretchAreaAverage)
            sampling = areaAllowed ? Sampling::area : Sampling::nearest;
        else
            sampling = Sampling::none;
        return sampling != Sampling::none;
    }

    // The 16.16 step through a source of the given size onto a destination of the given size.
    static int64_t stepOf(int32_t source, int32_t dest) { return int64_t(double(source) / double(dest) * 65536); }

    // The destination pixels [first, end) along an axis whose footprints meet the source pixels
    // [a, b): destination pixel d reads the source pixels (d step) >> 16 through
    // ((d + 1) step) >> 16 (the nearest sample only the first), so the others do not change when
    // only those source pixels do. Whole integers: no rounding can drop a pixel.
    static void spanMeeting(int64_t step, int64_t a, int64_t b, int64_t& first, int64_t& end)
    {
        first = std::max<int64_t>((a * 65536 + step - 1) / step - 1, 0);
        end = (b * 65536 - 1) / step + 1;
    }
};

// Walks the plan's rectangle row by row. nearest(sx, sy) gives the value of source pixel
// (sx, sy); area(sx0, sy0) the area average of the footprint starting at that 16.16 position;
// store(X, Y, value) writes it. Progress is reported after each row and cannot stop the walk.
template <class Nearest, class Area, class Store>
void stretchRows(const TStretchPlan& plan, ProgressCallback progress, Nearest nearest, Area area, Store store)
{
    for (int32_t r = 0; r < plan.h; ++r) {
        const int32_t yd = plan.y + r;
        const int64_t sy = int64_t(yd) * plan.stepY;
        int64_t sx = int64_t(plan.x) * plan.stepX;
        if (plan.sampling == TStretchPlan::Sampling::area) {
            for (int32_t xd = plan.x; xd < plan.x + plan.w; ++xd, sx += plan.stepX)
                store(xd, yd, area(sx, sy));
        } else {
            for (int32_t xd = plan.x; xd < plan.x + plan.w; ++xd, sx += plan.stepX)
                store(xd, yd, nearest(sx >> 16, sy >> 16));
        }
        reportProgress(progress, r, plan.h);
    }
}

// The source-rectangle wrappers: a rectangle in source coordinates becomes the destination
// rectangle it maps to, one pixel larger than the scaled size on each axis.
struct TStretchSourceRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;

    TStretchSourceRect(int32_t sourceW, int32_t sourceH, int32_t destW, int32_t destH, int32_t sx, int32_t sy,
                       int32_t sw, int32_t sh)
    {
        const double ex = double(destW) / double(sourceW);
        const double ey = double(destH) / double(sourceH);
        x = toInt(sx * ex);
        y = toInt(sy * ey);
        w = plusOne(toInt(sw * ex));
        h = plusOne(toInt(sh * ey));
    }

private:
    static int32_t plusOne(int32_t v) { return v == INT32_MAX ? v : v + 1; }
    // Truncation held to the 32-bit range (a source of size 0 gives no finite scale).
    static int32_t toInt(double v)
    {
        if (!(v == v))
            return 0;
        return int32_t(std::clamp(v, -2147483648.0, 2147483647.0));
    }
};

} // namespace tolv
