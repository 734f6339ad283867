#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/image/quarter_turn.h"
#include "engine/tile/image_tile.h"

namespace tolv {

namespace {

// One target tile of a quarter turn: its slot, the part of it inside the image, and the shared
// source it reads. blank tells the caller afterwards that every pixel came out as the default fill.
template <class TileImage>
struct TTurnTileJob {
    const CImageTile<TileImage>* source = nullptr;
    TileImage* target = nullptr;
    TQuarterTurn turn = TQuarterTurn::right;
    int32_t col = 0;
    int32_t row = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    bool blank = false;
};

// Fills one target tile from the source slots it reads. Along a target row the source pixel moves
// by a fixed step (down a source column turned right, up one turned left), so it is stepped rather
// than worked out again, and the source slot, changing at most once along a row, is looked up only
// when it changes.
template <class TileImage>
void turnTileJob(TParallelFuncParam* param)
{
    using Image = CImageTile<TileImage>;
    using PixelTraits = typename Image::PixelTraits;
    using Store = typename Image::Store;
    using Pixel = typename Image::Pixel;
    auto& job = *static_cast<TTurnTileJob<TileImage>*>(param->item);
    const Image& source = *job.source;
    const int32_t w = source.width();
    const int32_t h = source.height();
    const Pixel empty = Image::isDepth1 ? Pixel(source.defaultFill() & 1) : source.defaultFill();
    const int32_t x0 = job.col * tileSide;
    const int32_t y0 = job.row * tileSide;
    for (int32_t j = 0; j < tileSide; ++j) {
        auto* out = reinterpret_cast<Store*>(job.target->pixels + size_t(j) * size_t(job.target->stride));
        int32_t i = 0;
        if (j < job.rows) {
            int32_t sx = 0;
            int32_t sy = 0;
            turnSource(job.turn, w, h, x0, y0 + j, sx, sy);
            int32_t nextX = 0;
            int32_t nextY = 0;
            turnSource(job.turn, w, h, x0 + 1, y0 + j, nextX, nextY);
            const int32_t stepX = nextX - sx;
            const int32_t stepY = nextY - sy;
            int32_t slotCol = -1;
            int32_t slotRow = -1;
            const TileImage* tile = nullptr;
            Pixel fill = 0;
            for (; i < job.columns; ++i, sx += stepX, sy += stepY) {
                if (sx / tileSide != slotCol || sy / tileSide != slotRow) {
                    slotCol = sx / tileSide;
                    slotRow = sy / tileSide;
                    tile = source.tileAndFill(slotCol, slotRow, fill);
                    if (Image::isDepth1)
                        fill &= 1;
                }
                if (!tile) {
                    PixelTraits::write(out, i, fill);
                    continue;
                }
                const auto* line =
                    reinterpret_cast<const Store*>(tile->pixels + size_t(sy % tileSide) * size_t(tile->stride));
                PixelTraits::write(out, i, PixelTraits::read(line, sx % tileSide));
            }
        }
        for (; i < tileSide; ++i)
            PixelTraits::write(out, i, empty);
    }
    job.blank = job.target->isUniformValue(empty);
}

// A quarter turn tile by tile: the image is shared aside, not copied, and resized to H x W. Every
// target tile that reads a source slot holding a tile or a fill other than the default is made on
// the calling thread, filled by the parallel for-each (each job writes only its own tile), and
// given back when all its pixels came out as the default fill; pixels of a target tile beyond the
// image's edge keep the default fill, as the image had them after clearing.
template <class TileImage>
void turnTiled(CImageTile<TileImage>& image, TQuarterTurn turn, ProgressCallback progress)
{
    using Image = CImageTile<TileImage>;
    using Pixel = typename Image::Pixel;
    Image source;
    if (!source.shareFrom(image))
        return;
    const int32_t w = source.width();
    const int32_t h = source.height();
    if (!image.resize(h, w))
        return;
    image.clear();
    const Pixel empty = Image::isDepth1 ? Pixel(source.defaultFill() & 1) : source.defaultFill();
    std::vector<TTurnTileJob<TileImage>> jobs;
    for (int32_t row = 0; row < image.tilesY(); ++row) {
        const int32_t rows = std::min(tileSide, w - row * tileSide);
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            const int32_t columns = std::min(tileSide, h - col * tileSide);
            if (rows <= 0 || columns <= 0)
                continue;
            // The source pixels of the tile's corners span every source slot it reads.
            bool blank = true;
            for (const int32_t ty : {row * tileSide, row * tileSide + rows - 1})
                for (const int32_t tx : {col * tileSide, col * tileSide + columns - 1}) {
                    int32_t sx = 0;
                    int32_t sy = 0;
                    turnSource(turn, w, h, tx, ty, sx, sy);
                    Pixel fill = 0;
                    const bool present = source.tileAndFill(sx / tileSide, sy / tileSide, fill) != nullptr;
                    blank = blank && !present && (Image::isDepth1 ? Pixel(fill & 1) : fill) == empty;
                }
            if (blank)
                continue;
            if (TileImage* target = image.tileForOverwrite(col, row))
                jobs.push_back({&source, target, turn, col, row, columns, rows, false});
        }
    }
    std::vector<void*> items;
    items.reserve(jobs.size());
    for (TTurnTileJob<TileImage>& job : jobs)
        items.push_back(&job);
    runParallelForEach(turnTileJob<TileImage>, items, progress);
    for (const TTurnTileJob<TileImage>& job : jobs)
        if (job.blank)
            image.freeTile(job.col, job.row);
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
                    const auto* line = tile
                        ? reinterpret_cast<const Store*>(tile->pixels + size_t(sy % tileSide) * size_t(tile->stride))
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
#define TOLV_TILE_TURN_MEMBERS(T)                                                                                      \
    template void CImageTile<T>::rotate90(ProgressCallback);                                                           \
    template void CImageTile<T>::rotate270(ProgressCallback);                                                          \
    template void CImageTile<T>::flipHorizontal(ProgressCallback);                                                     \
    template void CImageTile<T>::flipVertical(ProgressCallback);                                                       \
    template void CImageTile<T>::rotate180(ProgressCallback);                                                          \
    template void CImageTile<T>::turn(TQuarterTurn, ProgressCallback);
TOLV_TILE_TURN_MEMBERS(CImage32)
TOLV_TILE_TURN_MEMBERS(CImage8)
TOLV_TILE_TURN_MEMBERS(CImage1)
TOLV_TILE_TURN_MEMBERS(CImage16)
TOLV_TILE_TURN_MEMBERS(CImage64)
#undef TOLV_TILE_TURN_MEMBERS

} // namespace tolv
