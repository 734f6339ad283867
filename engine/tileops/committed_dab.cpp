#include "engine/tileops/committed_dab.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/base/thread_count.h"
#include "engine/geometry/rect.h"
#include "engine/geometry/row_spans.h"
#include "engine/pixel/dab_context.h"
#include "engine/pixel/radial_falloff.h"
#include "engine/tileops/dab_band_job.h"
#include "engine/tileops/round_dab.h"
#include "engine/tileops/tiled_depth_blend.h"

namespace tolv {

namespace {

// A batch's work counts the pixels of its dabs' clipped squares. A batch worth less than one dab
// of the banding radius is drawn on the calling thread: handing it out costs more than it saves.
constexpr int64_t batchBandSide = int64_t(2.0 * dabBandRadius + 2.0);
constexpr int64_t batchBandWork = batchBandSide * batchBandSide;
// The least work a band is given, so that a batch just worth spreading runs in fewer bands.
constexpr int64_t batchBandMinWork = batchBandWork / dabMaxBands;

using TFalloffTable = std::unique_ptr<int32_t, decltype(&std::free)>;

// A band's contexts borrow the falloff table of their dab, made once for all bands.
void keepBorrowedTable(void*) noexcept
{
}

// A dab of a banded batch: its clipped square and its falloff table (null without falloff).
struct TBatchDab {
    const TQueuedDab* dab = nullptr;
    TRect square;
    int32_t* falloff = nullptr;
};

// What every band of a batch reads.
struct TBatchRun {
    CImageTile<CImage8>* coverage = nullptr;
    const CImageTile<CImage8>* mask = nullptr;
    int32_t maskDx = 0;
    int32_t maskDy = 0;
    std::vector<TBatchDab> dabs;
    // The disc widths every dab reads, all worked out before the run, when the dabs share a
    // radius; null where each band works them out as it goes.
    TDabWidths* widths = nullptr;
    const TDabCommitTarget* commit = nullptr;
    const TRowSpans* spans = nullptr;
};

// One band: its rows of every dab drawn in the dabs' order, then the marked spans of the same rows
// committed while they are still in the core's cache, the pieces it may not write left over.
struct TBatchBand {
    const TBatchRun* run = nullptr;
    int32_t first = 0;
    int32_t end = 0;
    std::vector<TSpanPiece> deferred;
};

void runBatchBand(TParallelFuncParam* param)
{
    auto* band = static_cast<TBatchBand*>(param->item);
    const TBatchRun& run = *band->run;
    for (const TBatchDab& d : run.dabs) {
        const int32_t first = std::max(band->first, d.square.y);
        const int32_t end = std::min(band->end, d.square.y + d.square.h);
        if (d.square.h <= 0 || first >= end)
            continue;
        // Without a table to allocate the setup cannot fail; the table is lent afterwards.
        TDabParam8 record = d.dab->param;
        record.widths = nullptr;
        record.falloff = 0;
        TDabContext context;
        context.setup(d.dab->cx, d.dab->cy, d.dab->r, record, d.square.x, d.square.y, d.square.w, d.square.h);
        context.widths = run.widths;
        if (d.falloff)
            context.falloff = TFalloffTable(d.falloff, &keepBorrowedTable);
        drawDabRows(*run.coverage, run.mask, context, first, end, run.maskDx, run.maskDy);
    }
    const TDabCommitTarget& c = *run.commit;
    restoreBlendOwnedSpans8To32(*c.blend, *c.layer, *c.before, *run.coverage, c.ox, c.oy, *run.spans, band->first,
                                band->end, band->deferred);
}

// The dabs one after another as drawDab draws each. Those below the banding radius share one
// context, and with it the tiles their rows took for writing: nothing but these dabs writes the
// coverage until the batch is done, so a tile the last dab made the image's own still is, and the
// next dab in the same tile takes it without asking the image again.
void drawDabsInTurn(CImageTile<CImage8>& coverage, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                    const std::vector<TQueuedDab>& dabs)
{
    TDabContext context;
    for (const TQueuedDab& d : dabs) {
        if (d.r >= dabBandRadius) {
            drawDab(coverage, mask, maskDx, maskDy, d.cx, d.cy, d.r, d.param);
            continue;
        }
        TRect square;
        if (!dabRect(d.cx, d.cy, d.r, coverage, square))
            continue;
        TDabContext::TRowTile kept[2] = {context.rowTiles[0], context.rowTiles[1]};
        if (!context.setup(d.cx, d.cy, d.r, d.param, square.x, square.y, square.w, square.h))
            continue;
        context.rowTiles[0] = kept[0];
        context.rowTiles[1] = kept[1];
        drawDabRows(coverage, mask, context, square.y, square.y + square.h, maskDx, maskDy);
    }
}

// Rows top .. bottom - 1 cut into at most n bands of about equal work, a row's work being the
// width of every dab square it crosses. The bands' ends, in order.
std::vector<int32_t> batchBandEnds(const std::vector<TBatchDab>& dabs, int32_t top, int32_t bottom, int32_t n,
                                   int64_t total)
{
    std::vector<int64_t> change(size_t(bottom - top) + 1, 0);
    for (const TBatchDab& d : dabs) {
        if (d.square.h <= 0)
            continue;
        change[size_t(d.square.y - top)] += d.square.w;
        change[size_t(d.square.y + d.square.h - top)] -= d.square.w;
    }
    std::vector<int32_t> ends;
    int64_t rowWork = 0;
    int64_t done = 0;
    for (int32_t y = top; y < bottom; ++y) {
        rowWork += change[size_t(y - top)];
        done += rowWork;
        const int64_t share = total * int64_t(ends.size() + 1) / n;
        if (done >= share && int32_t(ends.size()) < n - 1)
            ends.push_back(y + 1);
    }
    if (ends.empty() || ends.back() < bottom)
        ends.push_back(bottom);
    return ends;
}

} // namespace

void drawDabsCommitted(CImageTile<CImage8>& coverage, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                       const std::vector<TQueuedDab>& dabs, const TDabCommitTarget& commit)
{
    TRowSpans* spans = dabs.empty() ? nullptr : dabs.front().param.changedRows;
    if (!spans || !isMultiThreadEnabled() || !spanCommitFuses(*commit.blend, *commit.layer, *commit.before)) {
        drawDabsInTurn(coverage, mask, maskDx, maskDy, dabs);
        return;
    }
    int64_t work = 0;
    int32_t top = std::numeric_limits<int32_t>::max();
    int32_t bottom = std::numeric_limits<int32_t>::min();
    for (const TQueuedDab& d : dabs) {
        TRect square;
        // A dab the drivers refuse draws nothing.
        if (!dabRect(d.cx, d.cy, d.r, coverage, square))
            continue;
        work += int64_t(square.w) * square.h;
        top = std::min(top, square.y);
        bottom = std::max(bottom, square.y + square.h);
    }
    // Most segments of a stroke hold one small dab or none: they take this way and allocate nothing.
    if (work < batchBandWork) {
        drawDabsInTurn(coverage, mask, maskDx, maskDy, dabs);
        return;
    }
    TBatchRun run{&coverage, mask, maskDx, maskDy, {}, nullptr, &commit, spans};
    run.dabs.reserve(dabs.size());
    for (const TQueuedDab& d : dabs) {
        TBatchDab entry{&d, {}, nullptr};
        if (dabRect(d.cx, d.cy, d.r, coverage, entry.square))
            run.dabs.push_back(entry);
    }
    // Every tile under the dabs is allocated first, so that no band allocates.
    for (const TBatchDab& d : run.dabs) {
        if (!coverage.allocateTiles(d.square)) {
            drawDabsInTurn(coverage, mask, maskDx, maskDy, dabs);
            return;
        }
    }
    std::vector<TFalloffTable> tables;
    for (TBatchDab& d : run.dabs) {
        const TDabParam8& p = d.dab->param;
        if (p.falloff == 0)
            continue;
        tables.emplace_back(makeRadialFalloff(d.dab->r, int32_t(p.opacity), p.hardness), &std::free);
        // A dab whose table cannot be had is refused, as the drivers refuse it.
        d.falloff = tables.back().get();
        if (!d.falloff)
            d.square = TRect();
    }
    // Dabs of one disc (radius and sub-sample grid) read its widths, worked out here once; the
    // first dab starts them. Others work theirs out as they go.
    const TQueuedDab& lead = *run.dabs.front().dab;
    const auto sameDisc = [&lead](const TBatchDab& d) {
        return d.dab->r == lead.r && d.dab->param.subSamples == lead.param.subSamples;
    };
    TDabWidths* widths = lead.param.widths;
    if (widths && std::all_of(run.dabs.begin(), run.dabs.end(), sameDisc)) {
        TDabParam8 record = lead.param;
        record.falloff = 0;
        const TRect& square = run.dabs.front().square;
        TDabContext start;
        start.setup(lead.cx, lead.cy, lead.r, record, square.x, square.y, square.w, square.h);
        widths->subRows.fillAll();
        widths->cornerRows.fillAll();
        run.widths = widths;
    }
    const int32_t n =
        int32_t(std::clamp<int64_t>(std::min<int64_t>(idealThreadCount(), work / batchBandMinWork), 1, dabMaxBands));
    const std::vector<int32_t> ends = batchBandEnds(run.dabs, top, bottom, n, work);
    std::vector<TBatchBand> bands(ends.size());
    std::vector<void*> items;
    int32_t first = top;
    for (size_t i = 0; i < ends.size(); ++i) {
        bands[i].run = &run;
        bands[i].first = first;
        bands[i].end = ends[i];
        first = ends[i];
        items.push_back(&bands[i]);
    }
    runParallelForEach(&runBatchBand, items, nullptr);
    // The pieces the bands left, in their order, and the dabs' rows read to the end.
    for (const TBatchBand& band : bands)
        restoreBlendSpanPieces8To32(*commit.blend, *commit.layer, *commit.before, coverage, commit.ox, commit.oy,
                                    band.deferred);
    spans->clearRows(top, bottom);
}

} // namespace tolv
