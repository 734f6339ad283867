/*
 * Widens a plain coverage image by passing it through a tiled mask, the form the dilation
 * functions work on. The image is copied in, a callable dilates the tiles, and the result is
 * copied back over the same pixels. The public functions differ only in the dilation they pass. An
 * empty image, or one for which the tiled mask cannot be sized, is left unchanged.
 */
#include "engine/mask/widen_coverage.h"

#include <algorithm>
#include <cstring>

#include "engine/mask/mask_grow_shrink.h"
#include "engine/tile/image_tile.h"

namespace tolv {

namespace {

// The plain image into a tiled one of its size; spans of zeros leave their tiles absent.
bool widenCopyIn(const CImage8& image, CImageTile<CImage8>& tiles)
{
    if (!tiles.resize(image.width, image.height))
        return false;
    for (int32_t y = 0; y < image.height; ++y) {
        const uint8_t* row = image.rowRead(y);
        for (int32_t x0 = 0; x0 < image.width; x0 += tileSide) {
            // The last span of a row may be narrower than a tile: a width of 300 is handled as
            // 128, 128 and 44.
            const int32_t n = std::min(tileSide, image.width - x0);
            if (std::all_of(row + x0, row + x0 + n, [](uint8_t v) { return v == 0; }))
                continue;
            CImage8* tile = tiles.tileForWrite(x0 >> tileShift, y >> tileShift);
            if (tile)
                std::memcpy(tile->pixels + size_t(y & tileMask) * tileSide, row + x0, size_t(n));
        }
    }
    return true;
}

// Every pixel of the plain image from the tiled one: tiles copied, absent ones as their fill.
void widenCopyOut(const CImageTile<CImage8>& tiles, CImage8& image)
{
    // Every span is rewritten, including those that were zero on the way in, because the dilation
    // can spread coverage into tiles that were absent before.
    for (int32_t y = 0; y < image.height; ++y) {
        uint8_t* row = image.rowWrite(y);
        for (int32_t x0 = 0; x0 < image.width; x0 += tileSide) {
            const int32_t n = std::min(tileSide, image.width - x0);
            uint8_t fill = 0;
            const CImage8* tile = tiles.tileAndFill(x0 >> tileShift, y >> tileShift, fill);
            if (tile)
                std::memcpy(row + x0, tile->pixels + size_t(y & tileMask) * tileSide, size_t(n));
            else
                std::memset(row + x0, fill, size_t(n));
        }
    }
}

template <class Widen>
void widenCoverage(CImage8& image, Widen widen)
{
    if (image.width <= 0 || image.height <= 0)
        return;
    CImageTile<CImage8> tiles;
    // Nothing has been written to the image yet, so returning here keeps the original coverage.
    if (!widenCopyIn(image, tiles))
        return;
    widen(tiles);
    widenCopyOut(tiles, image);
}

} // namespace

void widenCoverageSquare(CImage8& image, int32_t radius)
{
    widenCoverage(image, [radius](CImageTile<CImage8>& tiles) { dilateMask(tiles, radius); });
}

void widenCoverageRound(CImage8& image, int32_t radius)
{
    widenCoverage(image, [radius](CImageTile<CImage8>& tiles) { dilateRound(tiles, radius); });
}

} // namespace tolv
