#pragma once

#include "engine/base/parallel_runner.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_target_rect.h"
#include "engine/filter/pixel_op_walk.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace tolv {

// What a writer does when a displaced selection cannot be moved onto the layer's grid.
enum class EShiftedSelectionFailure { stop, ignoreSelection };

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

// Every pixel of the tile, or with a mask tile those whose byte is not 0, each fully.
template <class TileImage, class PixelFn>
void runItem(const TPixelOpTileItem<TileImage>& item, const PixelFn& pixel)
{
    auto* pixels = reinterpret_cast<typename CImageTile<TileImage>::Pixel*>(item.tile->pixels);
    const uint8_t* mask = item.selectionTile ? item.selectionTile->pixels : nullptr;
    for (int32_t y = 0; y < tileSide; ++y)
        for (int32_t x = 0; x < tileSide; ++x) {
            const int32_t j = y * tileSide + x;
            if (!mask || mask[j] != 0)
                pixel(pixels[j], item.x + x, item.y + y);
        }
}

template <class TileImage, class PixelFn>
struct TJob {
    std::vector<TPixelOpTileItem<TileImage>> items;
    const PixelFn* pixel = nullptr;

    static void run(void* record)
    {
        const auto* job = static_cast<const TJob*>(record);
        for (const auto& item : job->items)
            runItem(item, *job->pixel);
    }
};

} // namespace positional

// The walk of the writers that need each pixel's position: pixel(value, x, y) runs over whole tiles that
// the whole-layer target touches (all of them created first), through the selection moved onto the
// layer's grid when displaced, selected pixels fully; on the band runner from minimumThreads filter
// threads on, tiles dealt in turn.
template <class TileImage, class PixelFn>
void runPositionalTiles(const CFilterApplier& applier, CImageTile<TileImage>& layer, int32_t minimumThreads,
                        EShiftedSelectionFailure failure, const PixelFn& pixel)
{
    TRect target;
    if constexpr (std::is_same_v<TileImage, CImage32>)
        target = filterTargetRect(applier, layer, true);
    else
        target = filterTargetRect8(applier, layer, true);
    if (target.isNull())
        return;
    layer.allocateTiles(target);
    CImageTile<CImage8>* mask = applier.selection;
    std::unique_ptr<CImageTile<CImage8>> shifted;
    if (mask && (applier.offsetX != 0 || applier.offsetY != 0)) {
        shifted = std::make_unique<CImageTile<CImage8>>();
        if (shifted->resize(layer.width(), layer.height())) {
            shifted->copyRect(target.x, target.y, *mask, target.x + applier.offsetX, target.y + applier.offsetY,
                              target.w, target.h);
            mask = shifted.get();
        } else if (failure == EShiftedSelectionFailure::stop) {
            return;
        } else {
            mask = nullptr;
        }
    }
    const int32_t n = filterThreadCount();
    if (n < minimumThreads) {
        for (const auto& item : positional::collectItems(layer, target, mask))
            positional::runItem(item, pixel);
        return;
    }
    std::vector<positional::TJob<TileImage, PixelFn>> jobs(static_cast<size_t>(n));
    int32_t next = 0;
    for (const auto& item : positional::collectItems(layer, target, mask)) {
        jobs[size_t(next)].items.push_back(item);
        next = (next + 1) % n;
    }
    std::vector<void*> records;
    for (auto& job : jobs) {
        job.pixel = &pixel;
        records.push_back(&job);
    }
    runParallel(n, &positional::TJob<TileImage, PixelFn>::run, records);
}

} // namespace tolv
