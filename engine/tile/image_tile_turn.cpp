#include <algorithm>
#include <cstring>

#include "engine/tile/image_tile.h"
#include "engine/image/quarter_turn.h"

namespace tolv {

namespace {

// Copies the image aside, empties it (a quarter turn resizes it to H x W instead) and writes
// every pixel of each source slot that holds a tile or a fill other than the default to its
// turned place; setPixel allocates a target tile only for a value other than its fill.
template <class TileImage>
void turnTiled(CImageTile<TileImage>& image, TQuarterTurn turn, ProgressCallback progress)
{
    using Image = CImageTile<TileImage>;
    using Store = typename Image::Store;
    using Pixel = typename Image::Pixel;
    Image source;
    if (!source.copyFrom(image))
        return;
    const int32_t w = source.width();
    const int32_t h = source.height();
    if (turnSwapsSides(turn) && !image.resize(h, w))
        return;
    image.clear();
    const Pixel empty = source.defaultFill();
    for (int32_t row = 0; row < source.tilesY(); ++row) {
        for (int32_t col = 0; col < source.tilesX(); ++col) {
            Pixel fill = 0;
            const TileImage* tile = source.tileAndFill(col, row, fill);
            if (!tile && fill == empty)
                continue;
            if (Image::isDepth1)
                fill &= 1;
            const int32_t x0 = col * tileSide;
            const int32_t y0 = row * tileSide;
            const int32_t x1 = std::min(x0 + tileSide, w);
            const int32_t y1 = std::min(y0 + tileSide, h);
            for (int32_t y = y0; y < y1; ++y) {
                const auto* line =
                    tile ? reinterpret_cast<const Store*>(tile->pixels + size_t(y - y0) * Image::Traits::rowBytes)
                         : nullptr;
                for (int32_t x = x0; x < x1; ++x) {
                    int32_t tx = 0;
                    int32_t ty = 0;
                    turnTarget(turn, w, h, x, y, tx, ty);
                    image.setPixel(tx, ty, line ? Image::PixelTraits::read(line, x - x0) : fill);
                }
            }
        }
        reportProgressCount(progress, row, source.tilesY());
    }
}

// The turns that keep rows as rows (mirror, upside down, half) tile by tile: every row of a
// target tile is one row of at most two source tiles, copied whole when the columns stay (upside
// down) and pixel by pixel in reverse when they swap. The image is shared aside, not copied. A
// target tile whose pixels all come out as the default fill stays unallocated; pixels of a target
// tile beyond the image's edge keep the default fill, as the image had them after clearing.
template <class TileImage>
void flipTiled(CImageTile<TileImage>& image, bool mirror, bool upsideDown, ProgressCallback progress)
{
    using Image = CImageTile<TileImage>;
    using PixelTraits = typename Image::PixelTraits;
    using Store = typename Image::Store;
    using Pixel = typename Image::Pixel;
    Image source;
    if (!source.shareFrom(image))
        return;
    const int32_t w = source.width();
    const int32_t h = source.height();
    image.clear();
    const Pixel empty = Image::isDepth1 ? Pixel(source.defaultFill() & 1) : source.defaultFill();
    const auto sourceSlot = [&](int32_t x, int32_t y, Pixel& fill) {
        const TileImage* tile = source.tileAndFill(x / tileSide, y / tileSide, fill);
        if (Image::isDepth1)
            fill &= 1;
        return tile;
    };
    for (int32_t row = 0; row < image.tilesY(); ++row) {
        const int32_t y0 = row * tileSide;
        const int32_t rows = std::min(tileSide, h - y0);
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            const int32_t x0 = col * tileSide;
            const int32_t columns = std::min(tileSide, w - x0);
            if (rows <= 0 || columns <= 0)
                continue;
            // The source pixels of the tile's corners span every source slot it reads.
            const int32_t sx0 = mirror ? w - 1 - x0 : x0;
            const int32_t sx1 = mirror ? w - 1 - (x0 + columns - 1) : x0 + columns - 1;
            const int32_t sy0 = upsideDown ? h - 1 - y0 : y0;
            const int32_t sy1 = upsideDown ? h - 1 - (y0 + rows - 1) : y0 + rows - 1;
            bool blank = true;
            for (const int32_t sy : {sy0, sy1})
                for (const int32_t sx : {sx0, sx1}) {
                    Pixel fill = 0;
                    blank = blank && !sourceSlot(sx, sy, fill) && fill == empty;
                }
            if (blank)
                continue;
            TileImage* target = image.tileForOverwrite(col, row);
            if (!target)
                continue;
            for (int32_t j = 0; j < tileSide; ++j) {
                auto* out = reinterpret_cast<Store*>(target->pixels + size_t(j) * size_t(target->stride));
                const int32_t sy = upsideDown ? h - 1 - (y0 + j) : y0 + j;
                if (j >= rows) {
                    for (int32_t i = 0; i < tileSide; ++i)
                        PixelTraits::write(out, i, empty);
                    continue;
                }
                int32_t i = 0;
                while (i < columns) {
                    const int32_t sx = mirror ? w - 1 - (x0 + i) : x0 + i;
                    Pixel fill = 0;
                    const TileImage* tile = sourceSlot(sx, sy, fill);
                    // The pixels of this row that come from the same source slot.
                    const int32_t run = mirror ? std::min(columns - i, sx % tileSide + 1) : columns - i;
                    const auto* line = tile ? reinterpret_cast<const Store*>(
                                                  tile->pixels + size_t(sy % tileSide) * size_t(tile->stride))
                                            : nullptr;
                    if (!line) {
                        for (int32_t k = 0; k < run; ++k)
                            PixelTraits::write(out, i + k, fill);
                    } else if (!mirror) {
                        std::memcpy(out, line, size_t(Image::Traits::rowBytes));
                    } else {
                        const int32_t from = sx % tileSide;
                        for (int32_t k = 0; k < run; ++k)
                            PixelTraits::write(out, i + k, PixelTraits::read(line, from - k));
                    }
                    i += run;
                }
                for (int32_t k = columns; k < tileSide; ++k)
                    PixelTraits::write(out, k, empty);
            }
            if (target->isUniformValue(empty))
                image.freeTile(col, row);
        }
        reportProgressCount(progress, row, image.tilesY());
    }
}

} // namespace

template <class TileImage>
void CImageTile<TileImage>::rotate90(ProgressCallback progress)
{
    turnTiled(*this, TQuarterTurn::right, progress);
}

template <class TileImage>
void CImageTile<TileImage>::rotate270(ProgressCallback progress)
{
    turnTiled(*this, TQuarterTurn::left, progress);
}

template <class TileImage>
void CImageTile<TileImage>::flipHorizontal(ProgressCallback progress)
{
    flipTiled(*this, true, false, progress);
}

template <class TileImage>
void CImageTile<TileImage>::flipVertical(ProgressCallback progress)
{
    flipTiled(*this, false, true, progress);
}

template <class TileImage>
void CImageTile<TileImage>::rotate180(ProgressCallback progress)
{
    flipTiled(*this, true, true, progress);
}

template <class TileImage>
void CImageTile<TileImage>::turn(TQuarterTurn turn, ProgressCallback progress)
{
    if (turnSwapsSides(turn))
        turnTiled(*this, turn, progress);
    else
        flipTiled(*this, turn == TQuarterTurn::mirror || turn == TQuarterTurn::half,
                  turn == TQuarterTurn::upsideDown || turn == TQuarterTurn::half, progress);
}

// Members defined here, instantiated for every depth.
#define TOLV_TILE_TURN_MEMBERS(T)                                                                                  \
    template void CImageTile<T>::rotate90(ProgressCallback);                                                       \
    template void CImageTile<T>::rotate270(ProgressCallback);                                                      \
    template void CImageTile<T>::flipHorizontal(ProgressCallback);                                                 \
    template void CImageTile<T>::flipVertical(ProgressCallback);                                                   \
    template void CImageTile<T>::rotate180(ProgressCallback);                                                      \
    template void CImageTile<T>::turn(TQuarterTurn, ProgressCallback);
TOLV_TILE_TURN_MEMBERS(CImage32)
TOLV_TILE_TURN_MEMBERS(CImage8)
TOLV_TILE_TURN_MEMBERS(CImage1)
TOLV_TILE_TURN_MEMBERS(CImage16)
TOLV_TILE_TURN_MEMBERS(CImage64)
#undef TOLV_TILE_TURN_MEMBERS

} // namespace tolv
