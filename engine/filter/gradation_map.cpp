#include "engine/colour/gradient.h"
#include "engine/colour/gradient_table.h"
#include "engine/filter/colour_filter_pixels.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_tile_jobs.h"
#include "engine/pixel/pixel_value.h"

namespace tolv {

namespace {

void gradationMapTile(const TFilterTileJob<TGradientTable>& job)
{
    for (int32_t i = 0; i < 128; ++i)
        for (int32_t j = 0; j < 128; ++j) {
            const uint32_t m = job.applier->selectionByte(job.originX + j, job.originY + i);
            uint32_t* pixel = job.tile->pixelPtr(j, i);
            const uint32_t alpha = *pixel >> 24;
            if (m == 0 || alpha == 0)
                continue;
            const uint32_t mapped = job.params->table[luminanceOf(pixel) * 255];
            *pixel = filterWeightRgb(mapped, *pixel, m, (mapped >> 24) * alpha / 255);
        }
}

} // namespace

void CFilterApplier::gradationMap(CImageTile<CImage32>& layer, TGradient& gradient, uint32_t foreground,
                                  uint32_t background) const
{
    TGradientTable table;
    if (!gradient.buildTable(table, foreground, background))
        return;
    runFilterTiles(*this, layer, table, EFilterTileVisit::painted, gradationMapTile);
}

} // namespace tolv
