/*
 * Paints a document region at one reduction level for the screen: background, layers, colour
 * transform, checker, then selection tint. It runs whole on the calling thread or as horizontal
 * bands in parallel jobs, each band taking the same path with its own slot and row offset. The
 * floating transform's levels and the row buffers of the images read are set up before the jobs
 * start, because the jobs share those images. The band images are kept in the compositor for
 * reuse, so two parallel composites on one compositor must not overlap.
 */
#include "engine/view/manga_view_composite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/pixel/paste_op.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr int32_t viewCompositeLevels = 8;

int32_t viewCompositeFloor(double v)
{
    return int32_t(std::floor(v));
}

// The selection shown as a tint: where it is while the selection pen is the tool, else where it
// is not when the settings ask for the tint.
void viewCompositeSelectionTint(CMangaDocument& document, CImage32& destination, int32_t level, int32_t slot, int32_t x,
                                int32_t y)
{
    const CMangaSelection* selection = document.activeSelectionMask();
    const TMangaSettings* settings = document.settings;
    // A mask without content gives no tint at all, not even the one for unselected areas.
    if (!selection || !settings || !selection->mask.hasContent() || level < 0 || level >= viewCompositeLevels)
        return;
    TLayerBlend tint(slot);
    if (settings->selectionPenMode) {
        tint.op = PASTE_NORMAL;
        tint.color = settings->selectionPenColor;
        tint.opacity = settings->selectionPenOpacity;
    } else if (settings->selectionDisplay == 2 || settings->selectionDisplay == 3) {
        tint.op = PASTE_FILL_UNCOVERED;
        tint.color = settings->selectionHighlightColor;
        tint.opacity = settings->selectionHighlightOpacity;
    } else {
        return;
    }
    if (CImageTile<CImage8>* coverage = selection->pyramid.levelAt(level))
        tint.blendImage8(destination, x, y, *coverage);
}

// Rows are allocated only when there are fewer than parallelBatchSize, so repeating this before
// each composite costs little. Null images are skipped.
template <class Image>
void viewCompositeGiveSlots(Image* image)
{
    if (image && image->scratchRowCount() < parallelBatchSize)
        image->allocScratchRows(parallelBatchSize);
}

template <class Pyramid>
void viewCompositeGiveLevelSlots(const Pyramid& pyramid, int32_t level)
{
    viewCompositeGiveSlots(pyramid.base());
    viewCompositeGiveSlots(pyramid.levelAt(level));
}

// Runs before the jobs, since allocating rows in an image that several jobs read would be a race.
// A tiled image newly read by the composite has to be added here too, or the jobs draw nothing
// from it.
void viewCompositePrepareSlots(CMangaView& view, CMangaDocument& document, int32_t level)
{
    if (level < 0 || level >= viewCompositeLevels)
        return;
    for (int32_t i = 0; i < document.layers.count(); ++i) {
        CMangaLayer* layer = document.layers.at(i);
        if (!layer)
            continue;
        viewCompositeGiveSlots(layer->getLevel32(0));
        viewCompositeGiveSlots(layer->getLevel32(level));
        viewCompositeGiveLevelSlots(layer->pyramid8, level);
        viewCompositeGiveLevelSlots(layer->pyramid1, level);
        viewCompositeGiveLevelSlots(layer->materials.pyramid, level);
    }
    if (CMangaSelection* selection = document.activeSelectionMask())
        viewCompositeGiveLevelSlots(selection->pyramid, level);
    viewCompositeGiveLevelSlots(document.animation.prevPyramid, level);
    viewCompositeGiveLevelSlots(document.animation.nextPyramid, level);
    viewCompositeGiveLevelSlots(document.compositePyramid, level);
    CMangaTransform& floating = view.floatingTransform;
    viewCompositeGiveLevelSlots(floating.pyramid32, level);
    viewCompositeGiveLevelSlots(floating.pyramid8, level);
    viewCompositeGiveLevelSlots(floating.pyramid1, level);
    viewCompositeGiveSlots(&view.preview.image32);
    viewCompositeGiveSlots(&view.preview.image8);
    viewCompositeGiveSlots(&view.preview.image1);
}

// The records hold plain pointers and sit in an array on compositeParallel's stack, so they have
// to outlive the jobs.
struct TViewCompositeBand {
    CMangaViewComposite* compositor;
    CImage32* band;
    TRect region;
    int32_t level;
    double scale;
    bool noVectors;
    int32_t yOffset;
    // The band's rows go to (x, y) of destination, at most rows of them.
    CImage32* destination;
    int32_t x;
    int32_t y;
    int32_t rows;
};

void viewCompositeBandJob(TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batch = 0;
    int32_t job = 0;
    auto* b = static_cast<TViewCompositeBand*>(param->get(slot, batch, job));
    b->compositor->composite(*b->band, b->region, b->level, b->scale, b->noVectors, slot, b->yOffset);
    // The last band image can be taller than its share of the destination, so the copy stops at
    // rows. Jobs write disjoint rows and need no lock.
    b->destination->copyRect(b->x, b->y, *b->band, 0, 0, b->band->width, std::min(b->rows, b->band->height));
}

} // namespace

void CMangaViewComposite::composite(CImage32& destination, const TRect& region, int32_t level, double scale,
                                    bool noVectors, int32_t slot, int32_t yOffset)
{
    CMangaDocument* document = view ? view->document : nullptr;
    if (!document)
        return;
    // Band jobs (a slot of their own) run after prepareJobSlots, which builds what they read.
    if (slot < 0)
        view->floatingTransform.prepareLevels();
    // On a transparent page the fill is 0, which keeps the layers' alpha for flattenOnChecker to
    // use at the end.
    const bool transparent = document->checkerBG != 0;
    destination.fill(transparent ? 0u : document->background.value());
    // Where the document's origin falls in the destination: region.x 100 at scale 0.5 gives -50.
    // Checker and tint are placed from it, so they stay fixed to the page and continue across
    // bands.
    const int32_t ox = viewCompositeFloor(-region.x * scale);
    const int32_t oy = yOffset + viewCompositeFloor(-region.y * scale);

    // The document's tiled composite is not read here: its levels are reductions of the flattened
    // page, not composites of the layers' levels, so the view keeps its own (CViewLevelCache).
    // The output is opaque from the start on an opaque background: every layer drawn straight onto
    // it may then take the blends for an opaque canvas.
    const bool opaque = !transparent && (document->background.value() >> 24) == 0xffu && opaqueOutputBlends;
    compositeLayersForView(*this, destination, region, level, scale, noVectors, slot, yOffset, opaque);
    // Bands render on worker threads: only the transforms invalidate built are used.
    document->getColorManagement().applyBuiltToImageRect(destination,
                                                         TRect(0, 0, destination.width, destination.height));

    const TMangaSettings* settings = document->settings;
    if (transparent && settings)
        destination.flattenOnChecker(settings->checkerColor1, settings->checkerColor2, settings->checkerCellSize, ox,
                                     oy);
    if (view->floatingTransform.isActive())
        return;
    viewCompositeSelectionTint(*document, destination, level, slot, ox, oy);
}

void CMangaViewComposite::prepareJobSlots(int32_t level)
{
    if (!view || !view->document)
        return;
    // Levels come first: the slot pass skips null images, so a level built after it would have no
    // row buffers.
    view->floatingTransform.prepareLevels();
    viewCompositePrepareSlots(*view, *view->document, level);
}

void CMangaViewComposite::compositeParallel(CImage32& destination, const TRect& region, int32_t level, double scale,
                                            bool noVectors)
{
    compositeParallel(destination, TRect(0, 0, destination.width, destination.height), region, level, scale, noVectors);
}

void CMangaViewComposite::compositeParallel(CImage32& destination, const TRect& at, const TRect& region, int32_t level,
                                            double scale, bool noVectors, const TViewReadArea& needed)
{
    if (at.w <= 0 || at.h <= 0 || !view || !view->document)
        return;
    prepareJobSlots(level);
    // Rounded up so that bandCount strips cover the height: 1000 rows give strips of 42, the last
    // starting at 966 with 34 rows left. With 30 rows the strips are 2 high and the loop ends
    // after 15.
    const int32_t stripHeight = (at.h + bandCount - 1) / bandCount;
    // Columns move the region by whole level pixels, which every step of a composite follows.
    const auto columnStep = int32_t(std::lround(1.0 / scale));
    TViewCompositeBand bands[bandCount];
    std::vector<void*> items;
    for (int32_t k = 0; k < bandCount && k * stripHeight < at.h; ++k) {
        const int32_t top = at.y + k * stripHeight;
        const int32_t rows = std::min(stripHeight, at.h - k * stripHeight);
        int32_t first = at.x;
        int32_t end = at.x + at.w;
        if (!needed.all) {
            int32_t from = 0;
            int32_t to = 0;
            if (!needed.columns(top, top + rows, from, to))
                continue;
            // A range wholly outside at comes out empty here, and the band is skipped.
            first = std::clamp(from, at.x, at.x + at.w);
            end = std::clamp(to, first, at.x + at.w);
            if (end <= first)
                continue;
        }
        // Band images keep the full strip height even for a short last strip, so an unchanged view
        // size needs no new allocation.
        if (bandImages[k].width != end - first || bandImages[k].height != stripHeight)
            bandImages[k].resize(end - first, stripHeight);
        // Ten skipped columns at scale 0.25 shift part.x by 40 document pixels. Rows move through
        // the offset -k * stripHeight instead, which composite adds after rounding region.y, so
        // all bands round alike.
        TRect part = region;
        part.x += (first - at.x) * columnStep;
        part.w = (end - first) * columnStep;
        bands[k] = {this,         &bandImages[k], part, level, scale, noVectors, -k * stripHeight,
                    &destination, first,          top,  rows};
        items.push_back(&bands[k]);
    }
    runParallelForEach(viewCompositeBandJob, items, nullptr);
}

void CMangaViewComposite::compositeOverlayImages(CImage32& destination, const TRect& region, int32_t level,
                                                 double scale)
{
    CMangaDocument* document = view ? view->document : nullptr;
    if (!document || level < 0 || level >= viewCompositeLevels)
        return;
    TLayerBlend blend;
    blend.op = PASTE_NORMAL_ALPHA;
    // Later overlays cover earlier ones. One at x 50 in a region starting at 10 lands on column 20
    // at scale 0.5.
    for (int32_t i = 0; i < document->overlays.size(); ++i) {
        CMangaOverlayImage* overlay = document->overlays.at(i);
        CImageTile<CImage32>* image = overlay ? overlay->levels.levelAt(level) : nullptr;
        if (image)
            blend.blendImage(destination, viewCompositeFloor((overlay->x - region.x) * scale),
                             viewCompositeFloor((overlay->y - region.y) * scale), *image);
    }
}

} // namespace tolv
