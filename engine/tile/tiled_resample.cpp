/*
 * Samples tiled images at fractional positions and draws a source image into a quadrilateral of
 * another. sampleBicubic weighs a 4 x 4 block of neighbours, first across each row and then down
 * the four results. drawQuad lets scanQuad find the destination pixels and their source positions,
 * samples a colour for each, scales the opacity by an optional mask and blends.
 */
#include "engine/tile/tiled_fill_quad.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/pixel/cubic_pixel.h"
#include "engine/tile/image_tile.h"
#include "engine/base/numeric.h"
#include "engine/geometry/quad.h"
#include "engine/geometry/quad_scan.h"
#include "engine/pixel/resample_param.h"

namespace tolv {

template <class TileImage>
bool CImageTile<TileImage>::sampleBicubic(int32_t x, int32_t y, Pixel& out, bool wrap) const
    requires(isDepth8 || isDepth32)
{
    // Positions are 16.16 fixed point. 0x28000 is pixel 2 with a fraction byte of 128, or 128 /
    // 255, about 0.502. The shift rounds down for negative positions too.
    const int32_t x0 = x >> 16;
    const int32_t y0 = y >> 16;
    float wx[4];
    float wy[4];
    cubicWeights(float((x >> 8) & 0xff) / 255.0f, wx);
    cubicWeights(float((y >> 8) & 0xff) / 255.0f, wy);
    // The 4 x 4 neighbours, row by row: straight from one tile (or its fill) when the block lies
    // inside it, which is nearly always; else pixel by pixel.
    Pixel block[16];
    // The block starts one pixel before the sampled one, so the weights cover offsets -1 to 2.
    const int32_t left = x0 - 1;
    const int32_t top = y0 - 1;
    const bool oneTile = left >= 0 && top >= 0 && left + 3 < width_ && top + 3 < height_
        && (left >> tileShift) == ((left + 3) >> tileShift) && (top >> tileShift) == ((top + 3) >> tileShift);
    if (oneTile) {
        Pixel fill = 0;
        if (const TileImage* tile = tileAndFill(left >> tileShift, top >> tileShift, fill)) {
            for (int32_t r = 0; r < 4; ++r) {
                const Pixel* row = reinterpret_cast<const Pixel*>(tile->pixels + size_t((top + r) & tileMask) * rowBytes)
                    + (left & tileMask);
                for (int32_t c = 0; c < 4; ++c)
                    block[r * 4 + c] = row[c];
            }
        } else {
            for (Pixel& p : block)
                p = fill;
        }
    } else {
        for (int32_t r = 0; r < 4; ++r)
            for (int32_t c = 0; c < 4; ++c) {
                int32_t px = left + c;
                int32_t py = top + r;
                // A single step of the width or height is enough only for positions less than one
                // image size outside.
                if (wrap) {
                    if (px < 0)
                        px += width_;
                    else if (px >= width_)
                        px -= width_;
                    if (py < 0)
                        py += height_;
                    else if (py >= height_)
                        py -= height_;
                }
                block[r * 4 + c] = pixelValue(px, py);
            }
    }
    Pixel rows[4];
    for (int32_t r = 0; r < 4; ++r)
        rows[r] = cubicPixelWeighted(block + r * 4, wx);
    // The row results are already whole pixels, so the second pass works on rounded values.
    out = cubicPixelWeighted(rows, wy);
    return true;
}

bool drawQuad(CImageTile<CImage32>& image, const CImageTile<CImage32>& source, const CImageTile<CImage8>* mask,
              int32_t maskX, int32_t maskY, const TQuad& quad, const TResampleParam& param)
{
    const uint32_t mode = param.interpolation;
    // 0x8000 is half a pixel in 16.16 and applies to the two filtered modes alone.
    const int64_t centre = mode == TResampleParam::bilinear || mode == TResampleParam::bicubic ? 0x8000 : 0;
    return scanQuad(quad, image.width(), image.height(), centre, [&](int32_t x, int32_t j, int64_t S, int64_t T) {
        const uint32_t colour = source.sampleQuad(mode, S, T);
        uint8_t opacity = param.opacity;
        if (mask) {
            const int64_t mx = int64_t(x) + maskX;
            const int64_t my = int64_t(j) + maskY;
            // Mask positions are summed in 64 bits; one that does not fit int32 counts as 0, and
            // the pixel is skipped.
            const uint32_t m =
                quadScanFitsInt32(mx) && quadScanFitsInt32(my) ? mask->getPixel8(int32_t(mx), int32_t(my)) : 0;
            if (m == 0)
                return;
            if (m != 255) {
                // Divides by 255 without a division: m = 128 with opacity 255 gives v = 32641, and
                // (32641 + 127) >> 8 = 128.
                const uint32_t v = m * param.opacity + 1;
                opacity = uint8_t((v + (v >> 8)) >> 8);
            }
        }
        image.blendPixel(x, j, colour, opacity);
    });
}

template bool CImageTile<CImage32>::sampleBicubic(int32_t, int32_t, uint32_t&, bool) const;
template bool CImageTile<CImage8>::sampleBicubic(int32_t, int32_t, uint8_t&, bool) const;

} // namespace tolv
