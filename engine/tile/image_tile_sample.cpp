#include <cstdint>

#include "engine/geometry/quad_scan.h"
#include "engine/pixel/cubic_pixel.h"
#include "engine/pixel/resample_param.h"
#include "engine/tile/image_tile.h"
#include "engine/tile/tile_sample.h"

// The tiled image's sampling members: reads of single samples at 16.16 positions (bilinear, nearest,
// area, bicubic, by interpolation) and the copy of the whole image into a plain one.

namespace tolv {

template <class TileImage>
bool CImageTile<TileImage>::sampleBilinear(int32_t x, int32_t y, uint8_t& out) const requires isDepth8
{
    TTileReader<TileImage> reader(*this);
    return readerBilinear(reader, x, y, out);
}

template <class TileImage>
bool CImageTile<TileImage>::sampleBilinear(int32_t x, int32_t y, uint32_t& out) const requires isDepth32
{
    TTileReader<TileImage> reader(*this);
    return readerBilinear(reader, x, y, out);
}

template <class TileImage>
void CImageTile<TileImage>::sampleNearest(int32_t x, int32_t y, uint8_t& out) const requires isDepth1
{
    out = pixelValue(x >> 16, y >> 16);
}

template <class TileImage>
uint8_t CImageTile<TileImage>::sampleArea(int32_t stepX, int32_t stepY, int32_t x, int32_t y) const
    requires(isDepth8 || isDepth1)
{
    TTileReader<TileImage> reader(*this);
    return readerAreaSample(reader, int64_t(x) * stepX, int64_t(y) * stepY, stepX, stepY);
}

template <class TileImage>
uint32_t CImageTile<TileImage>::sampleArea(int32_t stepX, int32_t stepY, int32_t x, int32_t y) const requires isDepth32
{
    TTileReader<TileImage> reader(*this);
    return readerAreaSample(reader, int64_t(x) * stepX, int64_t(y) * stepY, stepX, stepY);
}

template <class TileImage>
uint8_t CImageTile<TileImage>::sampleBilinearValue(int32_t x, int32_t y) const requires(isDepth8 || isDepth1)
{
    if (x < -65536 || y < -65536 || (x >> 16) >= width_ || (y >> 16) >= height_)
        return 0;
    const int32_t x0 = x >> 16;
    const int32_t y0 = y >> 16;
    const int32_t fx = (x >> 8) & 0xff;
    const int32_t fy = (y >> 8) & 0xff;
    const int32_t w0 = ((256 - fx) * (255 - fy)) >> 8;
    const int32_t w1 = ((fx + 1) * (255 - fy)) >> 8;
    const int32_t w2 = ((256 - fx) * fy) >> 8;
    const int32_t w3 = 255 - w0 - w1 - w2;
    const int32_t scale = isDepth1 ? 255 : 1;
    const int32_t sum = (pixelValue(x0, y0) * w0 + pixelValue(x0 + 1, y0) * w1 + pixelValue(x0, y0 + 1) * w2
                         + pixelValue(x0 + 1, y0 + 1) * w3)
        * scale;
    return uint8_t(sum / 255);
}

template <class TileImage>
bool CImageTile<TileImage>::sampleBicubic(int32_t x, int32_t y, Pixel& out, bool wrap) const
    requires(isDepth8 || isDepth32)
{
    const int32_t x0 = x >> 16;
    const int32_t y0 = y >> 16;
    float wx[4];
    float wy[4];
    cubicWeights(float((x >> 8) & 0xff) / 255.0f, wx);
    cubicWeights(float((y >> 8) & 0xff) / 255.0f, wy);
    // The 4 x 4 neighbours, row by row: straight from one tile (or its fill) when the block lies
    // inside it, which is nearly always; else pixel by pixel.
    Pixel block[16];
    const int32_t left = x0 - 1;
    const int32_t top = y0 - 1;
    const bool oneTile = left >= 0 && top >= 0 && left + 3 < width_ && top + 3 < height_
        && (left >> tileShift) == ((left + 3) >> tileShift) && (top >> tileShift) == ((top + 3) >> tileShift);
    if (oneTile) {
        Pixel fill = 0;
        if (const TileImage* tile = tileAndFill(left >> tileShift, top >> tileShift, fill)) {
            for (int32_t r = 0; r < 4; ++r) {
                const Pixel* row =
                    reinterpret_cast<const Pixel*>(tile->pixels + size_t((top + r) & tileMask) * rowBytes)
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
    out = cubicPixelWeighted(rows, wy);
    return true;
}

template <class TileImage>
typename CImageTile<TileImage>::Pixel CImageTile<TileImage>::sampleQuad(uint32_t interpolation, int64_t x,
                                                                        int64_t y) const requires isLayerDepth
{
    if (!quadScanFitsInt32(x) || !quadScanFitsInt32(y))
        return 0;
    const int32_t sx = int32_t(x);
    const int32_t sy = int32_t(y);
    Pixel value = 0;
    if (interpolation == TResampleParam::nearest)
        return pixelValue(sx >> 16, sy >> 16);
    if constexpr (isDepth1) {
        // A bit has no in-between: both interpolating slots take the pixel under the position.
        if (interpolation == TResampleParam::bilinear || interpolation == TResampleParam::bicubic)
            value = pixelValue(sx >> 16, sy >> 16);
    } else {
        if (interpolation == TResampleParam::bilinear)
            sampleBilinear(sx, sy, value);
        else if (interpolation == TResampleParam::bicubic)
            sampleBicubic(sx, sy, value, false);
    }
    return value;
}

template <class TileImage>
void CImageTile<TileImage>::copyTileToImage(int32_t col, int32_t row, CImage32& out) const requires isDepth32
{
    Pixel fill = 0;
    if (const TileImage* tile = tileAndFill(col, row, fill))
        out.copy(col * tileSide, row * tileSide, *tile);
    else
        out.fillRect(col * tileSide, row * tileSide, tileSide, tileSide, fill);
}

template <class TileImage>
bool CImageTile<TileImage>::copyToImage(CImage32& out) const requires isDepth32
{
    for (int32_t row = 0; row < tilesY_; ++row)
        for (int32_t col = 0; col < tilesX_; ++col)
            copyTileToImage(col, row, out);
    return true;
}

template <class TileImage>
bool CImageTile<TileImage>::moveToImage(CImage32& out) requires isDepth32
{
    for (int32_t row = 0; row < tilesY_; ++row) {
        for (int32_t col = 0; col < tilesX_; ++col) {
            copyTileToImage(col, row, out);
            freeTile(col, row);
        }
    }
    clear();
    return true;
}

// Instantiated for the depths each member exists for.
template bool CImageTile<CImage8>::sampleBilinear(int32_t, int32_t, uint8_t&) const;
template bool CImageTile<CImage32>::sampleBilinear(int32_t, int32_t, uint32_t&) const;
template void CImageTile<CImage1>::sampleNearest(int32_t, int32_t, uint8_t&) const;
template uint32_t CImageTile<CImage32>::sampleArea(int32_t, int32_t, int32_t, int32_t) const;
template uint8_t CImageTile<CImage8>::sampleArea(int32_t, int32_t, int32_t, int32_t) const;
template uint8_t CImageTile<CImage1>::sampleArea(int32_t, int32_t, int32_t, int32_t) const;
template uint8_t CImageTile<CImage8>::sampleBilinearValue(int32_t, int32_t) const;
template uint8_t CImageTile<CImage1>::sampleBilinearValue(int32_t, int32_t) const;
template bool CImageTile<CImage32>::sampleBicubic(int32_t, int32_t, uint32_t&, bool) const;
template bool CImageTile<CImage8>::sampleBicubic(int32_t, int32_t, uint8_t&, bool) const;
template CImageTile<CImage1>::Pixel CImageTile<CImage1>::sampleQuad(uint32_t, int64_t, int64_t) const;
template CImageTile<CImage8>::Pixel CImageTile<CImage8>::sampleQuad(uint32_t, int64_t, int64_t) const;
template CImageTile<CImage32>::Pixel CImageTile<CImage32>::sampleQuad(uint32_t, int64_t, int64_t) const;
template bool CImageTile<CImage32>::copyToImage(CImage32&) const;
template bool CImageTile<CImage32>::moveToImage(CImage32&);

} // namespace tolv
