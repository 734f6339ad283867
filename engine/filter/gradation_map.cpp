/*
 * Recolours a layer by brightness: the gradient is turned into a lookup table once, and each
 * selected pixel's luminance then picks its new colour there. When the table can't be built, the
 * layer stays untouched.
 */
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
    forEachSelectedPixel(job, false, [&](int32_t, int32_t, uint32_t& value, uint32_t m) {
        const uint32_t mapped = job.params->table[luminanceOf(&value) * 255];
        // The two alphas multiply, so 128 over 128 gives 128 * 128 / 255 = 64.
        value = filterWeightRgb(mapped, value, m, (mapped >> 24) * (value >> 24) / 255);
    });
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
