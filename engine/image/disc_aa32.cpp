/*
 * Paints a disc or a ring into a 32-bit image, pixel by pixel within the clipped bounding square.
 * Both entry points share discAA32, which sorts pixels by their corners into outside, wholly
 * inside and edge, then derives the opacity from falloff, dither and edge coverage, in that order.
 * Distances are compared as squared integers, so no root is taken.
 */
#include "engine/image/disc_aa32.h"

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

// The disc, or with inner > 0 the ring between inner and r: outside a small disc a pixel with a
// corner inside the inner radius is left out, as one with no corner inside r.
bool discAA32(CImage32& image, double cx, double cy, double r, double inner, const TDabParam32& param)
{
    // Written as a negated range so that a radius that is not a number is refused as well.
    if (!(r > 0.0 && r <= 1000.0) || !std::isfinite(cx) || !std::isfinite(cy) || std::fabs(cx) > kDiscMaxCentre
        || std::fabs(cy) > kDiscMaxCentre)
        return false;
    const int32_t side = int32_t(2 * r + 2);
    TRect square(int32_t(cx - r), int32_t(cy - r), side, side);
    if (!clipRect(image.width, image.height, square))
        return false;

    // The corner tests run in 1/32 pixel and the edge samples in 1/e pixel; radius and centre are
    // truncated to each unit before squaring.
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
    // Up to radius 3 the corner test is skipped, because such a disc can lie within a pixel and
    // touch no corner. inside then stays 0, which sends every pixel through the sampling below.
    const bool small = r <= 3.0;
    int32_t* table = param.falloff ? makeRadialFalloff(r, param.opacity, param.hardness) : nullptr;
    const int64_t tableScale = int64_t(4 * r);

    for (int32_t py = square.y; py < square.y + square.h; ++py) {
        for (int32_t px = square.x; px < square.x + square.w; ++px) {
            int32_t inside = 0;
            if (!small) {
                const int64_t x0 = int64_t(px) * 32 - c32x;
                const int64_t y0 = int64_t(py) * 32 - c32y;
                inside = (discSquare(x0) + discSquare(y0) < q) + (discSquare(x0 + 32) + discSquare(y0) < q)
                    + (discSquare(x0) + discSquare(y0 + 32) < q) + (discSquare(x0 + 32) + discSquare(y0 + 32) < q);
                if (inside == 0)
                    continue;
                if (qi > 0
                    && (discSquare(x0) + discSquare(y0) < qi || discSquare(x0 + 32) + discSquare(y0) < qi
                        || discSquare(x0) + discSquare(y0 + 32) < qi || discSquare(x0 + 32) + discSquare(y0 + 32) < qi))
                    continue;
            }
            int32_t v = param.opacity;
            if (table && q > 255) {
                const int64_t d = discSquare(int64_t(px) * 32 + 4 - c32x) + discSquare(int64_t(py) * 32 + 4 - c32y);
                // The index follows the squared distance: with r = 10, q >> 8 is 400 and
                // tableScale is 40, so a point at half the radius (d = 25600) reads entry 10.
                // Requiring q above 255 keeps the divisor from being 0.
                if (d < q)
                    v = table[(d >> 8) * tableScale / (q >> 8)];
                if (v == 0)
                    continue;
            }
            if (param.dither) {
                if (v < ditherThreshold(px, py))
                    continue;
                v = 255;
            }
            int32_t opacity = v;
            // A disc is convex, so four corners inside mean a wholly covered pixel that needs no
            // samples.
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
                // samples is at least 1, as e and both steps are. Without antialias, 8 covered
                // samples of 16 give 127 and drop the pixel, while 9 give 143 and paint it at full
                // cover.
                int32_t cover = covered * 255 / samples;
                if (!param.antialias) {
                    if (cover < 128)
                        continue;
                    cover = 255;
                }
                opacity = v * cover / 255;
            }
            if (param.inlineOver)
                image.blendPixel(px, py, param.colour, uint8_t(opacity));
            else
                image.blendPixelOnPainted(px, py, param.colour, uint8_t(opacity));
        }
    }
    // The table is released only here, so a return added inside the loops would leak it.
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
    // A width of r or more leaves no positive inner radius, and discAA32 then fills the whole
    // disc.
    return discAA32(image, cx, cy, r, r - width, param);
}

} // namespace tolv
