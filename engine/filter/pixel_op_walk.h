#pragma once

#include "engine/base/parallel_runner.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_target_rect.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tolv {

// The walks that run a per-pixel operator over a tiled layer of 8 or 32 bits. An operator is
// called as op(pixel, m) with the pixel's selection byte m (255 without a selection); it reads
// only its own captured parameters, so jobs may share it. An operator run over tiles that were
// not created first must leave a pixel of all zero bytes as it is.

// One tile of work: the layer tile, the selection tile at the same grid position or none (then
// the selection slot's fill stands for every byte), the tile's origin in layer pixels.
template <class TileImage>
struct TPixelOpTileItem {
    TileImage* tile = nullptr;
    const CImage8* selectionTile = nullptr;
    int32_t x = 0;
    int32_t y = 0;
};

// What the tile walk does where the selection's slot holds no tile: stand its fill for every byte
// (a fill of 0 skipping the tile), or skip the layer tile whatever the fill.
enum class EAbsentSelectionTile { useFill, skip };

namespace pixelop {

template <class TileImage>
using PixelOf = typename CImageTile<TileImage>::Pixel;

// The items of the tiles a rectangle touches, in rows from the left: present layer tiles, absent
// ones of a non-zero fill created here; with a selection, only where its slot holds a tile or a
// fill other than 0 and lies in its grid.
template <class TileImage>
std::vector<TPixelOpTileItem<TileImage>> collectItems(CImageTile<TileImage>& layer, const TRect& rect,
                                                      CImageTile<CImage8>* selection, EAbsentSelectionTile absent)
{
    std::vector<TPixelOpTileItem<TileImage>> items;
    const TRect tiles = tileRangeOfRect(rect);
    for (int32_t row = tiles.y; row < tiles.y + tiles.h; ++row)
        for (int32_t col = tiles.x; col < tiles.x + tiles.w; ++col) {
            if (!layer.containsTile(col, row))
                continue;
            PixelOf<TileImage> fill = 0;
            TileImage* tile = layer.ownTileAndFill(col, row, fill);
            if (!tile && fill == 0)
                continue;
            const CImage8* selectionTile = nullptr;
            if (selection) {
                if (!selection->containsTile(col, row))
                    continue;
                uint8_t selectionFill = 0;
                selectionTile = selection->tileAndFill(col, row, selectionFill);
                if (!selectionTile && (selectionFill == 0 || absent == EAbsentSelectionTile::skip))
                    continue;
            }
            if (!tile && !(tile = layer.tileForWrite(col, row)))
                continue;
            items.push_back({tile, selectionTile, col * tileSide, row * tileSide});
        }
    return items;
}

// Every pixel of the item's tile, pixel j with mask byte j.
template <class TileImage, class Op>
void runItem(const TPixelOpTileItem<TileImage>& item, const CImageTile<CImage8>* selection, const Op& op)
{
    auto* pixels = reinterpret_cast<PixelOf<TileImage>*>(item.tile->pixels);
    constexpr int32_t count = tileSide * tileSide;
    if (item.selectionTile) {
        const uint8_t* mask = item.selectionTile->pixels;
        for (int32_t j = 0; j < count; ++j)
            op(pixels[j], uint32_t(mask[j]));
        return;
    }
    uint8_t fill = 255;
    if (selection)
        selection->tileAndFill(item.x / tileSide, item.y / tileSide, fill);
    for (int32_t j = 0; j < count; ++j)
        op(pixels[j], uint32_t(fill));
}

template <class TileImage, class Op>
struct TTileJob {
    std::vector<TPixelOpTileItem<TileImage>> items;
    const CImageTile<CImage8>* selection = nullptr;
    const Op* op = nullptr;
    CWorkCancel* cancel = nullptr;
};

template <class TileImage, class Op>
void tileJob(void* record)
{
    const auto* job = static_cast<const TTileJob<TileImage, Op>*>(record);
    for (const TPixelOpTileItem<TileImage>& item : job->items) {
        if (workCancelled(job->cancel))
            return;
        runItem(item, job->selection, *job->op);
    }
}

// One band of rows with its own row buffers, made on the calling thread.
template <class TileImage, class Op>
struct TBand {
    CImageTile<TileImage>* layer = nullptr;
    TRect band;
    CImageTile<CImage8>* selection = nullptr;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    const Op* op = nullptr;
    CWorkCancel* cancel = nullptr;
    std::vector<PixelOf<TileImage>> layerRow;
    std::vector<uint8_t> selectionRow;
};

template <class TileImage, class Op>
void runBand(TBand<TileImage, Op>& b)
{
    const TRect& r = b.band;
    if (b.layerRow.empty() || b.selectionRow.empty())
        return;
    for (int32_t y = r.y; y < r.y + r.h && !workCancelled(b.cancel); ++y) {
        const int64_t sy = int64_t(y) + b.offsetY;
        if (sy < 0 || sy >= b.selection->height())
            continue;
        const int64_t sx = int64_t(r.x) + b.offsetX;
        if (!b.selection->readRow(b.selectionRow.data(), int32_t(sx), int32_t(sy), r.w)
            || !b.layer->readRow(b.layerRow.data(), r.x, y, r.w))
            continue;
        for (int32_t k = 0; k < r.w; ++k) {
            const int64_t column = sx + k;
            const uint32_t m = column >= 0 && column < b.selection->width() ? b.selectionRow[size_t(column)] : 0;
            (*b.op)(b.layerRow[size_t(r.x + k)], m);
        }
        b.layer->writeRow(b.layerRow.data(), r.x, y, r.w);
    }
}

template <class TileImage, class Op>
void bandJob(void* record)
{
    runBand(*static_cast<TBand<TileImage, Op>*>(record));
}

} // namespace pixelop

// The tile walk: whole tiles of the rectangle's tile range (pixels outside the rectangle and
// beyond the layer's edges included), each beside the selection tile at the same grid position. The
// walks stop at the next tile or row once the cancel flag is raised.
template <class TileImage, class Op>
void applyPixelOpTiles(CImageTile<TileImage>& layer, const TRect& rect, const Op& op, CImageTile<CImage8>* selection,
                       EAbsentSelectionTile absent = EAbsentSelectionTile::useFill, CWorkCancel* cancel = nullptr)
{
    for (const auto& item : pixelop::collectItems(layer, rect, selection, absent)) {
        if (workCancelled(cancel))
            return;
        pixelop::runItem(item, selection, op);
    }
}

// The same dealt in turn to n jobs on the band runner.
template <class TileImage, class Op>
void runPixelOpTileJobs(CImageTile<TileImage>& layer, const TRect& rect, const Op& op, CImageTile<CImage8>* selection,
                        int32_t n, EAbsentSelectionTile absent = EAbsentSelectionTile::useFill,
                        CWorkCancel* cancel = nullptr)
{
    n = std::clamp(n, 1, 12);
    std::vector<pixelop::TTileJob<TileImage, Op>> jobs(static_cast<size_t>(n));
    int32_t next = 0;
    for (const auto& item : pixelop::collectItems(layer, rect, selection, absent)) {
        jobs[size_t(next)].items.push_back(item);
        next = (next + 1) % n;
    }
    std::vector<void*> records;
    for (auto& job : jobs) {
        job.selection = selection;
        job.op = &op;
        job.cancel = cancel;
        records.push_back(&job);
    }
    runParallel(n, &pixelop::tileJob<TileImage, Op>, records);
}

// The row walk for a layer displaced against its selection: the rectangle's rows in n bands
// (rows / n each, the first rows mod n bands one more), each layer row beside the selection row it
// lies over. Every tile the rows write must exist before (the dispatch creates them).
template <class TileImage, class Op>
void runPixelOpBands(CImageTile<TileImage>& layer, const TRect& rect, const Op& op, CImageTile<CImage8>* selection,
                     int32_t offsetX, int32_t offsetY, int32_t n, CWorkCancel* cancel = nullptr)
{
    if (!selection || rect.w <= 0 || rect.h <= 0)
        return;
    n = std::clamp(n, 1, 12);
    std::vector<pixelop::TBand<TileImage, Op>> bands(static_cast<size_t>(n));
    std::vector<void*> records;
    int32_t first = rect.y;
    const size_t layerWidth = size_t(layer.tilesX()) * tileSide;
    const size_t selectionWidth = size_t(selection->tilesX()) * tileSide;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t rows = rect.h / n + (i < rect.h % n ? 1 : 0);
        auto& band = bands[size_t(i)];
        band.layer = &layer;
        band.band = TRect(rect.x, first, rect.w, rows);
        band.selection = selection;
        band.offsetX = offsetX;
        band.offsetY = offsetY;
        band.op = &op;
        band.cancel = cancel;
        if (rows > 0) {
            band.layerRow.assign(layerWidth, 0);
            band.selectionRow.assign(selectionWidth, 0);
        }
        records.push_back(&band);
        first += rows;
    }
    if (n == 1)
        pixelop::runBand(bands[0]);
    else
        runParallel(n, &pixelop::bandJob<TileImage, Op>, records);
}

// Runs op over the layer's target rectangle (its content bounds, or its whole size with
// wholeLayer, which also creates the absent tiles under it first), cut to the applier's rectangle
// and selection. A layer whose grid lines up with the selection's (no selection, or offset (0, 0))
// goes by whole tiles, a displaced one row by row; on the band runner when the filter thread count
// reaches threshold. prepareSelection makes the selection's absent tiles present for the walk and
// folds them back afterwards.
template <class TileImage, class Op>
void applyPixelOp(const CFilterApplier& applier, CImageTile<TileImage>& layer, const Op& op, bool wholeLayer,
                  bool prepareSelection, int32_t threshold, EAbsentSelectionTile absent = EAbsentSelectionTile::useFill)
{
    TRect rect;
    if constexpr (std::is_same_v<TileImage, CImage32>)
        rect = filterTargetRect(applier, layer, wholeLayer);
    else
        rect = filterTargetRect8(applier, layer, wholeLayer);
    if (rect.isNull())
        return;
    CImageTile<CImage8>* selection = applier.selection;
    // Both the created tiles and the spans the row walk writes back, which reach one pixel further.
    const TRect written(rect.x, rect.y, rect.w + 1, rect.h);
    if (wholeLayer)
        layer.allocateTiles(written);
    const bool prepare = prepareSelection && selection;
    if (prepare)
        selection->allocateTiles(TRect(0, 0, selection->width(), selection->height()));
    const int32_t n = filterThreadCount();
    if (selection && (applier.offsetX != 0 || applier.offsetY != 0)) {
        if (n >= threshold && !wholeLayer)
            layer.allocateTiles(written);
        runPixelOpBands(layer, rect, op, selection, applier.offsetX, applier.offsetY, n < threshold ? 1 : n,
                        applier.cancel);
    } else if (n < threshold) {
        applyPixelOpTiles(layer, rect, op, selection, absent, applier.cancel);
    } else {
        runPixelOpTileJobs(layer, rect, op, selection, n, absent, applier.cancel);
    }
    if (prepare)
        selection->collapseUniformTiles();
}

} // namespace tolv
