#include "engine/tileops/committed_dab.h"

#include <array>
#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/base/thread_count.h"
#include "engine/geometry/row_spans.h"
#include "engine/pixel/dab_params.h"
#include "engine/tileops/dab_band_job.h"
#include "engine/tileops/round_dab.h"
#include "engine/tileops/tiled_depth_blend.h"

namespace tolv {

namespace {

// One band of a committed dab: its rows of coverage drawn, then the marked spans of the same rows
// committed while they are still in the core's cache, the pieces it may not write left over.
struct TDabCommitBand {
    TDabBandJob* band = nullptr;
    const TDabCommitTarget* commit = nullptr;
    const CImageTile<CImage8>* coverage = nullptr;
    const TRowSpans* spans = nullptr;
    std::vector<TSpanPiece> deferred;
};

void runDabCommitBand(TParallelFuncParam* param)
{
    auto* job = static_cast<TDabCommitBand*>(param->item);
    drawDabBand(*job->band);
    const TDabCommitTarget& c = *job->commit;
    restoreBlendOwnedSpans8To32(*c.blend, *c.layer, *c.before, *job->coverage, c.ox, c.oy, *job->spans,
                                job->band->first, job->band->end, job->deferred);
}

} // namespace

bool drawDabCommitted(CImageTile<CImage8>& coverage, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                      double cx, double cy, double r, const TDabParam8& param, const TDabCommitTarget& commit)
{
    if (!(r >= dabBandRadius) || !isMultiThreadEnabled() || !param.changedRows
        || !spanCommitFuses(*commit.blend, *commit.layer, *commit.before))
        return drawDab(coverage, mask, maskDx, maskDy, cx, cy, r, param);
    TDabBands bands;
    switch (setupDabBands(coverage, mask, maskDx, maskDy, cx, cy, r, param, 0, bands)) {
    case TDabBandSetup::refused:
        return false;
    case TDabBandSetup::serial:
        return drawRoundDab(coverage, mask, maskDx, maskDy, cx, cy, r, param);
    case TDabBandSetup::ready:
        break;
    }
    TRowSpans& spans = *param.changedRows;
    std::array<TDabCommitBand, dabMaxBands> jobs;
    std::vector<void*> items;
    for (int32_t i = 0; i < bands.count; ++i) {
        TDabCommitBand& job = jobs[size_t(i)];
        job.band = &bands.jobs[size_t(i)];
        job.commit = &commit;
        job.coverage = &coverage;
        job.spans = &spans;
        items.push_back(&job);
    }
    runParallelForEach(&runDabCommitBand, items, nullptr);
    // The pieces the bands left, in their order, and the dab's rows read to the end.
    for (int32_t i = 0; i < bands.count; ++i)
        restoreBlendSpanPieces8To32(*commit.blend, *commit.layer, *commit.before, coverage, commit.ox, commit.oy,
                                    jobs[size_t(i)].deferred);
    spans.clearRows(bands.square.y, bands.square.y + bands.square.h);
    return true;
}

} // namespace tolv
