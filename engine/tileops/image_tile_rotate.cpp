#include "engine/tileops/image_tile_rotate.h"

#include <cmath>

#include "engine/geometry/normalize_clip_rect.h"
#include "engine/tile/image_tile.h"
#include "engine/tile/tile_sample.h"

namespace tolv {

namespace {

// Whether a 16.16 value converts to a 32-bit integer (false for NaN and infinities too).
bool tileRotateFits(double value)
{
    return value > -2147483649.0 && value < 2147483648.0;
}

} // namespace

template <class TileImage>
void rotateRectFrom(CImageTile<TileImage>& image, const CImageTile<TileImage>& source, double angle, double scale,
                    uint8_t smooth, const double* factors, int32_t x, int32_t y, int32_t w, int32_t h, int32_t cx,
                    int32_t cy, ProgressCallback progress) requires CImageTile<TileImage>::isLayerDepth
{
    using Pixel = typename CImageTile<TileImage>::Pixel;
    const int32_t width = image.width();
    const int32_t height = image.height();
    if (scale == 0 || !normalizeClipRect(width, height, x, y, w, h))
        return;
    const double k = 1.0 / scale;
    const double fx = factors ? factors[0] : 1.0;
    const double fy = factors ? factors[1] : 1.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double stepU = k * fx * c * 65536;
    const double stepV = k * fx * s * 65536;
    if (!tileRotateFits(stepU) || !tileRotateFits(stepV))
        return;
    const int64_t du = int32_t(stepU);
    const int64_t dv = int32_t(stepV);
    const double dx = double(x - width / 2) * fx * k;
    TTileReader<TileImage> reader(source);
    for (int32_t r = 0; r < h; ++r) {
        const int32_t yd = y + r;
        const double dy = double(yd - height / 2) * fy * k;
        const double u = (dx * c - dy * s + cx + 0.5) * 65536;
        const double v = (dy * c + dx * s + cy + 0.5) * 65536;
        // A row whose start does not fit 16.16 lies far outside the source: nothing to draw.
        if (tileRotateFits(u) && tileRotateFits(v)) {
            int64_t su = int32_t(u);
            int64_t sv = int32_t(v);
            for (int32_t xd = x; xd < x + w; ++xd, su += du, sv += dv) {
                Pixel sample = 0;
                if constexpr (CImageTile<TileImage>::isDepth32) {
                    if (smooth)
                        readerBilinear(reader, su, sv, sample);
                    else
                        sample = reader.at(su >> 16, sv >> 16);
                    if (sample != 0)
                        image.blendPixel(xd, yd, sample, 255);
                } else if constexpr (CImageTile<TileImage>::isDepth8) {
                    if (smooth)
                        readerBilinear(reader, su, sv, sample);
                    else
                        sample = reader.at(su >> 16, sv >> 16);
                    if (sample != 0)
                        image.setPixel(xd, yd, sample);
                } else {
                    if (reader.at(su >> 16, sv >> 16) != 0)
                        image.setPixel(xd, yd, 1);
                }
            }
        }
        reportProgress(progress, r, h);
    }
}

#define TOLV_TILE_ROTATE_RECT_DEPTH(T)                                                                                 \
    template void rotateRectFrom(CImageTile<T>&, const CImageTile<T>&, double, double, uint8_t, const double*,         \
                                 int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, ProgressCallback);
TOLV_TILE_ROTATE_RECT_DEPTH(CImage32)
TOLV_TILE_ROTATE_RECT_DEPTH(CImage8)
TOLV_TILE_ROTATE_RECT_DEPTH(CImage1)
#undef TOLV_TILE_ROTATE_RECT_DEPTH

} // namespace tolv
