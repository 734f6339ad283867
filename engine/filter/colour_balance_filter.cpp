/*
 * Balances the colour of each selected pixel of a 32-bit layer, tile by tile, and blends the
 * result on at the selection byte.
 */
#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_tile_jobs.h"

namespace tolv {

namespace {

void colourBalanceTile(const TFilterTileJob<TColorBalanceParam>& job)
{
    forEachSelectedPixel(job, false, [&](int32_t x, int32_t y, uint32_t& value, uint32_t m) {
        // A copy, because the tile must still hold the old pixel when the balanced one is blended
        // over it.
        uint32_t balanced = value;
        colorBalancePixel(balanced, *job.params);
        job.tile->blendPixelNormal(x, y, balanced, uint8_t(m));
    });
}

} // namespace

void CFilterApplier::colorBalance(CImageTile<CImage32>& layer, const TColorBalanceParam& param) const
{
    runFilterTiles(*this, layer, param, EFilterTileVisit::painted, colourBalanceTile);
}

} // namespace tolv
