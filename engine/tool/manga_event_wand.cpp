/*
 * Turns a click into a region mask and merges it into the active selection. The region comes from
 * one of four searches, chosen by the paint state's reference and leak-check options and the
 * layer's kind, over the canvas or the active layer. It is then grown or shrunk, optionally
 * smoothed, moved from layer to canvas coordinates by dx and dy and blended into the selection,
 * whose earlier state is pushed for undo first. View notification and the outline rebuild come
 * last, after the mask is finished.
 */
#include <string>

#include "engine/base/begin_wait_cursor.h"
#include "engine/base/edit_busy.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/mask/flood_fill.h"
#include "engine/mask/mask_antialias.h"
#include "engine/mask/mask_grow_shrink.h"
#include "engine/paint/redud_state.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/selection/manga_selection.h"
#include "engine/tileops/tiled_depth_blend.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// The region on the active layer, in layer coordinates: its own image (a 32-bit one with its
// placed materials over a copy), a vector layer's rendering; false when nothing was found.
bool wandLayerRegion(CMangaLayer& layer, const CMangaDocument& document, CImageTile<CImage8>& mask, int32_t x,
                     int32_t y, int32_t tolerance, ProgressCallback progress)
{
    switch (layer.kind) {
    case CMangaLayer::kind32: {
        if (!mask.resize(layer.image32.width(), layer.image32.height()))
            return false;
        // Without materials the layer image is searched directly, which saves the copy.
        if (!layer.materials.hasMaterials())
            return floodFill(layer.image32, mask, x, y, 255, tolerance, nullptr);
        CImageTile<CImage32> copy;
        // Materials are blended into a copy because the search must see them while the layer's own
        // pixels stay unchanged.
        if (!copy.copyFrom(layer.image32))
            return false;
        TLayerBlend blend;
        blend.op = PASTE_NORMAL_ALPHA;
        blend.opacity = 255;
        blendTileImage32(blend, copy, 0, 0, layer.materials.image);
        return floodFill(copy, mask, x, y, 255, tolerance, nullptr);
    }
    case CMangaLayer::kind8:
        return mask.resize(layer.image8.width(), layer.image8.height())
            && floodFill(layer.image8, mask, x, y, 255, tolerance, nullptr);
    case CMangaLayer::kind1:
        return mask.resize(layer.image1.width(), layer.image1.height())
            && floodFill(layer.image1, mask, x, y, 255, tolerance, nullptr);
    case CMangaLayer::kindVector: {
        CImageTile<CImage32> rendering;
        // A vector layer is drawn at document size, so mask and click are in canvas coordinates
        // and the caller uses no offset.
        if (!rendering.resize(document.width, document.height) || !mask.resize(document.width, document.height))
            return false;
        layer.renderVectorLayer(rendering, progress);
        return floodFill(rendering, mask, x, y, 255, tolerance, nullptr);
    }
    default:
        return false;
    }
}

} // namespace

// The magic wand: the region around the canvas point
// matching it on the canvas (the selection marked in) or on the active layer, grown or
// shrunk by extend and softened by the paint state's wand options, replaces (mode 0), adds
// to (1) or is taken from (2) the selection: "Select (Auto)", "Select (+Auto)",
// "Select (-Auto)". A click that finds nothing records nothing.
void CMangaEventSelection::selectAuto(int32_t x, int32_t y, int32_t mode, int32_t extend, ProgressCallback progress)
{
    CEditBusyScope busy;
    if (!busy.held())
        return;
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    CMangaSelection* selection = document ? document->activeSelectionMask() : nullptr;
    if (!layer || !selection || !state_.undo || !state_.redudState)
        return;
    // No return lies between here and endWaitCursor, which keeps the two paired; a new early exit
    // would have to restore the cursor.
    beginWaitCursor();
    const int32_t tolerance = int32_t(state_.redudState->wandTolerance);
    const bool leakCheck = leakCheckLevel(state_.redudState->wandGapLevel) > 0;
    CImageTile<CImage8> mask;
    int32_t dx = 0;
    int32_t dy = 0;
    bool found = false;
    if (state_.redudState->wandReference == 0 && leakCheck) {
        // True only when the selection has content and the click lies outside it; with an empty
        // selection or a click inside, the leak check is told not to mark the selection in.
        const bool outside = selection->mask.hasContent() && selection->mask.getPixel8(x, y) == 0;
        found = mask.resize(document->width, document->height)
            && owner_.selectAutoWithLeakCheck(x, y, layer, mask, outside && state_.redudState->wandMarkSelection != 0);
    } else if (state_.redudState->wandReference == 0) {
        found = mask.resize(document->width, document->height)
            && document->floodFill(mask, x, y, 255, tolerance, state_.redudState->wandMarkSelection != 0, nullptr, 0);
    } else if (leakCheck && layer->isPixelKind()) {
        // The layer search uses layer coordinates: with an offset of (30, 10) a click at (100, 50)
        // becomes (70, 40). dx and dy are kept to shift the result back.
        dx = layer->attributes.ofsx;
        dy = layer->attributes.ofsy;
        found = mask.resize(layer->getWidth(), layer->getHeight())
            && owner_.selectAutoWithLeakCheckInLayer(x - dx, y - dy, layer, nullptr, mask);
    } else {
        const bool vector = layer->kind == CMangaLayer::kindVector;
        dx = vector ? 0 : layer->attributes.ofsx;
        dy = vector ? 0 : layer->attributes.ofsy;
        found = wandLayerRegion(*layer, *document, mask, x - dx, y - dy, tolerance, progress);
    }
    if (found) {
        // An extend of -3 erodes by 3, and 0 leaves the region alone. Resizing comes before
        // smoothing, so the soft edge follows the final shape; the bounds are taken after both
        // because either can alter the extent.
        if (extend > 0)
            dilateMask(mask, extend, progress);
        else if (extend < 0)
            erodeMask(mask, -extend, progress);
        if (state_.redudState->wandAntialias)
            antialiasEdges(mask, mask.getTileBounds());
        const TRect area = mask.getTileBounds();
        const TRect placed(area.x + dx, area.y + dy, area.w, area.h);
        const char* name = mode == 1 ? "Select (+Auto)" : mode == 2 ? "Select (-Auto)" : "Select (Auto)";
        // Replacing clears the whole mask, so the whole mask is named for undo; adding or
        // subtracting touches only the placed rectangle. The push must precede the new selectState
        // and the clear, as it takes the earlier values.
        state_.undo->pushSelection(selection->mask,
                                   mode == 0 ? TRect(0, 0, selection->mask.width(), selection->mask.height()) : placed,
                                   document->selections.currentIndex(), selection->selectState, name);
        selection->selectState = CMangaSelection::stateOther;
        if (mode == 0)
            selection->mask.clear();
        TBlendParam combine;
        combine.op = mode == 2 ? PASTE_ERASE : PASTE_ADD;
        combine.opacity = 255;
        selection->mask.blendRect(combine, placed.x, placed.y, mask, area.x, area.y, area.w, area.h);
        if (mode == 0)
            state_.view->notifySelectionReplaced(*selection, placed.x, placed.y, placed.w, placed.h);
        else
            state_.view->notifySelectionChanged(*selection, placed.x, placed.y, placed.w, placed.h);
        selection->outline.build(selection->mask);
    }
    endWaitCursor();
}

} // namespace tolv
