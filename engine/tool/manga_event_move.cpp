/*
 * Moves, aligns and clears layer content, and commits the floating move of selected pixels. A
 * layer move has two stages: setMoveOffsets leaves a pending offset on each layer concerned, then
 * commitMove has moveLayers round and apply the offsets before all of them are zeroed. Aligning a
 * folder goes through the same two stages, while aligning a single layer changes its offset
 * directly. A floating move instead takes its offset from the view's floatingTransform. Pixel
 * changes are recorded in the undo history before they are made, since the entry needs the old
 * pixels.
 */
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/edit/erase_paint.h"
#include "engine/edit/mask_paint.h"
#include "engine/gesture/align_offset.h"
#include "engine/history/layer_region_entry.h"
#include "engine/history/manga_undo.h"
#include "engine/page/manga_settings.h"
#include "engine/page/refresh_flag.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/selection/manga_selection.h"
#include "engine/selection/selection_in_force.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/vector/manga_vector.h"
#include "engine/view/manga_transform.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// Halves go up on both sides of zero: 2.5 gives 3, -2.5 gives -2 and -0.4 gives 0. A plain cast
// would cut toward zero and make every value between -1 and 1 a move of nothing.
int32_t roundMoveOffset(double v)
{
    return int32_t(std::floor(v + 0.5));
}

// The layer's pixels cleared through the canvas-space selection mask over its tile bounds; the
// answer is that rectangle in layer coordinates.
TRect clearLayerThroughMask(CMangaLayer& layer, CImageTile<CImage8>& mask)
{
    const TRect area = mask.getTileBounds();
    paintMaskIntoLayer(layer, mask, area, nullptr, erasePaint());
    return TRect(area.x - layer.attributes.ofsx, area.y - layer.attributes.ofsy, area.w, area.h);
}

// Every tile of the layer's image freed, each slot back to the image's default fill.
void freeLayerTiles(CMangaLayer& layer)
{
    if (layer.kind == CMangaLayer::kind1)
        layer.image1.clear();
    else if (layer.kind == CMangaLayer::kind8)
        layer.image8.clear();
    else if (layer.kind == CMangaLayer::kind32)
        layer.image32.clear();
}

// Bounds in the layer's own coordinates, without its offset. Any kind other than 1 and 8 bits is
// read as 32 bits, so callers have to rule out layers without pixels first.
TRect layerTileBounds(const CMangaLayer& layer)
{
    if (layer.kind == CMangaLayer::kind1)
        return layer.image1.getTileBounds();
    if (layer.kind == CMangaLayer::kind8)
        return layer.image8.getTileBounds();
    return layer.image32.getTileBounds();
}

// The selection follows pixels moved by (dx, dy): the mask is emptied and its old content put
// back at the offset, uniform tiles folded into fills, the outline rebuilt.
void moveSelectionMask(CMangaSelection& selection, CMangaView& view, int32_t dx, int32_t dy)
{
    CImageTile<CImage8>& mask = selection.mask;
    // Source and destination can overlap, so the old content is read from a copy. If the copy
    // fails, the selection stays where it was, as nothing has been cleared yet.
    CImageTile<CImage8> copy;
    if (!copy.copyFrom(mask))
        return;
    mask.clear();
    TBlendParam param;
    // OR onto the emptied mask gives back the copied values unchanged.
    param.op = PASTE_OR;
    param.opacity = 255;
    mask.blendRect(param, dx, dy, copy, 0, 0, copy.width(), copy.height());
    mask.collapseUniformTiles();
    selection.outline.build(mask);
    const TRect bounds = mask.getTileBounds();
    view.notifySelectionReplaced(selection, bounds.x, bounds.y, bounds.w, bounds.h);
}

} // namespace

// Moves, aligns and clears. setMoveOffsets gives the pending
// move to the layers that follow the active one (its folder's contents, the multi-selection,
// its link group); commitMove turns it into the layers' content moves, rounded with
// floor(v + 0.5), one entry ("Move Layer", "Move Text", "Move Vector", "Move Layers"), and
// clears every pending offset: 0x100 when nothing moved, 0x123 after a move, 0 for a hidden
// or locked single layer.
void CMangaEventMove::setMoveOffsets(double dx, double dy)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* active = document ? document->getActiveLayer() : nullptr;
    if (!active)
        return;
    const int32_t activeIndex = document->getActiveIndex();
    // A group of -1 means no link group. Without the tests against -1 below, an unlinked active
    // folder would match every other unlinked layer.
    const int32_t group = active->group;
    for (int32_t i = 0; i < document->layers.count(); ++i) {
        CMangaLayer* layer = document->getLayer(i);
        bool moves = false;
        // An active folder has to carry the offset itself, because moveLayers reads the distance
        // from the active layer and would otherwise see no move.
        if (active->isFolder())
            moves =
                layer->isFolder() || document->isInsideFolder(i, active->id) || (group != -1 && layer->group == group);
        else
            moves = document->layers.isSelected(i) || i == activeIndex
                || (group != -1 && document->isInLinkGroup(i, group));
        // Layers outside the move keep whatever offset they had; only resetMoveOffsets zeroes
        // them.
        if (moves)
            layer->setMoveOffset(dx, dy);
    }
}

void CMangaEventMove::resetMoveOffsets()
{
    CMangaDocument* document = owner_.getDocument();
    if (!document)
        return;
    // Every layer is covered, not just those selected now, so an offset set under an earlier
    // selection cannot linger.
    for (int32_t i = 0; i < document->layers.count(); ++i)
        document->getLayer(i)->setMoveOffset(0.0, 0.0);
}

RefreshFlags CMangaEventMove::commitMove(bool snap)
{
    const RefreshFlags result = moveLayers(snap);
    // moveLayers returns early without a reset when the active offset rounds to nothing, so an
    // offset such as 0.4 is dropped here instead of adding to a later move.
    resetMoveOffsets();
    return result;
}

// Whole-pixel offsets pass through the rounding unchanged, and vector points are not snapped. Any
// offset still pending on the moving layers is overwritten, not added to.
RefreshFlags CMangaEventMove::moveLayersBy(int32_t dx, int32_t dy)
{
    setMoveOffsets(double(dx), double(dy));
    return commitMove(false);
}

// After vector objects changed: the view's vector render, the object's preview, the layer's
// preview, the whole composite and the modified flags.
void CMangaEventMove::refreshVectorLayer(CMangaLayer& layer, CMangaVector* object)
{
    CMangaDocument* document = owner_.getDocument();
    if (state_.view)
        state_.view->updateVectorLayers(document ? document->getActiveIndex() : -1);
    // Pass null when the objects' thumbnails are already up to date, as moveLayers does after
    // rendering them one by one.
    if (object) {
        object->updateThumbnailSize();
        object->renderThumbnail();
    }
    layer.setModified();
    layer.refreshVectorPreview();
    if (document) {
        document->invalidateComposite();
        document->addDirtyAll();
        document->setModified();
    }
}

// Applies the pending offsets by one of two routes: a group route for a multi-selection, a folder
// or a linked layer, and a single route for the active layer alone. The tests for hidden and
// locked belong to the single route.
RefreshFlags CMangaEventMove::moveLayers(bool snap)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* active = document ? document->getActiveLayer() : nullptr;
    if (!active || !state_.undo || !state_.view)
        return RefreshFlag::NONE;
    const int32_t index = document->getActiveIndex();
    // Both distances are read before resetMoveOffsets wipes them; the rest of the method works
    // with these copies.
    const int32_t c = roundMoveOffset(active->getMoveOffsetX());
    const int32_t d = roundMoveOffset(active->getMoveOffsetY());
    if (c == 0 && d == 0)
        return RefreshFlag::CHILD;

    if (document->layers.countSelected() > 1 || active->isFolder() || active->group != -1) {
        std::vector<int32_t> moved;
        for (int32_t i = 0; i < document->layers.count(); ++i) {
            CMangaLayer* layer = document->getLayer(i);
            const int32_t h = roundMoveOffset(layer->getMoveOffsetX());
            const int32_t v = roundMoveOffset(layer->getMoveOffsetY());
            if (h == 0 && v == 0)
                continue;
            moved.push_back(i);
            if (layer->isVectorLayer()) {
                // All objects of the layer move here, whatever their selection. The single route
                // below moves just the selected, visible ones.
                for (int32_t k = 0; k < layer->vectors.count(); ++k)
                    if (CMangaVector* object = layer->vectors.at(k)) {
                        object->moveBy(h, v);
                        object->renderThumbnail();
                    }
            } else if (layer->kind == CMangaLayer::kindText) {
                layer->moveContent(h, v);
            } else if (layer->isPixelKind()) {
                layer->moveContent(h, v);
                state_.view->notifyLayerReplaced(*layer);
            }
        }
        resetMoveOffsets();
        if (!moved.empty()) {
            // The loop reports only pixel layers to the view, so the active layer is reported here
            // whatever its kind.
            state_.view->notifyLayerReplaced(*active);
            // This entry is given layer indices and one distance instead of pixels, so it can
            // follow the move. A single distance fits all the layers because setMoveOffsets gives
            // each the same offset.
            state_.undo->pushLayersOffset(moved, c, d, "Move Layers");
            document->setModified();
        }
        return RefreshFlag::afterContentEdit;
    }

    resetMoveOffsets();
    if (!document->isLayerShown(index) || document->isLayerLocked(index))
        return RefreshFlag::NONE;
    if (active->isVectorLayer()) {
        // Without a current object nothing moves and nothing is recorded, even if other objects
        // are selected.
        CMangaVector* current = active->vectors.at(active->vectors.currentIndex());
        if (!current)
            return RefreshFlag::afterContentEdit;
        if (!active->hasMovableContent())
            return RefreshFlag::NONE;
        if (active->vectors.countSelected() > 0) {
            state_.undo->pushVectorMove(*active, index, double(c), double(d), "Move Vector");
            for (int32_t k = 0; k < active->vectors.count(); ++k) {
                CMangaVector* object = active->vectors.at(k);
                if (!object || !active->vectors.isSelected(k) || !object->prop.visible)
                    continue;
                object->moveBy(c, d);
                // Snapping comes after the move, so it works on the points at their new place, and
                // before the thumbnail, which then shows the snapped shape.
                if (snap)
                    state_.snapVectorObject(*document, *object);
                object->renderThumbnail();
            }
        }
        refreshVectorLayer(*active, nullptr);
        return RefreshFlag::afterContentEdit;
    }
    if (active->isPixelKind()) {
        state_.undo->pushLayerOffset(index, c, d, "Move Layer");
        active->moveContent(c, d);
        state_.view->notifyLayerReplaced(*active);
        document->setModified();
    } else if (active->kind == CMangaLayer::kindText) {
        state_.undo->pushLayerOffset(index, c, d, "Move Text");
        active->moveContent(c, d);
        state_.view->notifyLayerReplaced(*active);
        document->setModified();
    }
    return RefreshFlag::afterContentEdit;
}

// The active layer's content to align position 0..8 of the canvas ("Align Layer",
// "Align Text"; a folder's shown, unlocked pixel content through "Move Layers"): afterLayerMenu,
// nothing when nothing moved.
RefreshFlags CMangaEventMove::alignLayer(int32_t position)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* active = document ? document->getActiveLayer() : nullptr;
    if (!active || !state_.undo || !state_.view || position < 0 || position > 8)
        return RefreshFlag::NONE;
    const int32_t index = document->getActiveIndex();
    if (active->isFolder()) {
        TRect bounds;
        document->getFolderContentBounds(bounds, true);
        if (bounds.w <= 0 || bounds.h <= 0)
            return RefreshFlag::NONE;
        // Folder bounds are canvas positions, so x and y are the move itself. Content starting at
        // 50 begins with -50, which brings its edge to 0, and addAlignOffset then adjusts that for
        // the position asked for.
        int32_t x = -bounds.x;
        int32_t y = -bounds.y;
        addAlignOffset(bounds, document->width, document->height, x, y, position);
        return moveLayersBy(x, y).any() ? RefreshFlag::afterLayerMenu : RefreshFlag::NONE;
    }
    if (!active->isPixelKind() && active->kind != CMangaLayer::kindText)
        return RefreshFlag::NONE;
    const TRect bounds = active->getContentBounds();
    if (bounds.w <= 0 || bounds.h <= 0)
        return RefreshFlag::NONE;
    int32_t x = 0;
    int32_t y = 0;
    int32_t current = 0;
    int32_t currentY = 0;
    // Here x and y are the offset the layer should end up with, so the present one is subtracted
    // afterwards. With pixel bounds starting at 40 and an offset of 10, the edge is at canvas 50;
    // if addAlignOffset adds nothing, x is -40 and dx is -40 - 10 = -50. Text starts from 0 and is
    // measured against its own offset pair.
    if (active->isPixelKind()) {
        x = -bounds.x;
        y = -bounds.y;
        current = active->attributes.ofsx;
        currentY = active->attributes.ofsy;
    } else {
        current = active->tofsx;
        currentY = active->tofsy;
    }
    addAlignOffset(bounds, document->width, document->height, x, y, position);
    const int32_t dx = x - current;
    const int32_t dy = y - currentY;
    // Content already in place leaves before the push, so no empty step enters the history.
    if (dx == 0 && dy == 0)
        return RefreshFlag::NONE;
    state_.undo->pushLayerOffset(index, dx, dy, active->isPixelKind() ? "Align Layer" : "Align Text");
    active->moveContent(dx, dy);
    state_.view->notifyLayerReplaced(*active);
    document->setModified();
    return RefreshFlag::afterLayerMenu;
}

// The floating move of selected pixels committed: "Move Selected" (the pixels leave their
// place and the selection follows them) or "Copy Selected", recorded from the layer as it
// was before the lift; a move rounding to (0, 0) only ends it. 0x123, or 0 for a hidden,
// locked or vector layer.
RefreshFlags CMangaEventMove::moveSelected()
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !state_.undo || !state_.view)
        return RefreshFlag::NONE;
    const int32_t index = document->getActiveIndex();
    if (!document->isLayerShown(index) || document->isLayerLocked(index) || layer->isVectorLayer())
        return RefreshFlag::NONE;
    CMangaTransform& floating = state_.view->floatingTransform;
    const bool shift = document->isShiftHeld() != 0;
    // The offset has to be read before commitMove ends the floating state.
    const int32_t dx = roundMoveOffset(floating.getMoveOffsetX(shift));
    const int32_t dy = roundMoveOffset(floating.getMoveOffsetY(shift));
    // The layer as it was before the lift, so that the entry records that state.
    floating.restoreOriginal(layer);
    // Even without a move, commitMove has to run: restoreOriginal has just put the old pixels
    // back, and the floating state still has to end. No entry is recorded and the selection stays.
    if (dx == 0 && dy == 0) {
        floating.commitMove();
        state_.view->notifyLayerReplaced(*layer);
        return RefreshFlag::afterContentEdit;
    }
    const bool moveMode = floating.cut != 0;
    // The recorded area is in layer coordinates and has to cover every pixel the commit changes. A
    // cut changes both the old and the new place: for x 100, width 50 and dx -30, growing each
    // side by 30 gives 70 to 180, which holds 100 to 150 and 70 to 120. A copy leaves its source
    // alone, so shifting the area to 70 to 120 is enough.
    TRect r(floating.x - layer->attributes.ofsx, floating.y - layer->attributes.ofsy, floating.w, floating.h);
    if (moveMode) {
        r.inflate(std::abs(dx), std::abs(dy));
    } else {
        r.x += dx;
        r.y += dy;
    }
    r.inflate(2, 2);
    CMangaSelection* selection = document->activeSelectionMask();
    // The same test guards moveSelectionMask below, so the selection is recorded exactly when it
    // is going to change.
    if (moveMode && selection)
        state_.undo->pushMoveSelected(*layer, index, *selection, r, "Move Selected");
    else
        state_.undo->pushCopySelected(*layer, index, r, "Copy Selected");
    // The commit comes after the push, which needs the layer and the selection in their old state.
    floating.commitMove();
    if (moveMode && selection)
        moveSelectionMask(*selection, *state_.view, dx, dy);
    state_.view->notifyLayerReplaced(*layer);
    document->setModified();
    return RefreshFlag::afterContentEdit;
}

// The selection's pixels taken off the active layer, or off every multi-selected shown and
// unlocked layer ("Clear (Selected)"); without a selection in force the layers are emptied.
RefreshFlags CMangaEventMove::clearSelected()
{
    CMangaDocument* document = owner_.getDocument();
    if (!document)
        return RefreshFlag::NONE;
    if (document->layers.countSelected() <= 1)
        return clearSelectedLayer();
    return clearSelectedLayers();
}

RefreshFlags CMangaEventMove::clearSelectedLayer()
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !state_.undo || !state_.view)
        return RefreshFlag::NONE;
    const int32_t index = document->getActiveIndex();
    if (!document->isLayerShown(index) || document->isLayerLocked(index))
        return RefreshFlag::NONE;
    if (!layer->isPixelKind())
        return RefreshFlag::afterPixelEdit;
    CMangaSelection* selection = document->activeSelectionMask();
    if (isSelectionInForce(selection)) {
        // The mask lies in canvas space and the entry needs layer coordinates: mask tiles starting
        // at 256 over a layer offset of 100 give 156. clearLayerThroughMask derives the same
        // rectangle, so the recorded area matches the cleared one.
        TRect area = selection->mask.getTileBounds();
        area.x -= layer->attributes.ofsx;
        area.y -= layer->attributes.ofsy;
        pushLayerRegionEntry(*state_.undo, *layer, area, index, "Clear (Selected)");
        const TRect r = clearLayerThroughMask(*layer, selection->mask);
        state_.view->notifyLayerChanged(*layer, r);
    } else {
        // The bounds have to be taken before the tiles are freed, as they are what tells the entry
        // how much to keep.
        pushLayerRegionEntry(*state_.undo, *layer, layerTileBounds(*layer), index, "Clear (Selected)");
        freeLayerTiles(*layer);
        state_.view->notifyLayerCleared(*layer);
    }
    document->strokeBuffers.clear();
    document->setModified();
    return RefreshFlag::afterPixelEdit;
}

RefreshFlags CMangaEventMove::clearSelectedLayers()
{
    CMangaDocument* document = owner_.getDocument();
    if (!document || !state_.undo || !state_.view)
        return RefreshFlag::NONE;
    const std::vector<int32_t> indices = document->layers.getFlaggedIndices();
    // One entry covers all flagged layers, including those the loop then passes over for being
    // hidden, locked or without pixels.
    state_.undo->pushLayersImage(*document, indices, "Clear (Selected)");
    CMangaSelection* selection = document->activeSelectionMask();
    const bool present = isSelectionInForce(selection);
    for (const int32_t i : indices) {
        CMangaLayer* layer = document->getLayer(i);
        if (!layer || !layer->isPixelKind() || !layer->attributes.visible || layer->attributes.locked)
            continue;
        if (present) {
            // The mask is shared but each layer has its own offset, so the changed rectangle is
            // worked out per layer.
            const TRect r = clearLayerThroughMask(*layer, selection->mask);
            state_.view->notifyLayerChanged(*layer, r);
        } else {
            freeLayerTiles(*layer);
            state_.view->notifyLayerCleared(*layer);
        }
    }
    document->setModified();
    return RefreshFlag::NONE;
}

} // namespace tolv

namespace tolv {

// Snaps the object's points in place for moveLayers. Without a view the zoom counts as 1.0, and
// without settings the grid is passed as null, so snapPoints has to cope with a missing grid.
void TMangaEventState::snapVectorObject(const CMangaDocument& document, CMangaVector& object) const
{
    const double zoom = view ? view->transform.zoom : 1.0;
    object.snapPoints(document.snapState, document.settings ? &document.settings->grid : nullptr, zoom,
                      int32_t(document.getDpi()));
}

} // namespace tolv
