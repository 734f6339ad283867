#pragma once

#include "engine/base/parallel_for_each.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_target_rect.h"

#include <vector>

namespace tolv {

// One tile of a tile-parallel filter: the tile, its origin in layer pixels, the run's applier (selection
// and offset) and the filter's parameters. A job writes only its own tile.
template <class Params>
struct TFilterTileJob {
    CImage32* tile = nullptr;
    int32_t originX = 0;
    int32_t originY = 0;
    const CFilterApplier* applier = nullptr;
    const Params* params = nullptr;
    void (*run)(const TFilterTileJob&) = nullptr;
};

// Calls pixel(x, y, value, m) for every pixel of the job's tile the selection reaches (byte m above 0),
// skipping transparent ones unless the filter rewrites them too.
template <class Params, class PixelFn>
void forEachSelectedPixel(const TFilterTileJob<Params>& job, bool transparentToo, PixelFn&& pixel)
{
    for (int32_t y = 0; y < tileSide; ++y)
        for (int32_t x = 0; x < tileSide; ++x) {
            const uint32_t m = job.applier->selectionByte(job.originX + x, job.originY + y);
            uint32_t& value = *job.tile->pixelPtr(x, y);
            if (m != 0 && (transparentToo || (value >> 24) != 0))
                pixel(x, y, value, m);
        }
}

// Which tiles of the span a filter visits: present ones and absent ones of a non-zero fill (created
// first), or, for the filters that rewrite whole tiles, every slot once any tile is present.
enum class EFilterTileVisit { painted, everySlot };

// Collects the tiles of the applier's span on the calling thread, then runs pixelJob over them on the
// worker jobs, batch by batch, with the applier's progress.
template <class Params>
void runFilterTiles(const CFilterApplier& applier, CImageTile<CImage32>& layer, const Params& params,
                    EFilterTileVisit visit, void (*pixelJob)(const TFilterTileJob<Params>&))
{
    if (visit == EFilterTileVisit::everySlot && !layer.hasTiles())
        return;
    const TRect span = tileSpan(applier.workArea(layer.width(), layer.height()));
    std::vector<TFilterTileJob<Params>> jobs;
    for (int32_t row = span.y; row < span.y + span.h; ++row)
        for (int32_t col = span.x; col < span.x + span.w; ++col) {
            if (!layer.containsTile(col, row))
                continue;
            uint32_t fill = 0;
            CImage32* tile = layer.ownTileAndFill(col, row, fill);
            if (!tile && (fill != 0 || visit == EFilterTileVisit::everySlot))
                tile = layer.tileForWrite(col, row);
            if (tile)
                jobs.push_back({tile, col * 128, row * 128, &applier, &params, pixelJob});
        }
    std::vector<void*> items;
    items.reserve(jobs.size());
    for (TFilterTileJob<Params>& job : jobs)
        items.push_back(&job);
    // A run the applier's flag stops leaves the tiles no job has started.
    runParallelForEach(
        [](TParallelFuncParam* param) {
            const auto* job = static_cast<const TFilterTileJob<Params>*>(param->item);
            if (!workCancelled(job->applier->cancel))
                job->run(*job);
        },
        items, applier.progress);
}

} // namespace tolv
