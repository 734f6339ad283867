#pragma once

#include <cmath>
#include <cstdint>

#include "engine/geometry/clip.h"
#include "engine/geometry/rect.h"

namespace tolv {

// What the dabs drawn pixel by pixel (the offset copy and the smudge) share, whatever the depth
// of the image they draw on.

// The square a dab of radius r at (cx, cy) may touch, clipped to a width x height image. False,
// with nothing to draw, for a radius outside (0, 1000], a centre that is not finite or lies more
// than a million pixels out (its square would overflow), or a square clipped away.
inline bool clipDabSquare(double cx, double cy, double r, int32_t width, int32_t height, TRect& square)
{
    constexpr double maxCentre = 1e6;
    if (!(r > 0.0 && r <= 1000.0) || !std::isfinite(cx) || !std::isfinite(cy) || std::fabs(cx) > maxCentre
        || std::fabs(cy) > maxCentre)
        return false;
    const int32_t side = int32_t(2 * r + 2);
    square = TRect(int32_t(cx - r), int32_t(cy - r), side, side);
    return clipRect(width, height, square);
}

// The record's sub-sample grid around a dab: subSamples points per pixel and axis, every
// subStepX-th column and subStepY-th row of them taken (a count or step below 1 counts as 1).
struct TDabSubSamples {
    template <class Param>
    TDabSubSamples(const Param& param, double cx, double cy, double r)
        : n(param.subSamples > 0 ? param.subSamples : 1), stepX(param.subStepX > 0 ? param.subStepX : 1),
          stepY(param.subStepY > 0 ? param.subStepY : 1), ncx(int64_t(n * cx)), ncy(int64_t(n * cy)),
          limit(int64_t(n * r) * int64_t(n * r))
    {
    }

    // The share of the grid points of pixel (x, y), from its top-left corner, that lie inside the
    // disc: 0..255.
    int64_t cover(int32_t x, int32_t y) const
    {
        int32_t inside = 0;
        int32_t count = 0;
        for (int32_t j = 0; j * stepY < n; ++j) {
            for (int32_t i = 0; i * stepX < n; ++i) {
                ++count;
                const int64_t sx = int64_t(n) * x - ncx + i * stepX;
                const int64_t sy = int64_t(n) * y - ncy + j * stepY;
                inside += sx * sx + sy * sy < limit;
            }
        }
        return int64_t(inside) * 255 / count;
    }

    // cover for a record that may not antialias: then full where at least half the points lie
    // inside, and -1, the pixel left out, where fewer do.
    int64_t edgeCover(int32_t x, int32_t y, bool antialias) const
    {
        const int64_t share = cover(x, y);
        if (antialias)
            return share;
        return share < 128 ? -1 : 255;
    }

    int32_t n;
    int32_t stepX;
    int32_t stepY;
    // The centre and the squared radius in 1/n pixel.
    int64_t ncx;
    int64_t ncy;
    int64_t limit;
};

} // namespace tolv
