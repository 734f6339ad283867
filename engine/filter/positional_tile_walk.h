#pragma once

#include "engine/base/parallel_runner.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_target_rect.h"
#include "engine/filter/pixel_op_walk.h"

#include <atomic>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace tolv {

// What a writer does when a displaced selection cannot be moved onto the layer's grid.
enum class EShiftedSelectionFailure { stop, ignoreSelection };

// The part of a layer row in one tile: tileSide pixels from x, with the selection's bytes (null:
// every pixel selected).
template <class Pixel>
struct TPositionalPiece {
    Pixel* pixels = nullptr;
    const uint8_t* mask = nullptr;
    int32_t x = 0;
};

namespace positional {

// The tiles of the target in rows: present layer tiles (absent ones of a non-zero fill created), each
// with its mask tile; a mask slot absent with the mask's default fill selects nothing there, with
// another fill everything.
template <class TileImage>
std::vector<TPixelOpTileItem<TileImage>> collectItems(CImageTile<TileImage>& layer, const TRect& target,
                                                      CImageTile<CImage8>* mask)
{
    std::vector<TPixelOpTileItem<TileImage>> items;
    const TRect tiles = tileRangeOfRect(target);
    for (int32_t row = tiles.y; row < tiles.y + tiles.h; ++row)
        for (int32_t col = tiles.x; col < tiles.x + tiles.w; ++col) {
            if (!layer.containsTile(col, row))
                continue;
            typename CImageTile<TileImage>::Pixel fill = 0;
            TileImage* tile = layer.ownTileAndFill(col, row, fill);
            if (!tile && fill != 0)
                tile = layer.tileForWrite(col, row);
            if (!tile)
                continue;
            const CImage8* maskTile = nullptr;
            if (mask) {
                if (!mask->containsTile(col, row))
                    continue;
                uint8_t maskFill = 0;
                maskTile = mask->tileAndFill(col, row, maskFill);
                if (!maskTile && maskFill == mask->defaultFill())
                    continue;
            }
            items.push_back({tile, maskTile, col * tileSide, row * tileSide});
        }
    return items;
}

// Every row of the tile: row(pixels, mask, x, y, count) with the row's mask bytes, or null without
// a mask tile (every pixel selected); the rows after a raised cancel flag are left.
template <class TileImage, class RowFn>
void runItem(const TPixelOpTileItem<TileImage>& item, const RowFn& row, CWorkCancel* cancel)
{
    auto* pixels = reinterpret_cast<typename CImageTile<TileImage>::Pixel*>(item.tile->pixels);
    const uint8_t* mask = item.selectionTile ? item.selectionTile->pixels : nullptr;
    for (int32_t y = 0; y < tileSide && !workCancelled(cancel); ++y)
        row(pixels + y * tileSide, mask ? mask + y * tileSide : nullptr, item.x, item.y + y, tileSide);
}

// The tiles of one walk, which its jobs take one at a time as each finishes the last, so that a job
// whose thread is held up by other work on the machine leaves its share to the others.
// A run the applier's flag stops leaves the tiles no job has taken yet.
template <class TileImage, class RowFn>
struct TTileQueue {
    std::vector<TPixelOpTileItem<TileImage>> items;
    std::atomic<size_t> next{0};
    const RowFn* row = nullptr;
    CWorkCancel* cancel = nullptr;

    static void run(void* record)
    {
        auto* queue = static_cast<TTileQueue*>(record);
        const auto take = [queue] { return queue->next.fetch_add(1, std::memory_order_relaxed); };
        for (size_t i = take(); i < queue->items.size() && !workCancelled(queue->cancel); i = take())
            runItem(queue->items[i], *queue->row, queue->cancel);
    }
};

} // namespace positional

namespace positional {

// The tiles a walk writes, and the selection moved onto the layer's grid that their mask tiles may
// belong to.
template <class TileImage>
struct TWalkTiles {
    std::vector<TPixelOpTileItem<TileImage>> items;
    std::unique_ptr<CImageTile<CImage8>> shifted;
};

// The tiles of the whole-layer target (all of them created first), with the selection moved onto the
// layer's grid when displaced; false when nothing may be written.
template <class TileImage>
bool prepareWalk(const CFilterApplier& applier, CImageTile<TileImage>& layer, EShiftedSelectionFailure failure,
                 TWalkTiles<TileImage>& walk)
{
    TRect target;
    if constexpr (std::is_same_v<TileImage, CImage32>)
        target = filterTargetRect(applier, layer, true);
    else
        target = filterTargetRect8(applier, layer, true);
    if (target.isNull())
        return false;
    layer.allocateTiles(target);
    CImageTile<CImage8>* mask = applier.selection;
    if (mask && (applier.offsetX != 0 || applier.offsetY != 0)) {
        walk.shifted = std::make_unique<CImageTile<CImage8>>();
        if (walk.shifted->resize(layer.width(), layer.height())) {
            walk.shifted->copyRect(target.x, target.y, *mask, target.x + applier.offsetX, target.y + applier.offsetY,
                                   target.w, target.h);
            mask = walk.shifted.get();
        } else if (failure == EShiftedSelectionFailure::stop) {
            return false;
        } else {
            mask = nullptr;
        }
    }
    walk.items = collectItems(layer, target, mask);
    return true;
}

// Rows a band of the wide-row walk holds: enough that a job's start costs little against its work,
// few enough that the bands of a preview outnumber the threads.
inline constexpr int32_t bandRows = 16;

// The bands of the wide-row walk: the rows of each row of tiles cut into bands, which its jobs take
// one at a time; a run the applier's flag stops leaves the bands no job has taken yet.
template <class TileImage, class RowsFn>
struct TBandQueue {
    using Item = TPixelOpTileItem<TileImage>;
    using Pixel = typename CImageTile<TileImage>::Pixel;
    // Ranges of items, one row of tiles each, left to right.
    std::vector<std::pair<size_t, size_t>> tileRows;
    const std::vector<Item>* items = nullptr;
    std::atomic<size_t> next{0};
    const RowsFn* rows = nullptr;
    CWorkCancel* cancel = nullptr;

    size_t bands() const { return tileRows.size() * size_t(tileSide / bandRows); }

    void runBand(size_t band, std::vector<TPositionalPiece<Pixel>>& pieces) const
    {
        const auto [first, last] = tileRows[band / size_t(tileSide / bandRows)];
        const int32_t top = int32_t(band % size_t(tileSide / bandRows)) * bandRows;
        for (int32_t r = top; r < top + bandRows; ++r) {
            pieces.clear();
            for (size_t i = first; i < last; ++i) {
                const Item& item = (*items)[i];
                const uint8_t* mask = item.selectionTile ? item.selectionTile->pixels + r * tileSide : nullptr;
                pieces.push_back({reinterpret_cast<Pixel*>(item.tile->pixels) + r * tileSide, mask, item.x});
            }
            (*rows)(std::span<const TPositionalPiece<Pixel>>(pieces), (*items)[first].y + r);
        }
    }

    static void run(void* record)
    {
        auto* queue = static_cast<TBandQueue*>(record);
        std::vector<TPositionalPiece<Pixel>> pieces;
        const auto take = [queue] { return queue->next.fetch_add(1, std::memory_order_relaxed); };
        for (size_t band = take(); band < queue->bands() && !workCancelled(queue->cancel); band = take())
            queue->runBand(band, pieces);
    }
};

} // namespace positional

// The walk of the writers that need each pixel's position, a tile row at a time: row(pixels, mask, x, y,
// count) runs over the rows of whole tiles that the whole-layer target touches (all of them created
// first), with the selection moved onto the layer's grid when displaced (mask bytes, null for every
// pixel); on the band runner from minimumThreads filter threads on, each job taking the next tile.
template <class TileImage, class RowFn>
void runPositionalTileRows(const CFilterApplier& applier, CImageTile<TileImage>& layer, int32_t minimumThreads,
                           EShiftedSelectionFailure failure, const RowFn& row)
{
    positional::TWalkTiles<TileImage> walk;
    if (!positional::prepareWalk(applier, layer, failure, walk))
        return;
    positional::TTileQueue<TileImage, RowFn> queue;
    queue.items = std::move(walk.items);
    queue.row = &row;
    queue.cancel = applier.cancel;
    const int32_t n = filterThreadCount();
    if (n < minimumThreads) {
        positional::TTileQueue<TileImage, RowFn>::run(&queue);
        return;
    }
    const std::vector<void*> records(static_cast<size_t>(n), &queue);
    runParallel(n, &positional::TTileQueue<TileImage, RowFn>::run, records);
}

// The same with each layer row across a whole row of tiles at once, for writers whose work on a row
// costs less the longer the row: rows(pieces, y) gets the pieces of row y in the tiles of its tile
// row that the walk covers, left to right; the jobs take bands of rows.
template <class TileImage, class RowsFn>
void runPositionalWideRows(const CFilterApplier& applier, CImageTile<TileImage>& layer, int32_t minimumThreads,
                           EShiftedSelectionFailure failure, const RowsFn& rows)
{
    positional::TWalkTiles<TileImage> walk;
    if (!positional::prepareWalk(applier, layer, failure, walk))
        return;
    positional::TBandQueue<TileImage, RowsFn> queue;
    queue.items = &walk.items;
    queue.rows = &rows;
    queue.cancel = applier.cancel;
    // The items come a row of tiles after another, left to right.
    for (size_t i = 0; i < walk.items.size(); ++i)
        if (i == 0 || walk.items[i].y != walk.items[i - 1].y)
            queue.tileRows.push_back({i, i + 1});
        else
            queue.tileRows.back().second = i + 1;
    const int32_t n = filterThreadCount();
    if (n < minimumThreads) {
        positional::TBandQueue<TileImage, RowsFn>::run(&queue);
        return;
    }
    const std::vector<void*> records(static_cast<size_t>(n), &queue);
    runParallel(n, &positional::TBandQueue<TileImage, RowsFn>::run, records);
}

// The same a pixel at a time: pixel(value, x, y) on every selected pixel, each fully.
template <class TileImage, class PixelFn>
void runPositionalTiles(const CFilterApplier& applier, CImageTile<TileImage>& layer, int32_t minimumThreads,
                        EShiftedSelectionFailure failure, const PixelFn& pixel)
{
    runPositionalTileRows(applier, layer, minimumThreads, failure,
                          [&pixel](auto* pixels, const uint8_t* mask, int32_t x, int32_t y, int32_t count) {
                              for (int32_t i = 0; i < count; ++i)
                                  if (!mask || mask[i] != 0)
                                      pixel(pixels[i], x + i, y);
                          });
}

} // namespace tolv
