/*
 * Draws a ring, or a filled disc once the width reaches the radius, into the image. The bounding
 * box is clipped first, then each pixel in it is sorted by its four corners into skipped, fully
 * covered or edge. Edge pixels are sampled on a finer grid for a coverage of 0 to 255, which
 * scales the opacity handed to the blend call. Distances are compared as squared 64-bit integers,
 * so no square root is needed.
 */
#include <algorithm>
#include <cmath>

#include "engine/image/image32.h"

namespace tolv {

namespace {
int64_t ringSquare(int64_t v)
{
    return v * v;
}
} // namespace

bool CImage32::drawRingAA(double cx, double cy, double r, double ringWidth, const TDiscParam& param)
{
    // A centre this far out cannot reach an image, and its box would not fit in integers.
    if (!(r > 0) || r > 1000 || !(std::fabs(cx) < 1e9) || !(std::fabs(cy) < 1e9))
        return false;
    TRect box(int32_t(cx - r), int32_t(cy - r), int32_t(2 * r + 2), int32_t(2 * r + 2));
    if (!clipRect(width, height, box))
        return false;

    const double inner = r - ringWidth;
    // Whole pixels are classified in 1/32 pixel by their corners, edge pixels sampled in 1/e.
    const int64_t outer32 = ringSquare(int64_t(32 * r));
    // With no hole this is 0, and no squared distance is below 0, so every point counts as outside
    // the inner circle.
    const int64_t inner32 = inner > 0 ? ringSquare(int64_t(32 * inner)) : 0;
    const int64_t cx32 = int64_t(32 * cx);
    const int64_t cy32 = int64_t(32 * cy);
    const int32_t e = std::max(1, param.samples);
    // At least 1 so the loop advances, at most e. Sample 0 is always taken, so count is never 0.
    const int32_t stepX = int32_t(std::clamp<uint32_t>(param.stepX, 1, uint32_t(e)));
    const int32_t stepY = int32_t(std::clamp<uint32_t>(param.stepY, 1, uint32_t(e)));
    const int64_t outerE = ringSquare(int64_t(e * r));
    const int64_t innerE = inner > 0 ? ringSquare(int64_t(e * inner)) : 0;
    const int64_t cxE = int64_t(e * cx);
    const int64_t cyE = int64_t(e * cy);
    // A circle this small can lie between the corners of a pixel, so having no corner inside does
    // not rule the pixel out.
    const bool small = r <= 3;

    for (int32_t py = box.y; py < box.y + box.h; ++py) {
        for (int32_t px = box.x; px < box.x + box.w; ++px) {
            int insideOuter = 0;
            int insideInner = 0;
            for (int corner = 0; corner < 4; ++corner) {
                const int64_t d2 = ringSquare(int64_t(px + (corner & 1)) * 32 - cx32)
                    + ringSquare(int64_t(py + (corner >> 1)) * 32 - cy32);
                insideOuter += d2 < outer32;
                insideInner += d2 < inner32;
            }
            // The hole is convex: a pixel with every corner in it lies wholly in it.
            if (insideInner == 4 || (!small && insideOuter == 0))
                continue;
            uint32_t cover = 255;
            if (small || insideOuter != 4 || insideInner != 0) {
                int32_t hits = 0;
                int32_t count = 0;
                for (int32_t sy = 0; sy < e; sy += stepY) {
                    for (int32_t sx = 0; sx < e; sx += stepX) {
                        const int64_t d2 =
                            ringSquare(int64_t(px) * e + sx - cxE) + ringSquare(int64_t(py) * e + sy - cyE);
                        hits += d2 < outerE && d2 >= innerE;
                        ++count;
                    }
                }
                // 3 hits of 4 give 765 / 4 = 191. Without antialiasing that is drawn in full,
                // while 2 of 4 give 127 and are dropped.
                cover = uint32_t(hits) * 255 / uint32_t(count);
                if (!param.antialias) {
                    if (cover < 128)
                        continue;
                    cover = 255;
                }
            }
            if (cover == 0)
                continue;
            const uint8_t opacity = uint8_t(param.opacity * cover / 255);
            if (param.blend)
                blendPixel(px, py, param.color, opacity);
            else
                blendPixelOnPainted(px, py, param.color, opacity);
        }
    }
    // Reports that the box passed the clip, even if no pixel was painted.
    return true;
}

} // namespace tolv
