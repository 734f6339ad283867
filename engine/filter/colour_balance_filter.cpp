#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_tile_jobs.h"

namespace tolv {

namespace {

void colourBalanceTile(const TFilterTileJob<TColorBalanceParam>& job)
{
    for (int32_t i = 0; i < 128; ++i)
        for (int32_t j = 0; j < 128; ++j) {
            const uint8_t m = job.applier->selectionByte(job.originX + j, job.originY + i);
            uint32_t* pixel = job.tile->pixelPtr(j, i);
            if (m == 0 || (*pixel >> 24) == 0)
                continue;
            uint32_t balanced = *pixel;
            colorBalancePixel(balanced, *job.params);
            job.tile->blendPixelNormal(j, i, balanced, m);
        }
}

} // namespace

void CFilterApplier::colorBalance(CImageTile<CImage32>& layer, const TColorBalanceParam& param) const
{
    runFilterTiles(*this, layer, param, EFilterTileVisit::painted, colourBalanceTile);
}

} // namespace tolv
