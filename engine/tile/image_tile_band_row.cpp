#include <algorithm>
#include <cstring>

#include "engine/rows/uniform_run.h"
#include "engine/tile/image_tile.h"
#include "engine/tile/shared_tile.h"

namespace tolv {

namespace {

// Whether the w x h block of band at column x0, row y0 holds one value, given back in value.
bool bandBlockUniform(const CImage32& band, int32_t x0, int32_t y0, int32_t w, int32_t h, uint32_t& value)
{
    value = band.rowRead(y0)[x0];
    for (int32_t y = y0; y < y0 + h; ++y)
        if (!uniformWords(band.rowRead(y) + x0, size_t(w) * 4, value))
            return false;
    return true;
}

} // namespace

template <class TileImage>
bool CImageTile<TileImage>::storeBandRow(int32_t row, const CImage32& band, int32_t bandY) requires isDepth32
{
    if (row < 0 || row >= tilesY_ || band.width < width_ || bandY < 0)
        return false;
    const int32_t h = std::min(tileSide, height_ - row * tileSide);
    if (band.height - bandY < h)
        return false;
    bool stored = true;
    for (int32_t col = 0; col < tilesX_; ++col) {
        const int32_t x0 = col * tileSide;
        const int32_t w = std::min(tileSide, width_ - x0);
        uint32_t fill = 0;
        if (tileAndFill(col, row, fill) || fill != 0) {
            // A slot with something in it already: OR the block in, as the paste would.
            TileImage* tile = tileForWrite(col, row);
            if (!tile) {
                stored = false;
                continue;
            }
            for (int32_t y = 0; y < h; ++y) {
                const uint32_t* from = band.rowRead(bandY + y) + x0;
                uint32_t* to = tile->rowWrite(y);
                for (int32_t x = 0; x < w; ++x)
                    to[x] |= from[x];
            }
            collapseTile(col, row);
            continue;
        }
        const bool whole = w == tileSide && h == tileSide;
        uint32_t value = 0;
        if (bandBlockUniform(band, x0, bandY, w, h, value)) {
            // A block cut by the image's edge keeps its tile unless it is all 0, like the
            // part outside the image.
            if (whole) {
                setTileFill(col, row, value);
                continue;
            }
            if (value == 0)
                continue;
        }
        TileRow tiles = ensureRow(row);
        if (!tiles) {
            stored = false;
            continue;
        }
        TileImage* tile = nullptr;
        if (whole) {
            tile = newSharedTile<TileImage>(tileSide, rowBytes);
            if (tile)
                tiles[col] = tile;
        } else {
            tile = createTileIn(tiles, col);
        }
        if (!tile) {
            stored = false;
            continue;
        }
        for (int32_t y = 0; y < h; ++y)
            std::memcpy(tile->rowWrite(y), band.rowRead(bandY + y) + x0, size_t(w) * 4);
    }
    return stored;
}

template bool CImageTile<CImage32>::storeBandRow(int32_t, const CImage32&, int32_t);

} // namespace tolv
