#include "engine/draw/disc_aa32.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/geometry/clip.h"
#include "engine/image/dither_threshold.h"
#include "engine/pixel/radial_falloff.h"

namespace tolv {

namespace {

// The centre beyond which the fixed-point squares would overflow.
constexpr double kDiscMaxCentre = 1e6;

int64_t discSquare(int64_t v)
{
    return v * v;
}

// The largest m with m * m <= v, for 0 <= v < 2^52.
int64_t floorSqrt(int64_t v)
{
    auto m = int64_t(std::sqrt(double(v)));
    while (m * m > v)
        --m;
    while ((m + 1) * (m + 1) <= v)
        ++m;
    return m;
}

// Pixel columns of 1/32-pixel positions, rounded down and up whatever the sign.
int64_t floorDiv32(int64_t v)
{
    return v >= 0 ? v / 32 : -((31 - v) / 32);
}

int64_t ceilDiv32(int64_t v)
{
    return -floorDiv32(-v);
}

// The disc, or with inner > 0 the ring between inner and r: outside a small disc a pixel with a
// corner inside the inner radius is left out, as one with no corner inside r.
bool discAA32(CImage32& image, double cx, double cy, double r, double inner, const TDabParam32& param)
{
    if (!(r > 0.0 && r <= 1000.0) || !std::isfinite(cx) || !std::isfinite(cy) || std::fabs(cx) > kDiscMaxCentre
        || std::fabs(cy) > kDiscMaxCentre)
        return false;
    const int32_t side = int32_t(2 * r + 2);
    TRect square(int32_t(cx - r), int32_t(cy - r), side, side);
    if (!clipRect(image.width, image.height, square))
        return false;

    const int64_t r32 = int64_t(32 * r);
    const int64_t q = r32 * r32;
    const int64_t inner32 = inner > 0 ? int64_t(32 * inner) : 0;
    const int64_t qi = inner32 * inner32;
    const int64_t c32x = int64_t(32 * cx);
    const int64_t c32y = int64_t(32 * cy);
    const int32_t e = param.subSamples > 0 ? param.subSamples : 1;
    const int32_t stepX = param.subStepX > 0 ? param.subStepX : 1;
    const int32_t stepY = param.subStepY > 0 ? param.subStepY : 1;
    const int64_t cex = int64_t(e * cx);
    const int64_t cey = int64_t(e * cy);
    const int64_t p = discSquare(int64_t(e * r));
    const bool small = r <= 3.0;
    int32_t* table = param.falloff ? makeRadialFalloff(r, param.opacity, param.hardness) : nullptr;
    const int64_t tableScale = int64_t(4 * r);

    // The coverage of one pixel from its corners and, at the edge, its sub-samples.
    const auto paintPixel = [&](int32_t px, int32_t py) {
        int32_t inside = 0;
        if (!small) {
            const int64_t x0 = int64_t(px) * 32 - c32x;
            const int64_t y0 = int64_t(py) * 32 - c32y;
            inside = (discSquare(x0) + discSquare(y0) < q) + (discSquare(x0 + 32) + discSquare(y0) < q)
                + (discSquare(x0) + discSquare(y0 + 32) < q) + (discSquare(x0 + 32) + discSquare(y0 + 32) < q);
            if (inside == 0)
                return;
            if (qi > 0
                && (discSquare(x0) + discSquare(y0) < qi || discSquare(x0 + 32) + discSquare(y0) < qi
                    || discSquare(x0) + discSquare(y0 + 32) < qi || discSquare(x0 + 32) + discSquare(y0 + 32) < qi))
                return;
        }
        int32_t v = param.opacity;
        if (table && q > 255) {
            const int64_t d = discSquare(int64_t(px) * 32 + 4 - c32x) + discSquare(int64_t(py) * 32 + 4 - c32y);
            if (d < q)
                v = table[(d >> 8) * tableScale / (q >> 8)];
            if (v == 0)
                return;
        }
        if (param.dither) {
            if (v < ditherThreshold(px, py))
                return;
            v = 255;
        }
        int32_t opacity = v;
        if (inside != 4) {
            int32_t covered = 0;
            int32_t samples = 0;
            const int64_t left = int64_t(px) * e;
            const int64_t top = int64_t(py) * e;
            for (int64_t sy = top; sy < top + e; sy += stepY) {
                for (int64_t sx = left; sx < left + e; sx += stepX) {
                    ++samples;
                    covered += discSquare(sx - cex) + discSquare(sy - cey) < p;
                }
            }
            int32_t cover = covered * 255 / samples;
            if (!param.antialias) {
                if (cover < 128)
                    return;
                cover = 255;
            }
            opacity = v * cover / 255;
        }
        if (param.inlineOver)
            image.blendPixel(px, py, param.colour, uint8_t(opacity));
        else
            image.blendPixelOnPainted(px, py, param.colour, uint8_t(opacity));
    };
    // A large disc's rows are walked by spans: the columns with a corner inside r bound the row, and
    // those with all four corners inside take the plain value (no falloff, dither or hole), so that
    // only the edge pixels pay for their corners and sub-samples.
    const bool plainInside = !table && !param.dither && qi == 0;
    const bool fillsInside = plainInside && param.inlineOver && param.opacity == 255 && (param.colour >> 24) == 255;
    const int32_t squareEnd = square.x + square.w;
    for (int32_t py = square.y; py < square.y + square.h; ++py) {
        int32_t from = square.x;
        int32_t to = squareEnd;
        int32_t innerFrom = to;
        int32_t innerTo = to;
        if (!small) {
            const int64_t y0 = int64_t(py) * 32 - c32y;
            const int64_t nearSquare = std::min(discSquare(y0), discSquare(y0 + 32));
            const int64_t farSquare = std::max(discSquare(y0), discSquare(y0 + 32));
            if (nearSquare >= q)
                continue;
            // A corner column x (from the centre, in 1/32 pixel) is inside when x^2 < q - y^2, that is
            // when |x| <= reach.
            const int64_t outerReach = floorSqrt(q - nearSquare - 1);
            from = int32_t(std::max<int64_t>(from, ceilDiv32(c32x - outerReach - 32)));
            to = int32_t(std::min<int64_t>(to, floorDiv32(c32x + outerReach) + 1));
            if (plainInside && farSquare < q) {
                const int64_t innerReach = floorSqrt(q - farSquare - 1);
                innerFrom = int32_t(std::clamp<int64_t>(ceilDiv32(c32x - innerReach), from, to));
                innerTo = int32_t(std::clamp<int64_t>(floorDiv32(c32x + innerReach - 32) + 1, innerFrom, to));
            } else {
                innerFrom = to;
                innerTo = to;
            }
        }
        for (int32_t px = from; px < innerFrom; ++px)
            paintPixel(px, py);
        uint32_t* row = innerFrom < innerTo ? image.pixelPtr(innerFrom, py) : nullptr;
        if (row && fillsInside) {
            std::fill_n(row, innerTo - innerFrom, param.colour);
        } else if (row && param.inlineOver) {
            for (int32_t i = 0; i < innerTo - innerFrom; ++i)
                CImage32::blendPixelAt(row[i], param.colour, param.opacity);
        } else if (row) {
            for (int32_t px = innerFrom; px < innerTo; ++px)
                image.blendPixelOnPainted(px, py, param.colour, param.opacity);
        }
        for (int32_t px = innerTo; px < to; ++px)
            paintPixel(px, py);
    }
    std::free(table);
    return true;
}

} // namespace

bool fillCircleAA(CImage32& image, double cx, double cy, double r, const TDabParam32& param)
{
    return discAA32(image, cx, cy, r, 0.0, param);
}

bool fillRingAA(CImage32& image, double cx, double cy, double r, double width, const TDabParam32& param)
{
    if (!std::isfinite(width))
        return false;
    return discAA32(image, cx, cy, r, r - width, param);
}

} // namespace tolv
