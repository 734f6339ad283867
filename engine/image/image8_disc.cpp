/*
 * Paints a filled disc by visiting each pixel of the clipped bounding box. Corner tests tell full
 * pixels from those needing sub-samples; the weight comes from the record's opacity or a radial
 * table, may be dithered to full strength, and is scaled by edge coverage before the pixel's
 * single blend. The table, when asked for, is held for the whole scan and freed at the end.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/geometry/clip.h"
#include "engine/image/dither_threshold.h"
#include "engine/image/image8.h"
#include "engine/pixel/radial_falloff.h"

namespace tolv {

namespace {

int64_t discSquare(int64_t v)
{
    return v * v;
}

} // namespace

bool CImage8::fillCircle(double cx, double cy, double r, const TDiscParam& param)
{
    // A centre this far out cannot reach an image, and its box would not fit in integers.
    if (!(r > 0) || r > 1000 || !(std::fabs(cx) < 1e9) || !(std::fabs(cy) < 1e9))
        return false;
    // The 2 extra pixels make up for truncation: cx = 10.7 and r = 3 give columns 7 to 14 for a
    // disc from 7.7 to 13.7.
    TRect box(int32_t(cx - r), int32_t(cy - r), int32_t(2 * r + 2), int32_t(2 * r + 2));
    if (!clipRect(width, height, box))
        return false;

    int32_t* falloff = param.falloff ? makeRadialFalloff(r, param.opacity, param.hardness) : nullptr;
    const int64_t falloffEntries = int64_t((r + 5) * 4);
    const int64_t falloffScale = int64_t(4 * r);
    // Corners are classified in 1/32 pixel, edge pixels sampled on the e x e grid.
    const int64_t cx32 = int64_t(cx * 32);
    const int64_t cy32 = int64_t(cy * 32);
    const int64_t r2 = discSquare(int64_t(r * 32));
    const int32_t e = param.samples > 0 ? param.samples : 1;
    // Capping at e before narrowing keeps the step in 1 to e, so the sampling loops move forward
    // and take at least one sample.
    const int32_t stepX = param.stepX > 0 ? int32_t(std::min<uint32_t>(param.stepX, uint32_t(e))) : 1;
    const int32_t stepY = param.stepY > 0 ? int32_t(std::min<uint32_t>(param.stepY, uint32_t(e))) : 1;
    const int64_t cxE = int64_t(e * cx);
    const int64_t cyE = int64_t(e * cy);
    const int64_t rE2 = discSquare(int64_t(e * r));

    for (int32_t y = box.y; y < box.y + box.h; ++y) {
        for (int32_t x = box.x; x < box.x + box.w; ++x) {
            const int64_t x0 = int64_t(x) * 32 - cx32;
            const int64_t y0 = int64_t(y) * 32 - cy32;
            int corners = 0;
            for (int corner = 0; corner < 4; ++corner)
                corners += discSquare(x0 + 32 * (corner & 1)) + discSquare(y0 + 32 * (corner >> 1)) < r2;
            // A small disc can lie between the corners of a pixel, so up to radius 3 such pixels
            // still go on to sampling.
            if (r > 3 && corners == 0)
                continue;
            int32_t w = param.opacity;
            if (param.falloff) {
                const int64_t d2 = discSquare(x0 + 4) + discSquare(y0 + 4);
                // An r2 under 256, a radius below half a pixel, would make the divisor r2 >> 8
                // zero.
                if (!falloff || d2 >= r2 || r2 < 256)
                    continue;
                // The index grows with the squared distance: for r = 10, half way out gives 40 *
                // 100 / 400 = 10, a quarter of the way to 40.
                const int64_t index = falloffScale * (d2 >> 8) / (r2 >> 8);
                if (index < 0 || index >= falloffEntries || falloff[index] == 0)
                    continue;
                w = falloff[index];
            }
            if (param.dither) {
                if (w < ditherThreshold(x, y))
                    continue;
                w = 255;
            }
            int32_t cover = 255;
            if (corners != 4) {
                int32_t inside = 0;
                int32_t count = 0;
                const int64_t sy0 = int64_t(e) * y - cyE;
                const int64_t sx0 = int64_t(e) * x - cxE;
                for (int64_t sy = sy0; sy < sy0 + e; sy += stepY) {
                    for (int64_t sx = sx0; sx < sx0 + e; sx += stepX) {
                        inside += sx * sx + sy * sy < rE2;
                        ++count;
                    }
                }
                // With e = 4 and steps of 1, 8 of 16 samples give 127, dropped without
                // antialiasing, while 9 give 143 and count as full.
                cover = inside * 255 / count;
                if (!param.antialias) {
                    if (cover < 128)
                        continue;
                    cover = 255;
                }
            }
            blendPixelNormal(x, y, param.value, uint8_t(std::clamp(w, 0, 255) * cover / 255));
        }
    }
    std::free(falloff);
    return true;
}

} // namespace tolv
