/*
 * Draws a round dab whose colour comes from the same layer at a fixed offset. One template serves
 * both depths: it clips the dab, works out a weight and an edge coverage per pixel, scales by the
 * mask, fetches the wrapped source pixel and passes it to a depth-specific write. Weights and
 * coverage run on a 0 to 255 scale, and geometry is in 1/32 pixel held in 64-bit integers.
 */
#include "engine/tileops/offset_copy_dab.h"

#include <cstdlib>
#include <type_traits>

#include "engine/image/dither_threshold.h"
#include "engine/pixel/radial_falloff.h"
#include "engine/tileops/dab_sub_samples.h"

namespace tolv {

namespace {

int64_t offsetCopySquare(int64_t v)
{
    return v * v;
}

// The C++ remainder keeps the sign of v, so negatives need a correction: -3 with size 10 gives -3,
// then 7.
int32_t offsetCopyWrap(int64_t v, int32_t size)
{
    const int64_t r = v % size;
    return int32_t(r < 0 ? r + size : r);
}

uint32_t offsetCopyMask(const CImageTile<CImage8>& mask, int64_t x, int64_t y)
{
    if (x < 0 || y < 0 || x >= mask.width() || y >= mask.height())
        return 0;
    return mask.getPixel8(int32_t(x), int32_t(y));
}

template <class TileImage, class Write>
bool offsetCopyDab(CImageTile<TileImage>& layer, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                   double cx, double cy, double r, const TDabParam8& param, int32_t ox, int32_t oy, Write write)
{
    TRect square;
    if (!clipDabSquare(cx, cy, r, layer.width(), layer.height(), square))
        return false;
    const int64_t cx32 = int64_t(32 * cx);
    const int64_t cy32 = int64_t(32 * cy);
    // The squared radius in 1/32 pixel units, compared with squared distances so that no root is
    // needed. A radius of 5 gives 160 * 160 = 25600.
    const int64_t c = offsetCopySquare(int64_t(32 * r));
    const bool small = r <= 3.0;
    const int64_t scale = int64_t(4 * r);
    const TDabSubSamples samples(param, cx, cy, r);
    int32_t* table = param.falloff ? makeRadialFalloff(r, param.opacity, param.hardness) : nullptr;

    for (int32_t y = square.y; y < square.y + square.h; ++y) {
        for (int32_t x = square.x; x < square.x + square.w; ++x) {
            // Counts the pixel's corners inside the circle: 0 skips it, 4 means fully covered,
            // anything between needs edge coverage. Small dabs keep 1, so they do not skip pixels
            // by corners, as a tiny circle can lie inside a pixel without reaching one.
            int32_t corners = 1;
            if (!small) {
                const int64_t tx = int64_t(x) * 32 - cx32;
                const int64_t ty = int64_t(y) * 32 - cy32;
                corners = (offsetCopySquare(tx) + offsetCopySquare(ty) < c)
                    + (offsetCopySquare(tx + 32) + offsetCopySquare(ty) < c)
                    + (offsetCopySquare(tx) + offsetCopySquare(ty + 32) < c)
                    + (offsetCopySquare(tx + 32) + offsetCopySquare(ty + 32) < c);
                if (corners == 0)
                    continue;
            }
            int64_t w = param.opacity;
            if (param.falloff) {
                // Distance is measured from the pixel's centre, hence the 16, half of 32.
                const int64_t d =
                    offsetCopySquare(cx32 - int64_t(x) * 32 - 16) + offsetCopySquare(cy32 - int64_t(y) * 32 - 16);
                // c below 256 would make c >> 8 zero, the divisor of the table index.
                if (d >= c || c < 256 || !table)
                    continue;
                // The index grows with the squared distance. For radius 5, scale is 20 and c >> 8
                // is 100; halfway out, d is 6400, so the index is 25 * 20 / 100 = 5, not 10.
                w = table[(d >> 8) * scale / (c >> 8)];
                if (w == 0)
                    continue;
                // The table already fades larger dabs towards the rim, so 4 bypasses edge coverage
                // for them.
                corners = small ? 1 : 4;
            }
            // Dithering turns the weight into a choice: the pixel is dropped, or goes on at full
            // weight.
            if (param.dither) {
                if (w < ditherThreshold(x, y))
                    continue;
                w = 255;
            }
            int64_t p = w;
            if (corners != 4) {
                // A negative cover means the pixel is left out. Otherwise it scales the weight: w
                // 128 with cover 128 gives p 64.
                const int64_t cover = samples.edgeCover(x, y, param.antialias);
                if (cover < 0)
                    continue;
                p = w * cover / 255;
            }
            if (mask)
                p = p * offsetCopyMask(*mask, int64_t(x) + maskDx, int64_t(y) + maskDy) / 255;
            // Source and target are the same layer, so a read may meet a pixel this dab has
            // already written, for example with ox -1 and oy 0.
            const int32_t sx = offsetCopyWrap(int64_t(x) + ox, layer.width());
            const int32_t sy = offsetCopyWrap(int64_t(y) + oy, layer.height());
            uint8_t source = 0;
            if constexpr (std::is_same_v<TileImage, CImage1>)
                source = layer.getPixel1(sx, sy);
            else
                source = layer.getPixel8(sx, sy);
            // The weight enters twice: 128 at full coverage writes at 64.
            write(layer, x, y, source, uint8_t(w * p / 255));
        }
    }
    // table is null without falloff, which free accepts.
    std::free(table);
    return true;
}

} // namespace

bool drawOffsetCopyDab(CImageTile<CImage1>& layer, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                       double cx, double cy, double r, const TDabParam8& param, int32_t ox, int32_t oy)
{
    return offsetCopyDab(layer, mask, maskDx, maskDy, cx, cy, r, param, ox, oy,
                         [](CImageTile<CImage1>& image, int32_t x, int32_t y, uint8_t bit, uint8_t opacity) {
                             // The source bit travels with its opacity, and plotCovered settles
                             // whether the pixel takes it.
                             image.plotCovered(x, y, bit, opacity);
                         });
}

bool drawOffsetCopyDab(CImageTile<CImage8>& layer, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                       double cx, double cy, double r, const TDabParam8& param, int32_t ox, int32_t oy)
{
    return offsetCopyDab(layer, mask, maskDx, maskDy, cx, cy, r, param, ox, oy,
                         [](CImageTile<CImage8>& image, int32_t x, int32_t y, uint8_t value, uint8_t opacity) {
                             image.blendPixel(x, y, value, opacity);
                         });
}

} // namespace tolv
