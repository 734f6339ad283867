#include "engine/pyramid/halve_tiled_image.h"

#include "engine/pyramid/image_pyramid.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tolv {

namespace {

constexpr int32_t halveBlock = tileSide / 2;

// Averages of the source tile's 2 x 2 blocks for the w x h corner of a 64 x 64 block; true
// when any of them is not 0.
bool halveAverages(const CImage8& tile, int32_t w, int32_t h, uint8_t* out)
{
    uint8_t any = 0;
    for (int32_t j = 0; j < h; ++j) {
        const uint8_t* p0 = tile.pixels + size_t(2 * j) * tileSide;
        const uint8_t* p1 = p0 + tileSide;
        uint8_t* o = out + size_t(j) * halveBlock;
        for (int32_t i = 0; i < w; ++i) {
            o[i] = uint8_t((p0[2 * i] + p0[2 * i + 1] + p1[2 * i] + p1[2 * i + 1]) >> 2);
            any |= o[i];
        }
    }
    return any != 0;
}

// One quadrant (qx, qy) of the target tile at (col, row), from the source slot that maps to it.
void halveQuadrant(CImageTile<CImage8>& target, const CImageTile<CImage8>& source, int32_t col, int32_t row, int32_t qx,
                   int32_t qy)
{
    const int32_t sourceCol = 2 * col + qx;
    const int32_t sourceRow = 2 * row + qy;
    if (!source.containsTile(sourceCol, sourceRow))
        return;
    const int32_t x = qx * halveBlock;
    const int32_t y = qy * halveBlock;
    const int32_t w = std::min(halveBlock, target.width() - (col * tileSide + x));
    const int32_t h = std::min(halveBlock, target.height() - (row * tileSide + y));
    if (w <= 0 || h <= 0)
        return;

    uint8_t value = 0;
    const CImage8* tile = source.tileAndFill(sourceCol, sourceRow, value);
    if (tile && !tile->isUniform(value)) {
        uint8_t block[halveBlock * halveBlock];
        if (!halveAverages(*tile, w, h, block))
            return;
        CImage8* out = target.tileForWrite(col, row);
        if (!out)
            return;
        for (int32_t j = 0; j < h; ++j)
            std::memcpy(out->pixels + size_t(y + j) * tileSide + x, block + size_t(j) * halveBlock, size_t(w));
        return;
    }
    // The target was emptied, so its slots read 0: only other values need a tile.
    if (value == 0)
        return;
    if (CImage8* out = target.tileForWrite(col, row))
        out->fillRect(x, y, w, h, value);
}

} // namespace

void halveTiledImage(CImageTile<CImage8>* target, const CImageTile<CImage8>* source)
{
    if (!target || !source || target == source)
        return;
    target->clear();
    for (int32_t row = 0; row < target->tilesY(); ++row)
        for (int32_t col = 0; col < target->tilesX(); ++col) {
            for (int32_t q = 0; q < 4; ++q)
                halveQuadrant(*target, *source, col, row, q & 1, q >> 1);
            target->collapseTile(col, row);
        }
}

void halveOneBitTiledImage(CImageTile<CImage8>* target, const CImageTile<CImage1>* source)
{
    if (!target || !source)
        return;
    target->clear();
    reduceLevel1(*target, *source, TRect(0, 0, source->width(), source->height()));
}

} // namespace tolv
