#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/tile/image_tile.h"

namespace tolv {

template <class TileImage>
bool CImageTile<TileImage>::allocateTiles(const TRect& rect)
{
    if (rect.w <= 0 || rect.h <= 0)
        return true;
    // The rectangle aligned out to tiles, in 64 bits so that one reaching far past the grid
    // cannot wrap around, then kept to the grid.
    const int64_t side = tileWidth();
    const auto floorTile = [side](int64_t v) { return (v >= 0 ? v : v - (side - 1)) / side; };
    const int64_t col0 = std::max<int64_t>(floorTile(rect.x), 0);
    const int64_t row0 = std::max<int64_t>(floorTile(rect.y), 0);
    const int64_t col1 = std::min<int64_t>(floorTile(int64_t(rect.x) + rect.w + side - 1), tilesX_);
    const int64_t row1 = std::min<int64_t>(floorTile(int64_t(rect.y) + rect.h + side - 1), tilesY_);
    bool ok = true;
    for (int64_t row = row0; row < row1; ++row)
        for (int64_t col = col0; col < col1; ++col)
            ok = tileForWrite(int32_t(col), int32_t(row)) != nullptr && ok;
    return ok;
}

template <class TileImage>
bool CImageTile<TileImage>::fillMissingTiles(Pixel value) requires isDepth8
{
    bool ok = true;
    for (int32_t row = 0; row < tilesY_; ++row)
        for (int32_t col = 0; col < tilesX_; ++col) {
            if (tileAt(col, row))
                continue;
            TileImage* tile = createTile(col, row);
            if (tile)
                std::memset(tile->pixels, value, size_t(tileByteCount()));
            ok = tile != nullptr && ok;
        }
    return ok;
}

template bool CImageTile<CImage32>::allocateTiles(const TRect&);
template bool CImageTile<CImage8>::allocateTiles(const TRect&);
template bool CImageTile<CImage1>::allocateTiles(const TRect&);
template bool CImageTile<CImage16>::allocateTiles(const TRect&);
template bool CImageTile<CImage64>::allocateTiles(const TRect&);
template bool CImageTile<CImage8>::fillMissingTiles(uint8_t);

} // namespace tolv
