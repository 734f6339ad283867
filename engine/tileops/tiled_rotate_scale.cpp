/*
 * Draws a rotated and scaled source into a clip rectangle by mapping backwards: each target pixel
 * finds its source position, so enlarging leaves no gaps. Positions are 16.16 fixed point,
 * computed in double at each row start and then stepped by a constant per pixel. The target's
 * centre pixel maps to (cx, cy) in the source.
 */
#include "engine/tileops/image_tile_rotate.h"

#include <cmath>
#include <cstdint>

#include "engine/base/progress.h"
#include "engine/geometry/normalize_clip_rect.h"
#include "engine/tile/image_tile.h"

namespace tolv {

namespace {

// Steps beyond this (32768 source pixels per target pixel) and row starts beyond 2^60 cannot
// reach a source pixel; within them a row of any width steps inside int64.
constexpr double rotateScaleStepLimit = 2147483648.0;
// A row of under 2^31 steps, each below 2^31, adds less than 2^62 to a start below 2^60, so the
// sum stays under 2^63.
constexpr double rotateScaleStartLimit = 1152921504606846976.0;

bool rotateScaleFits(int64_t v)
{
    return v >= INT32_MIN && v <= INT32_MAX;
}

} // namespace

template <class TileImage>
void rotateScaleFrom(CImageTile<TileImage>& image, const CImageTile<TileImage>& source, double angle, double scale,
                     bool bilinear, const double* factors, int32_t x, int32_t y, int32_t w, int32_t h, int32_t cx,
                     int32_t cy, ProgressCallback progress) requires CImageTile<TileImage>::isLayerDepth
{
    using Pixel = typename CImageTile<TileImage>::Pixel;
    const int32_t width = image.width();
    const int32_t height = image.height();
    if (scale == 0 || !normalizeClipRect(width, height, x, y, w, h))
        return;
    const double fx = factors ? factors[0] : 1.0;
    const double fy = factors ? factors[1] : 1.0;
    // The inverse, since the mapping runs from target to source: scale 2 at angle 0 without
    // factors gives a step of 32768, half a source pixel.
    const double k = 1.0 / scale;
    const double u = k * fx;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double stepX = u * c * 65536.0;
    const double stepY = u * s * 65536.0;
    // Written as a negated test so that NaN is refused too, before the conversion to int64.
    if (!(std::fabs(stepX) < rotateScaleStepLimit && std::fabs(stepY) < rotateScaleStepLimit))
        return;
    const int64_t dS = int64_t(stepX);
    const int64_t dT = int64_t(stepY);
    const double X = double(x - width / 2) * fx;

    for (int32_t i = y; i < y + h; ++i) {
        const double Y = double(i - height / 2) * fy;
        // The 0.5 makes the later shift by 16 pick the nearest pixel. Starting afresh on each row
        // keeps the truncation error of dS and dT from building up down the image.
        const double startX = (X * k * c - Y * k * s + cx + 0.5) * 65536.0;
        const double startY = (Y * k * c + X * k * s + cy + 0.5) * 65536.0;
        if (std::fabs(startX) < rotateScaleStartLimit && std::fabs(startY) < rotateScaleStartLimit) {
            int64_t S = int64_t(startX);
            int64_t T = int64_t(startY);
            for (int32_t px = x; px < x + w; ++px, S += dS, T += dT) {
                // Skips the pixel and not the rest of the row, because later steps may come back
                // into range.
                if (!rotateScaleFits(S) || !rotateScaleFits(T))
                    continue;
                Pixel v = 0;
                if (!bilinear) {
                    v = source.pixelValue(int32_t(S >> 16), int32_t(T >> 16));
                } else if constexpr (CImageTile<TileImage>::isDepth32) {
                    source.sampleBilinear(int32_t(S), int32_t(T), v);
                } else {
                    v = source.sampleBilinearValue(int32_t(S), int32_t(T));
                }
                // A zero sample leaves the target pixel as it was; other values replace it without
                // blending.
                if (v == 0)
                    continue;
                if constexpr (CImageTile<TileImage>::isDepth1)
                    v = 1;
                image.setPixel(px, i, v);
            }
        }
        reportProgress(progress, i - y + 1, h);
    }
}

#define TOLV_TILE_ROTATE_SCALE_DEPTH(T)                                                                                \
    template void rotateScaleFrom(CImageTile<T>&, const CImageTile<T>&, double, double, bool, const double*, int32_t,  \
                                  int32_t, int32_t, int32_t, int32_t, int32_t, ProgressCallback);
TOLV_TILE_ROTATE_SCALE_DEPTH(CImage32)
TOLV_TILE_ROTATE_SCALE_DEPTH(CImage8)
TOLV_TILE_ROTATE_SCALE_DEPTH(CImage1)
#undef TOLV_TILE_ROTATE_SCALE_DEPTH

} // namespace tolv
