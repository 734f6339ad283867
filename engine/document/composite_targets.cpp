/*
 * Renders a document into tiled images by cutting it into bands of 128 rows that run as parallel
 * jobs. Each job composites into a band image of its own and pastes that into the 32-bit target,
 * the 8-bit target or both. Jobs reach the workers as bare pointers, so the job list has to
 * outlive the run. Animation frames take another path without these jobs: single layers are
 * rendered whole and blended.
 */
#include "engine/document/composite_targets.h"

#include "engine/document/composite_band.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/base/parallel_for_each.h"
#include "engine/pixel/paste_op.h"

namespace tolv {

namespace {

constexpr int32_t targetBandRows = 128;

// One band's work: where it goes and how.
struct TTargetBandJob {
    CMangaDocument* document = nullptr;
    const TRenderOptions* options = nullptr;
    CImageTile<CImage32>* target32 = nullptr;
    CImageTile<CImage8>* target8 = nullptr;
    // Op of the 8-bit paste: the colour match or the ink coverage.
    int32_t op8 = PASTE_INK;
    uint32_t keyColour = 0;
    int32_t band = 0;
};

void targetBandJobRun(TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batchSize = 0;
    int32_t jobId = 0;
    auto* job = static_cast<TTargetBandJob*>(param->get(slot, batchSize, jobId));
    CImage32 band;
    // When the band image cannot be sized the job ends here, and its rows of the targets stay as
    // they were.
    if (!band.resize(job->document->width, targetBandRows))
        return;
    compositeBand(*job->document, band, *job->options, job->band, 0, slot);
    const int32_t y = job->band * targetBandRows;
    if (job->target32) {
        TLayerBlend copy(slot);
        copy.op = PASTE_COPY;
        job->target32->pasteImage(copy, 0, y, band);
    }
    if (job->target8) {
        TBlendParam convert(slot);
        convert.op = job->op8;
        convert.colorKey = job->keyColour;
        convert.tolerance = job->options->tolerance;
        job->target8->pasteImage32(convert, 0, y, band);
    }
}

void targetBandsRun(std::vector<TTargetBandJob>& jobs, ProgressCallback progress)
{
    std::vector<void*> items;
    items.reserve(jobs.size());
    // The addresses are taken only once the list is complete, since growing the vector could move
    // the jobs and leave the pointers dangling.
    for (TTargetBandJob& job : jobs)
        items.push_back(&job);
    runParallelForEach(targetBandJobRun, items, progress);
}

int32_t targetBandCount(const CMangaDocument& document)
{
    // Rounds up so a partial last band counts: 300 rows give 427 / 128 = 3 bands, the last with 44
    // document rows.
    return (document.height + targetBandRows - 1) / targetBandRows;
}

} // namespace

void renderDocumentToMask8(CImageTile<CImage8>& target, CMangaDocument& document, const TRenderOptions& options,
                           uint32_t keyColour, const TRect* rows, ProgressCallback progress)
{
    std::vector<TTargetBandJob> jobs;
    for (int32_t b = 0; b < targetBandCount(document); ++b) {
        const int64_t top = int64_t(b) * targetBandRows;
        // Both tests are strict, so a band that merely touches the range is rendered too: y = 128
        // with h = 128 takes bands 0, 1 and 2. A null rows takes every band.
        if (rows && (top > int64_t(rows->y) + rows->h || top + targetBandRows < rows->y))
            continue;
        TTargetBandJob job;
        job.document = &document;
        job.options = &options;
        job.target8 = &target;
        job.op8 = PASTE_COLOR_MATCH;
        job.keyColour = keyColour;
        job.band = b;
        jobs.push_back(job);
    }
    targetBandsRun(jobs, progress);
}

void renderDocumentToTargets(CImageTile<CImage32>* target32, CImageTile<CImage8>* target8, CMangaDocument& document,
                             const TRenderOptions& options, ProgressCallback progress)
{
    if (!target32 && !target8)
        return;
    std::vector<TTargetBandJob> jobs;
    for (int32_t b = 0; b < targetBandCount(document); ++b) {
        TTargetBandJob job;
        job.document = &document;
        job.options = &options;
        job.target32 = target32;
        job.target8 = target8;
        job.band = b;
        jobs.push_back(job);
    }
    targetBandsRun(jobs, progress);
}

bool renderAnimationFrame(CImageTile<CImage32>& target, CMangaDocument& document, const std::vector<int32_t>& frames,
                          int32_t entry, int32_t backgroundIndex)
{
    if (entry < 0 || size_t(entry) >= frames.size())
        return false;
    const int32_t frameIndex = frames[size_t(entry)];
    CMangaLayer* frame = document.layers.at(frameIndex);
    if (!frame)
        return false;
    renderLayerToTiles(document, target, *frame);
    CMangaLayer* background = document.layers.at(backgroundIndex);
    // When the frame is the background itself, or no background is to be drawn, the frame alone is
    // the result.
    if (backgroundIndex == frameIndex || !document.animation.backgroundFirst || !background)
        return true;
    // The frame is set aside because the background is rendered into the same target; the copy is
    // then blended back on top. If the copy fails, the target keeps the frame alone and the call
    // still returns true.
    CImageTile<CImage32> over;
    if (!over.copyFrom(target))
        return true;
    renderLayerToTiles(document, target, *background);
    TLayerBlend normal;
    normal.op = PASTE_NORMAL_ALPHA;
    normal.opacity = 255;
    target.blendRect(normal, 0, 0, over, 0, 0, over.width(), over.height());
    return true;
}

} // namespace tolv
