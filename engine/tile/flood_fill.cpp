/*
 * Flood fills a tiled image into an 8-bit mask: floodFill wraps the image in a source object that
 * reads pixels and compares them with the seed, and floodScan walks the area through it.
 */
#include "engine/pixel/flood_match.h"
#include "engine/tile/flood_scan.h"
#include "engine/tile/image_tile.h"
#include "engine/tile/tile_reader.h"

namespace tolv {

namespace {

// A tiled reference read through one cached reader per row offset, so that the rows above and
// below do not evict the current row's tile.
template <class TileImage>
class TTiledFloodSource {
public:
    using Image = CImageTile<TileImage>;
    using Pixel = typename Image::Pixel;

    TTiledFloodSource(const Image& image, int32_t tolerance)
        : readers_ {TTileReader<TileImage>(image), TTileReader<TileImage>(image), TTileReader<TileImage>(image)},
          width_(image.width()), height_(image.height()), tolerance_(tolerance)
    {
    }

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    void setSeed(int32_t x, int32_t y) { seed_ = read(x, y, 1); }
    // Must run before matches() is asked about a row, since row_ decides which of the three
    // readers a y uses: with row 10 current, rows 9, 10 and 11 take readers 0, 1 and 2, and no
    // other row has one.
    bool beginRow(int32_t y)
    {
        row_ = y;
        return true;
    }
    bool matches(int32_t x, int32_t y)
    {
        const Pixel v = read(x, y, y - row_ + 1);
        if constexpr (Image::isDepth1)
            return !valueDiffers1(uint8_t(v), uint8_t(seed_));
        else if constexpr (Image::isDepth8)
            return !valueDiffers8(v, seed_, tolerance_);
        else
            return !colorDiffers32(v, seed_, tolerance_);
    }

private:
    Pixel read(int32_t x, int32_t y, int32_t slot)
    {
        const Pixel v = readers_[slot].at(x, y);
        // Pixels whose top byte is zero compare as one value whatever their other bytes hold:
        // 0x00FF0000 and 0x00000000 both read as 0.
        if constexpr (Image::isDepth32)
            return (v >> 24) == 0 ? Pixel(0) : v;
        else
            return v;
    }

    TTileReader<TileImage> readers_[3];
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t tolerance_ = 0;
    int32_t row_ = 0;
    Pixel seed_ = 0;
};

} // namespace

template <class TileImage>
bool CImageTile<TileImage>::floodFill(CImageTile<CImage8>& mask, int32_t x, int32_t y, uint8_t mark,
                                      int32_t tolerance, const TRect* limit) const
    requires isLayerDepth
{
    // The start is tested first, because setSeed reads that pixel without a test of its own.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return false;
    TTiledFloodSource<TileImage> source(*this, tolerance);
    source.setSeed(x, y);
    return floodScan(source, mask, x, y, mark, limit, 0) != TFloodEnd::outside;
}

// The class is instantiated where this body is not visible, so each depth needs its own line here.
template bool CImageTile<CImage32>::floodFill(CImageTile<CImage8>&, int32_t, int32_t, uint8_t, int32_t,
                                              const TRect*) const;
template bool CImageTile<CImage8>::floodFill(CImageTile<CImage8>&, int32_t, int32_t, uint8_t, int32_t,
                                             const TRect*) const;
template bool CImageTile<CImage1>::floodFill(CImageTile<CImage8>&, int32_t, int32_t, uint8_t, int32_t,
                                             const TRect*) const;

} // namespace tolv
