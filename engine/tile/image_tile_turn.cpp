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

// The first of count steps from a source coordinate, step +1 or -1 at a time, that leaves the
// source slot it starts in; count when none does.
int32_t turnSlotExit(int32_t start, int32_t step, int32_t count)
{
    const int32_t inSlot = start % tileSide;
    return std::min(count, step > 0 ? tileSide - inSlot : inSlot + 1);
}

// Target rows ja .. jb - 1 by columns ia .. ib - 1 of a tile, all read from one source slot: the
// slot's tile (or its fill when it holds none), its column col0 giving target row ja and moving
// by dj per row, its row row0 giving target column ia and moving by di per column. Rows go in
// groups of eight, so that each source row read serves eight target rows: the source pixels of a
// group lie side by side in one source row, where a target row's pixels lie down a source column.
template <class TileImage>
void turnPiece(TileImage& target, const TileImage* tile, typename CImageTile<TileImage>::Pixel fill, int32_t ja,
               int32_t jb, int32_t ia, int32_t ib, int32_t col0, int32_t dj, int32_t row0, int32_t di)
{
    using Image = CImageTile<TileImage>;
    using PixelTraits = typename Image::PixelTraits;
    using Store = typename Image::Store;
    constexpr int32_t group = 8;
    const auto targetRow = [&target](int32_t j) {
        return reinterpret_cast<Store*>(target.pixels + size_t(j) * size_t(target.stride));
    };
    if (!tile) {
        for (int32_t j = ja; j < jb; ++j) {
            Store* out = targetRow(j);
            for (int32_t i = ia; i < ib; ++i)
                PixelTraits::write(out, i, fill);
        }
        return;
    }
    const ptrdiff_t lineStep = ptrdiff_t(di) * ptrdiff_t(tile->stride);
    for (int32_t j0 = ja; j0 < jb; j0 += group) {
        const int32_t n = std::min(group, jb - j0);
        Store* outs[group];
        int32_t cols[group];
        for (int32_t k = 0; k < n; ++k) {
            outs[k] = targetRow(j0 + k);
            cols[k] = col0 + dj * (j0 + k - ja);
        }
        const uint8_t* line = tile->pixels + size_t(row0) * size_t(tile->stride);
        for (int32_t i = ia; i < ib; ++i, line += lineStep) {
            const auto* in = reinterpret_cast<const Store*>(line);
            for (int32_t k = 0; k < n; ++k)
                PixelTraits::write(outs[k], i, PixelTraits::read(in, cols[k]));
        }
    }
}

// Fills one target tile from the source slots it reads. A quarter turn reads target row j from
// one source column and target column i from one source row, each moving by one pixel per step,
// so the tile splits into at most four pieces of one source slot each: where the source column
// leaves its slot down the rows and where the source row leaves its slot along them.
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
    int32_t sx = 0;
    int32_t sy = 0;
    turnSource(job.turn, w, h, x0, y0, sx, sy);
    int32_t alongX = 0;
    int32_t alongY = 0;
    turnSource(job.turn, w, h, x0 + 1, y0, alongX, alongY);
    const int32_t di = alongY - sy;
    int32_t downX = 0;
    int32_t downY = 0;
    turnSource(job.turn, w, h, x0, y0 + 1, downX, downY);
    const int32_t dj = downX - sx;
    const int32_t jSplit = turnSlotExit(sx, dj, job.rows);
    const int32_t iSplit = turnSlotExit(sy, di, job.columns);
    const int32_t jParts[3] = {0, jSplit, job.rows};
    const int32_t iParts[3] = {0, iSplit, job.columns};
    for (int32_t a = 0; a < 2; ++a)
        for (int32_t b = 0; b < 2; ++b) {
            const int32_t ja = jParts[a];
            const int32_t jb = jParts[a + 1];
            const int32_t ia = iParts[b];
            const int32_t ib = iParts[b + 1];
            if (ja >= jb || ia >= ib)
                continue;
            const int32_t col = sx + dj * ja;
            const int32_t row = sy + di * ia;
            Pixel fill = 0;
            const TileImage* tile = source.tileAndFill(col / tileSide, row / tileSide, fill);
            if (Image::isDepth1)
                fill &= 1;
            turnPiece<TileImage>(*job.target, tile, fill, ja, jb, ia, ib, col % tileSide, dj, row % tileSide, di);
        }
    // Beyond the image's edge the tile keeps the default fill.
    for (int32_t j = 0; j < tileSide; ++j) {
        auto* out = reinterpret_cast<Store*>(job.target->pixels + size_t(j) * size_t(job.target->stride));
        for (int32_t i = j < job.rows ? job.columns : 0; i < tileSide; ++i)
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
