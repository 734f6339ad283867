#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/numeric.h"
#include "engine/geometry/quad.h"

namespace tolv {

// Positions far outside any image are held here, so that stepping them along a row of any width
// by at most 1000 source pixels a pixel stays inside int64.
inline constexpr double quadScanFixedLimit = 1152921504606846976.0; // 2^60

inline int64_t quadScanFixed(double v)
{
    return int64_t(clampReal(v * 65536.0, -quadScanFixedLimit, quadScanFixedLimit));
}

inline bool quadScanFitsInt32(int64_t v)
{
    return v >= INT32_MIN && v <= INT32_MAX;
}

// Scanline texture walk of a quad over a width x height target. For every row whose centre line
// the quad's edges cross exactly twice at different x, the pixels from the one holding the left
// crossing up to, not including, the one holding the right crossing (clipped to the target) are
// visited left to right, plot(x, y, S, T) getting the
// source position of the pixel centre in 16.16 fixed point, less centre (0x8000 for samplers
// that read around the pixel, 0 for nearest). Rows whose source steps exceed 1000 source pixels
// per pixel are skipped. False for fewer than 3 vertices; a vertex that is not a finite number
// draws nothing.
template <class Plot>
bool scanQuad(const TQuad& quad, int32_t width, int32_t height, int64_t centre, Plot plot)
{
    const int32_t count = std::min(quad.count, 4);
    if (count < 3)
        return false;
    double ymin = quad.vertices[0].y;
    double ymax = ymin;
    for (int32_t i = 0; i < count; ++i) {
        const TQuad::TVertex& v = quad.vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.s) || !std::isfinite(v.t))
            return true;
        ymin = std::min(ymin, v.y);
        ymax = std::max(ymax, v.y);
    }
    TEdgeList edges;
    for (int32_t i = 0; i < count; ++i)
        edges.addEdge(&quad.vertices[i], &quad.vertices[(i + 1) % count]);
    const int32_t top = int32_t(clampReal(ymin, 0, height));
    const int32_t bottom = int32_t(clampReal(ymax, -1, height - 1));
    for (int32_t j = top; j <= bottom; ++j) {
        double xs[2];
        double ss[2];
        double ts[2];
        int32_t found = 0;
        for (int32_t i = 0; i < edges.count && found < 2; ++i)
            if (edges.intersectRow(i, j + 0.5, xs[found], ss[found], ts[found]))
                ++found;
        if (found != 2 || xs[0] == xs[1])
            continue;
        const int32_t a = xs[0] < xs[1] ? 0 : 1;
        const int32_t b = 1 - a;
        double xl = xs[a];
        double sl = ss[a];
        double tl = ts[a];
        const double ds = (ss[b] - sl) / (xs[b] - xl);
        const double dt = (ts[b] - tl) / (xs[b] - xl);
        if (!(std::fabs(ds) <= 1000 && std::fabs(dt) <= 1000))
            continue;
        if (xl < 0) {
            sl -= ds * xl;
            tl -= dt * xl;
            xl = 0;
        }
        const double xr = std::min(xs[b], double(width));
        if (!(xl < xr))
            continue;
        const int32_t l = int32_t(xl);
        // The span ends before the pixel holding the right crossing: that pixel belongs to the
        // quad on the other side of a shared edge, so seams are covered once.
        const int32_t r = int32_t(xr);
        sl += ds * (0.5 - (xl - l));
        tl += dt * (0.5 - (xl - l));
        int64_t S = quadScanFixed(sl) - centre;
        int64_t T = quadScanFixed(tl) - centre;
        const int64_t dS = quadScanFixed(ds);
        const int64_t dT = quadScanFixed(dt);
        for (int32_t x = l; x < r; ++x, S += dS, T += dT)
            plot(x, j, S, T);
    }
    return true;
}

} // namespace tolv
