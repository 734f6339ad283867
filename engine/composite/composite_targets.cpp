/*
 * Renders a whole page into tiled images, either as bands of the flattened page or as one
 * animation frame built from single layers. The two document renderers pick band numbers and fill
 * in a store, then hand both to a shared runner that composites each band and lets the store write
 * it into the targets. The animation path uses no bands: it renders a layer straight to tiles and,
 * where a background applies, blends the frame over a shared copy of it. The renderer object keeps
 * that background between calls, so its result depends on earlier calls until it is cleared.
 */
#include "engine/composite/composite_targets.h"

#include "engine/base/thread_count.h"
#include "engine/composite/composite_band.h"
#include "engine/composite/composite_band_pass.h"
#include "engine/pixel/paste_op.h"

namespace tolv {

namespace {

constexpr int32_t targetBandRows = 128;

// Where a composited band goes and how: copied into the 32-bit target, converted into the 8-bit
// one (by the colour match or the ink coverage), each only when given.
struct TTargetStore {
    // Read only when target8 is set, for the tolerance; must then be non-null and outlive the run.
    const TRenderOptions* options = nullptr;
    CImageTile<CImage32>* target32 = nullptr;
    CImageTile<CImage8>* target8 = nullptr;
    PasteOp op8 = PASTE_INK;
    uint32_t keyColour = 0;

    // Parallel jobs share one store, so it is const and keeps nothing per band: the row comes from
    // the band number alone, and band 3 lands at row 384.
    void operator()(const CImage32& band, int32_t n, int32_t slot) const
    {
        const int32_t y = n * targetBandRows;
        if (target32) {
            TLayerBlend copy(slot);
            copy.op = PASTE_COPY;
            target32->pasteImage(copy, 0, y, band);
        }
        if (target8) {
            TBlendParam convert(slot);
            convert.op = op8;
            convert.colorKey = keyColour;
            convert.tolerance = options->tolerance;
            target8->pasteImage32(convert, 0, y, band);
        }
    }
};

// The bands composited and stored: as parallel jobs with one band image per job slot, or with
// the multi-thread switch off one after another in slot 0 through one band image.
void targetBandsRun(const TLayerStack& stack, const TRenderOptions& options, const TTargetStore& store,
                    const std::vector<int32_t>& bands, ProgressCallback progress)
{
    const CBandPassStack pass(stack, options.folderId);
    // The switch is read once per run, so a run is wholly parallel or wholly serial.
    if (isMultiThreadEnabled()) {
        CCompositeBandPass<TTargetStore> bandPass(pass.stack(), options, stack.width, store);
        bandPass.run(bands, progress);
        return;
    }
    CImage32 band;
    if (!band.resize(stack.width, targetBandRows))
        return;
    const auto count = int32_t(bands.size());
    for (int32_t i = 0; i < count; ++i) {
        // The one image is reused, so each band must be stored before the next is composited over
        // it.
        compositePassBand(pass.stack(), band, options, bands[size_t(i)], 0, 0);
        store(band, bands[size_t(i)], 0);
        reportProgress(progress, i, count);
    }
}

int32_t targetBandCount(const TLayerStack& stack)
{
    // Rounds up so that a partial last band counts: 300 rows give (300 + 127) / 128 = 3 bands, the
    // last starting at row 256.
    return (stack.height + targetBandRows - 1) / targetBandRows;
}

} // namespace

void renderDocumentToMask8(CImageTile<CImage8>& target, const TLayerStack& stack, const TRenderOptions& options,
                           uint32_t keyColour, const TRect* rows, ProgressCallback progress)
{
    std::vector<int32_t> bands;
    for (int32_t b = 0; b < targetBandCount(stack); ++b) {
        // Widened to 64 bits so that the sums compared below cannot overflow.
        const int64_t top = int64_t(b) * targetBandRows;
        // With y = 300 and h = 84, bands 0 and 1 end at 128 and 256 and are skipped, band 2 is
        // kept, band 3 is kept because it starts exactly at 384, and band 4 is skipped.
        if (rows && (top > int64_t(rows->y) + rows->h || top + targetBandRows < rows->y))
            continue;
        bands.push_back(b);
    }
    TTargetStore store;
    store.options = &options;
    // target32 stays null, so the store writes just the mask.
    store.target8 = &target;
    store.op8 = PASTE_COLOR_MATCH;
    store.keyColour = keyColour;
    targetBandsRun(stack, options, store, bands, progress);
}

void renderDocumentToTargets(CImageTile<CImage32>* target32, CImageTile<CImage8>* target8, const TLayerStack& stack,
                             const TRenderOptions& options, ProgressCallback progress)
{
    if (!target32 && !target8)
        return;
    std::vector<int32_t> bands;
    for (int32_t b = 0; b < targetBandCount(stack); ++b)
        bands.push_back(b);
    TTargetStore store;
    store.options = &options;
    store.target32 = target32;
    // op8 keeps its default PASTE_INK, which makes this the ink coverage and leaves the key colour
    // at 0.
    store.target8 = target8;
    targetBandsRun(stack, options, store, bands, progress);
}

bool renderAnimationFrame(CImageTile<CImage32>& target, const TLayerStack& stack, const std::vector<int32_t>& frames,
                          int32_t entry, int32_t backgroundIndex)
{
    // A fresh renderer holds no background, so nothing carries over from one call to the next.
    CAnimationFrameRenderer renderer;
    return renderer.render(target, stack, frames, entry, backgroundIndex);
}

bool CAnimationFrameRenderer::render(CImageTile<CImage32>& target, const TLayerStack& stack,
                                     const std::vector<int32_t>& frames, int32_t entry, int32_t backgroundIndex)
{
    if (entry < 0 || size_t(entry) >= frames.size())
        return false;
    const int32_t frameIndex = frames[size_t(entry)];
    const TStackLayer* frame = stack.at(frameIndex);
    if (!frame)
        return false;
    const TStackLayer* background = stack.at(backgroundIndex);
    // The frame goes alone onto the target when it is itself the background, which would otherwise
    // be blended over itself.
    if (backgroundIndex == frameIndex || !stack.animationBackgroundFirst || !background) {
        renderLayerToTiles(stack, target, *frame);
        return true;
    }
    // The index alone is the key: changed pixels under the same index go unnoticed until clear().
    if (backgroundIndex_ != backgroundIndex) {
        renderLayerToTiles(stack, background_, *background);
        backgroundIndex_ = backgroundIndex;
    }
    // The frame over a copy of the background that shares its tiles: only the tiles the frame
    // touches are copied before it is drawn into them.
    renderLayerToTiles(stack, frame_, *frame);
    if (!target.shareFrom(background_)) {
        renderLayerToTiles(stack, target, *frame);
        return true;
    }
    TLayerBlend normal;
    normal.op = PASTE_NORMAL_ALPHA;
    normal.opacity = 255;
    target.blendRect(normal, 0, 0, frame_, 0, 0, frame_.width(), frame_.height());
    return true;
}

void CAnimationFrameRenderer::clear()
{
    // Resetting the index is what makes the next render draw the background again; emptying the
    // image without it would leave later frames over an empty one.
    background_.resize(0, 0);
    backgroundIndex_ = -1;
    frame_.resize(0, 0);
}

} // namespace tolv
