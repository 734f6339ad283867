/*
 * Applies one record of the undo history to a document, backwards or forwards. execute() takes the
 * record from the history, applyRecord() finds its handler in a table indexed by kind, and the
 * handler changes the document and returns the refresh flags for the caller. Some handlers write
 * the recorded content whichever way they run; others read the direction to choose between adding
 * and removing, to flip a sign or to swap two indices. Group markers bypass the table:
 * applyGroup() calls execute() again for the records up to the other marker.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "engine/base/begin_wait_cursor.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "engine/history/manga_undo_layer.h"
#include "engine/history/manga_undo_layer_list.h"
#include "engine/history/manga_undo_tiles.h"
#include "engine/page/manga_view_refresh.h"
#include "engine/page/refresh_flag.h"
#include "engine/tileops/paste_tiled32.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

namespace {

// What every kind's handler works with: the record, its direction, the document and view it changes
// and the layer at the record's index (null when there is none).
struct TUndoApply {
    TMangaUndoEntry& record;
    // True for undo, false for redo. Handlers that only write back stored content do not read it.
    bool undoing;
    TPaintContext* target;
    CMangaDocument& document;
    CMangaViewRefresh& view;
    // Looked up through param1 whatever the kind, so only handlers whose kind keeps a layer index
    // there may use it; in a resolution record the same number is the dpi.
    CMangaLayer* layer;
};

using UndoApplyFn = RefreshFlags (*)(const TUndoApply&);

constexpr RefreshFlags undoLayerFlags = RefreshFlag::LAYER_IMAGE | RefreshFlag::NAVI_R | RefreshFlag::LAYER_R;
constexpr RefreshFlags undoLayerListFlags = RefreshFlag::NAVI_R | RefreshFlag::CHILD_R | RefreshFlag::LAYER_R;
constexpr RefreshFlags undoVectorFlags =
    RefreshFlag::VECTOR | RefreshFlag::LAYER_IMAGE | RefreshFlag::NAVI_R | RefreshFlag::LAYER;

// Runs after layers were added, removed or moved, when the list's current index may refer to a
// different layer. That index is passed to the document again, or -1 once the list is empty.
void undoExecSetActive(CMangaDocument& document)
{
    document.setActiveLayer(document.layers.count() > 0 ? document.layers.currentIndex() : -1);
}

// Every layer's parent id from the record, only when it holds one per layer.
void undoExecParentIds(CMangaDocument& document, const std::vector<int32_t>& parentIds)
{
    // Ids are matched by position, so with another layer count they would land on the wrong
    // layers.
    if (int32_t(parentIds.size()) != document.layers.count())
        return;
    for (int32_t j = 0; j < document.layers.count(); ++j)
        document.layers.at(j)->parentId = parentIds[size_t(j)];
}

// Puts the layers in the order of the recorded ids. Only a record that names every layer once
// reorders: any other would drop a layer or put one into two slots.
void undoExecReorder(CMangaDocument& document, const std::vector<int32_t>& ids)
{
    const int32_t n = document.layers.count();
    if (int32_t(ids.size()) != n)
        return;
    // The new order is worked out on copies of the pointers, so the document stays untouched until
    // every id has found its layer. With layers 3, 5, 7 and recorded ids 7, 3, 5 the new order
    // takes the old slots 2, 0, 1.
    std::vector<CMangaLayer*> current(size_t(n), nullptr);
    for (int32_t i = 0; i < n; ++i)
        current[size_t(i)] = document.layers.at(i);
    std::vector<CMangaLayer*> order(size_t(n), nullptr);
    std::vector<bool> used(size_t(n), false);
    for (int32_t j = 0; j < n; ++j) {
        // A layer already placed is skipped. With layers 3, 5, 7 and recorded ids 3, 3, 5 the
        // second 3 finds no match, and the function returns with nothing moved.
        for (int32_t i = 0; i < n && !order[size_t(j)]; ++i)
            if (!used[size_t(i)] && current[size_t(i)]->id == ids[size_t(j)]) {
                used[size_t(i)] = true;
                order[size_t(j)] = current[size_t(i)];
            }
        if (!order[size_t(j)])
            return;
    }
    // Every slot is emptied before the first one is filled, so no layer stands in two slots during
    // the rewrite. The pointers are kept in order meanwhile.
    for (int32_t j = 0; j < n; ++j)
        document.setLayerAt(j, nullptr);
    for (int32_t j = 0; j < n; ++j)
        document.setLayerAt(j, order[size_t(j)]);
}

void undoExecAttributes(CMangaDocument& document, int32_t index, const TLayerAttributes& attributes)
{
    if (CMangaLayer* layer = document.layers.at(index))
        layer->attributes = attributes;
}

// The collapse comes after the tiles are back, since the restored pixels may have made some of
// them uniform, and it is limited to the given rectangle. It also runs when the record holds no
// tiles.
template <class TileImage>
void undoExecRegion(const CMangaUndoTiles* block, CImageTile<TileImage>& image, const TRect& tiles)
{
    if (block)
        block->restoreTiles(image);
    image.collapseUniformTilesIn(tiles);
}

// The region kinds: the recorded tiles back into the layer's image of the record's depth.
void undoExecRegionRestore(const TMangaUndoEntry& record, CMangaDocument& document, CMangaViewRefresh& view)
{
    CMangaLayer* layer = document.layers.at(record.layerIndex());
    if (!layer)
        return;
    // A copy is aligned, so the record keeps the exact rectangle it was made with.
    TRect r = record.rect;
    r.alignOut(128);
    // The depth comes from the record, not from the layer. The last branch stands for region1,
    // which holds because the handler table sends only the three region kinds here.
    if (record.kind == UndoKind::region32)
        undoExecRegion(record.tiles32.get(), layer->image32, r);
    else if (record.kind == UndoKind::region8)
        undoExecRegion(record.tiles8.get(), layer->image8, r);
    else
        undoExecRegion(record.tiles1.get(), layer->image1, r);
    view.notifyLayerChanged(*layer, r);
    // The redraw takes the layer's offset into account, while the notification above stays in
    // layer pixels: an aligned x of 256 on a layer with ofsx -30 is redrawn from 226.
    view.redrawRect(TRect(r.x + layer->attributes.ofsx, r.y + layer->attributes.ofsy, r.w, r.h));
}

// Rebuilds the mask and what depends on it in one of three ways, chosen by the recorded state.
// Nothing selected and everything selected need no stored tiles. For a rectangle or another shape
// the tiles go back first, because the bounds and the outline are then read from the mask.
void undoExecSelectionRestore(const TMangaUndoEntry& record, CMangaDocument& document)
{
    CMangaSelection* selection = document.selections.at(record.layerIndex());
    if (!selection)
        return;
    CImageTile<CImage8>& mask = selection->mask;
    if (record.selectionState == CMangaSelection::stateNone) {
        selection->clear();
        selection->clearDisplay();
        document.snapshotSelection();
    } else if (record.selectionState == CMangaSelection::stateAll) {
        mask.fillAllTiles(255);
        selection->outline.buildRect(mask);
        selection->selectAllDisplay();
        document.snapshotSelection();
    } else {
        if (record.tiles8)
            record.tiles8->restoreTiles8(mask);
        const TRect& r = record.rect;
        // A rectangle that covers the whole mask is narrowed to the bounds of the mask's tiles
        // before the rebuild; a smaller one is updated as recorded. On a mask of 1000 by 800, a
        // height of 800 takes the first way and a height of 799 the second.
        if (r.x == 0 && r.y == 0 && r.w == mask.width() && r.h == mask.height()) {
            const TRect bounds = mask.getTileBounds();
            selection->rebuildRect(bounds.x, bounds.y, bounds.w, bounds.h);
        } else {
            selection->updateRect(r.x, r.y, r.w, r.h);
        }
        selection->outline.build(mask);
        document.snapshotSelectionRect(r.x, r.y, r.w, r.h);
    }
    // Written after the mask work of all three branches, so the recorded state replaces whatever
    // the calls above may have set.
    selection->selectState = record.selectionState;
    selection->touch();
}

template <class TileImage>
void undoExecPaste(const std::unique_ptr<CImageTile<TileImage>>& pixels, CImageTile<TileImage>& image,
                   const TRect& rect)
{
    if (!pixels)
        return;
    // Only the corner of the rectangle is used; the size is that of the stored copy. Unlike
    // undoExecRegion(), the collapse then goes over the whole image.
    image.copyRect(rect.x, rect.y, *pixels, 0, 0, pixels->width(), pixels->height());
    image.collapseUniformTiles();
}

// moveSelected and copySelected: the moved or copied rectangle's old pixels pasted back, with the selection
// for a move.
void undoExecMovedPixels(const TMangaUndoEntry& record, CMangaDocument& document, CMangaViewRefresh& view,
                         TPaintContext* target)
{
    CMangaLayer* layer = document.layers.at(record.layerIndex());
    if (!layer)
        return;
    // Here the layer's kind picks the image, unlike in the region kinds. The record must hold
    // pixels of the same depth; otherwise undoExecPaste() finds no copy and leaves the image as it
    // is.
    if (layer->kind == CMangaLayer::kind1)
        undoExecPaste(record.pixels1, layer->image1, record.rect);
    else if (layer->kind == CMangaLayer::kind8)
        undoExecPaste(record.pixels8, layer->image8, record.rect);
    else if (layer->hasImage32())
        undoExecPaste(record.pixels32, layer->image32, record.rect);
    // The mask goes back only for a move that recorded one, and into the selection that is active
    // now, since the record names a layer but no selection.
    CMangaSelection* selection = document.activeSelectionMask();
    if (record.kind == UndoKind::moveSelected && record.maskCopy && selection) {
        const CImageTile<CImage8>& copy = *record.maskCopy;
        CImageTile<CImage8>& mask = selection->mask;
        // Tiles are copied one to one by column and row, so the mask first needs the size of the
        // copy. If the resize fails, the rest of the selection step is skipped while the pixels
        // pasted above stay.
        if (mask.resize(copy.width(), copy.height())) {
            mask.clear();
            for (int32_t row = 0; row < copy.tilesY(); ++row)
                for (int32_t col = 0; col < copy.tilesX(); ++col) {
                    // Receives the fill value for a position where tileAndFill() returns no tile;
                    // that value is then set for the whole tile. When no writable tile can be had,
                    // that position stays as the clear left it.
                    uint8_t fill = 0;
                    if (const CImage8* tile = copy.tileAndFill(col, row, fill)) {
                        if (CImage8* own = mask.tileForWrite(col, row))
                            own->copyFrom(*tile);
                    } else {
                        mask.setTileFill(col, row, fill);
                    }
                }
            selection->selectState = record.selectionState;
            // Read only now that every tile is back, because the rebuild covers just these bounds.
            const TRect bounds = mask.getTileBounds();
            selection->rebuildRect(bounds.x, bounds.y, bounds.w, bounds.h);
            selection->outline.build(mask);
        }
    }
    TRect r = record.rect;
    r.alignOut(128);
    view.notifyLayerChanged(*layer, r);
    view.update(target);
}

// severalOffsets: every listed layer's content moved by (dx, dy).
void undoExecOffsets(const TMangaUndoEntry& record, CMangaDocument& document, CMangaViewRefresh& view, int32_t dx,
                     int32_t dy)
{
    // The sign of dx and dy is already chosen by the handler, so the loop is the same for undo and
    // redo. An index without a layer is skipped; each index must be listed once, as a second one
    // would move the layer again.
    for (const int32_t index : record.values) {
        CMangaLayer* layer = document.layers.at(index);
        if (!layer)
            continue;
        // Pixel and text layers shift their content as a whole, vector layers object by object. A
        // layer of another kind moves nothing but is still reported to the view.
        if (layer->isPixelKind() || layer->kind == CMangaLayer::kindText) {
            layer->moveContent(dx, dy);
        } else if (layer->isVectorLayer()) {
            for (int32_t k = 0; k < layer->vectors.count(); ++k)
                layer->vectors.at(k)->moveBy(dx, dy);
        }
        view.notifyLayerRebuilt(*layer, index == document.layers.currentIndex());
    }
}

// Shared end of adding and removing a vector object, called after the list has changed. The view
// is updated last, once the pyramid is rebuilt and the old composite is marked invalid, so it does
// not draw from stale data.
void undoExecVectorTail(CMangaLayer& layer, CMangaDocument& document, CMangaViewRefresh& view, TPaintContext* target)
{
    layer.rebuildPyramid();
    layer.setModified();
    document.invalidateComposite();
    document.addDirtyAll();
    view.update(target);
}

void undoExecObjectRefresh(CMangaVector& object, CMangaLayer& layer, CMangaViewRefresh& view, TPaintContext* target)
{
    // The size is settled before the thumbnail is rendered, since the restored object or
    // properties may call for another one. The layer's pyramid follows, and the view comes last.
    object.updateThumbnailSize();
    object.renderThumbnail();
    layer.rebuildPyramid();
    view.update(target);
}

// vectorMove and vectorRotate: the recorded objects moved or turned back (undo) or again (redo).
void undoExecObjects(const TMangaUndoEntry& record, CMangaDocument& document, CMangaLayer& layer,
                     CMangaViewRefresh& view, TPaintContext* target, bool undoing)
{
    const double sign = undoing ? -1.0 : 1.0;
    for (const int32_t index : record.values) {
        CMangaVector* object = layer.vectors.at(index);
        if (!object)
            continue;
        // Fractions are cut toward zero before the sign is applied, so a recorded 3.7 moves by 3
        // on redo and by -3 on undo, and the two cancel out. For a rotation only the first value
        // changes sign; the other two are passed alike both ways.
        if (record.kind == UndoKind::vectorMove)
            object->moveBy(int32_t(sign * std::trunc(record.real1)), int32_t(sign * std::trunc(record.real2)));
        else
            object->rotate(sign * record.real1, record.real2, record.real3);
        object->renderThumbnail();
    }
    // The objects that were just changed become the selection, on undo as well as on redo.
    layer.selectVectorObjects(record.values);
    layer.rebuildPyramid();
    document.invalidateComposite();
    view.update(target);
}

// canvasRotation: the canvas turned back (undo) or again (redo). The record numbers the rotations
// 0 right, 1 left, 2 half turn, 3 mirror, 4 upside down; the canvas operation numbers them
// 0 right, 1 left, 2 mirror, 3 upside down, 4 half turn.
void undoExecRotate(int32_t rotateOp, bool undoing, CMangaDocument& document)
{
    // Indexed by the recorded number: a half turn, recorded as 2, gives operation 4, and a mirror,
    // recorded as 3, gives operation 2. The range test has to come before the lookup, because the
    // table has only these five entries.
    static constexpr int32_t canvasCode[] = {0, 1, 4, 2, 3};
    if (rotateOp < 0 || rotateOp > 4)
        return;
    int32_t code = canvasCode[rotateOp];
    // A quarter turn is undone by the opposite one: right, 0, becomes 1 - 0 = 1, left. The half
    // turn, the mirror and the upside down flip each undo themselves, so they run unchanged both
    // ways.
    if (undoing && rotateOp <= 1)
        code = 1 - code;
    beginWaitCursor();
    document.rotateCanvas(code, nullptr);
    endWaitCursor();
    document.invalidateComposite();
}

// Shared end of the material changes. The materials are rendered before the view's cache is
// dropped and the view updated, so that the update shows the new state.
void undoExecMaterialTail(CMangaLayer& layer, CMangaViewRefresh& view, TPaintContext* target)
{
    layer.materials.render();
    view.clearCache();
    view.update(target);
}

// materialAdded and materialDeleted: the recorded material added again, appended or inserted at its index.
void undoExecMaterialAdd(const TMangaUndoEntry& record, CMangaLayer& layer, bool insert)
{
    CMangaLayerMaterials& materials = layer.materials;
    // The adding calls below take no index, so the recorded one is made the current material
    // instead. An empty list has nothing to select.
    if (!insert && materials.hasMaterials())
        materials.list.setCurrentAndSelectOnly(record.itemIndex());
    TMaterialPlacement placement;
    placement.colour = record.materialColor;
    // The five real values change meaning with the type: x, y, two scales and the angle for an
    // image; two corners and the width for a rectangular frame; only the width, in real1, for a
    // polygon, whose points have their own list. undoExecMaterialState() reads the same layout, so
    // the two must change together.
    if (record.materialType() == int32_t(CMangaMaterial::typeImage)) {
        if (!record.pixels32)
            return;
        // The record keeps the picture in tiles, while the material calls take a plain image, so
        // it is unpacked first. If there is no copy or the resize fails, no material is added.
        CImage32 picture;
        if (!picture.resize(record.pixels32->width(), record.pixels32->height()))
            return;
        pasteTiled32(picture, 0, 0, *record.pixels32);
        placement.x = record.real1;
        placement.y = record.real2;
        placement.scaleX = record.real3;
        placement.scaleY = record.real4;
        placement.angle = record.real5;
        if (insert)
            materials.insertImageMaterial(record.itemIndex(), picture, placement, true);
        else
            materials.addImageMaterial(picture, placement, true);
        return;
    }
    const bool rectFrame = record.materialType() == int32_t(CMangaMaterial::typeRectFrame);
    if (rectFrame) {
        placement.x0 = record.real1;
        placement.y0 = record.real2;
        placement.x1 = record.real3;
        placement.y1 = record.real4;
        placement.width = int32_t(record.real5);
    } else {
        placement.points = record.points;
        placement.width = int32_t(record.real1);
    }
    if (insert)
        materials.insertMaterial(record.itemIndex(), placement, rectFrame, true);
    else
        materials.addMaterial(placement, rectFrame, true);
}

// materialChange: the material takes the recorded placement of its type.
void undoExecMaterialState(const TMangaUndoEntry& record, CMangaMaterial& material)
{
    if (record.materialType() == int32_t(CMangaMaterial::typeImage)) {
        material.setImagePlacement(record.real1, record.real2, record.real3, record.real4, record.real5);
        return;
    }
    if (record.materialType() == int32_t(CMangaMaterial::typeRectFrame))
        material.setRect(record.real1, record.real2, record.real3, record.real4, int32_t(record.real5));
    else
        material.setPolygon(record.points, int32_t(record.real1));
    // Reached by rectangular frames and polygons only, since the image case has returned above and
    // leaves the colour alone.
    material.placement.colour = record.materialColor;
}

// One handler per kind, or per family of kinds that share a body; each returns the refresh flags.

RefreshFlags undoApplyNothing(const TUndoApply&)
{
    return RefreshFlag::NONE;
}

RefreshFlags undoApplyLayerList(const TUndoApply& a)
{
    // The size is noted before the restore, which may give the document another one. Comparing
    // afterwards centres the view only when the size has changed.
    const int32_t width = a.document.width;
    const int32_t height = a.document.height;
    if (a.record.layerList)
        a.record.layerList->restore(a.document);
    a.document.setModified();
    if (a.document.width != width || a.document.height != height)
        a.view.centerDocument();
    return RefreshFlag::NAVI_R | RefreshFlag::LAYER_IMAGE | RefreshFlag::CHILD_R | RefreshFlag::LAYER_R;
}

RefreshFlags undoApplyResolution(const TUndoApply& a)
{
    a.document.setDpi(a.record.dpi());
    // Must follow setDpi(), so that whatever depends on the resolution is rebuilt with the new
    // value.
    a.document.rebuildResolutionDependent();
    return RefreshFlag::CHILD_R;
}

RefreshFlags undoApplyBackground(const TUndoApply& a)
{
    // Only a recorded 1 shows the checker, and any other number hides it. The colour is written in
    // both cases.
    a.document.checkerBG = a.record.checkerShown() ? 1 : 0;
    a.document.background.r = a.record.backgroundRed();
    a.document.background.g = a.record.backgroundGreen();
    a.document.background.b = a.record.backgroundBlue();
    return RefreshFlag::CHILD_R | RefreshFlag::NAVI_R;
}

RefreshFlags undoApplyRegion(const TUndoApply& a)
{
    undoExecRegionRestore(a.record, a.document, a.view);
    return RefreshFlag::LAYER | RefreshFlag::NAVI;
}

RefreshFlags undoApplySelection(const TUndoApply& a)
{
    undoExecSelectionRestore(a.record, a.document);
    return RefreshFlag::CHILD;
}

// layerImage, layerPair and layerAndSelection: the recorded layer, the second one of a pair, the
// selection mask of the last.
RefreshFlags undoApplyLayerImage(const TUndoApply& a)
{
    const TMangaUndoEntry& record = a.record;
    // Each part needs both its stored copy and its destination. A missing one skips that part
    // alone, and the view is still updated at the end.
    if (a.layer && record.layer)
        record.layer->restore(*a.layer, &a.document);
    if (record.kind == UndoKind::layerPair && record.layer2)
        if (CMangaLayer* second = a.document.layers.at(record.secondLayerIndex()))
            record.layer2->restore(*second, &a.document);
    // The tiles go into the selection active now, because param1 of this kind already names the
    // layer. The outline and the pyramid are rebuilt afterwards, as they depend on the mask.
    if (record.kind == UndoKind::layerAndSelection && record.tiles8)
        if (CMangaSelection* selection = a.document.activeSelectionMask()) {
            record.tiles8->restoreTiles8(selection->mask);
            selection->outline.build(selection->mask);
            selection->rebuildPyramid();
        }
    undoExecSetActive(a.document);
    a.document.addDirtyAll();
    a.view.update(a.target);
    return undoLayerFlags;
}

RefreshFlags undoApplyFolderContent(const TUndoApply& a)
{
    if (a.record.layerList)
        a.record.layerList->restoreRange(a.document, a.record.layerIndex());
    return undoLayerListFlags;
}

RefreshFlags undoApplySeveralLayers(const TUndoApply& a)
{
    if (a.record.layerList)
        a.record.layerList->restoreIndices(a.document, a.record.values);
    // The range restore of folderContent leaves the active layer alone; here it is set again,
    // since the listed layers can lie anywhere in the list.
    undoExecSetActive(a.document);
    return undoLayerListFlags;
}

// layerAdded and layerDeleted: the layer removed (undoing an add, redoing a delete) or put back.
RefreshFlags undoApplyLayerAdded(const TUndoApply& a)
{
    const TMangaUndoEntry& record = a.record;
    CMangaDocument& document = a.document;
    // Equal for undoing an add (true, true) and for redoing a delete (false, false), the two cases
    // that take the layer out. The mixed cases put it back. The vector and material handlers use
    // the same test.
    if ((record.kind == UndoKind::layerAdded) == a.undoing) {
        if (!document.layers.removeAt(record.layerIndex()))
            return undoLayerFlags;
        // The layer before the removed one becomes current: removing index 4 selects 3, and
        // removing index 0 selects 0. undoExecSetActive() below then passes the index to the
        // document.
        if (document.layers.count() > 0)
            document.layers.setActive(std::max(record.layerIndex() - 1, 0));
    } else if (CMangaLayer* added = document.layers.insertNew(record.layerIndex())) {
        // Without a stored copy the layer stays as insertNew() made it.
        if (record.layer)
            record.layer->restore(*added, &document);
    }
    undoExecSetActive(document);
    a.view.update(a.target);
    return undoLayerFlags;
}

// layerMove and layerMoveClipped: the layer moved back or again, the latter with its attributes.
RefreshFlags undoApplyLayerMove(const TUndoApply& a)
{
    const TMangaUndoEntry& record = a.record;
    // The destination is the first argument. A layer that went from 2 to 5 is undone with move(2,
    // 5) and redone with move(5, 2).
    if (a.undoing)
        a.document.layers.move(record.moveSource(), record.moveTarget());
    else
        a.document.layers.move(record.moveTarget(), record.moveSource());
    // The attributes go to the index where the layer stands after the move: the source on undo,
    // the target on redo. The parent ids are matched by position too, so both steps need the move
    // done first.
    if (record.kind == UndoKind::layerMoveClipped)
        undoExecAttributes(a.document, a.undoing ? record.moveSource() : record.moveTarget(), record.attributes);
    undoExecParentIds(a.document, record.values);
    undoExecSetActive(a.document);
    a.view.update(a.target);
    return RefreshFlag::NAVI_R | RefreshFlag::LAYER_R;
}

// layerOrder and layerOrderClipped: every layer put back by id, the latter with the moved layer's
// attributes.
RefreshFlags undoApplyLayerOrder(const TUndoApply& a)
{
    const TMangaUndoEntry& record = a.record;
    // The order has to come first, because the parent ids and the attributes are written by index
    // and would otherwise reach other layers.
    undoExecReorder(a.document, record.ids);
    undoExecParentIds(a.document, record.values);
    // layerOrder keeps the active index in param1. In layerOrderClipped the same number is the
    // target of the move, so there the list's own current index is used.
    if (record.kind == UndoKind::layerOrder) {
        a.document.setActiveLayer(record.activeIndex());
    } else {
        undoExecAttributes(a.document, a.undoing ? record.moveSource() : record.moveTarget(), record.attributes);
        undoExecSetActive(a.document);
    }
    a.view.update(a.target);
    return RefreshFlag::NAVI_R | RefreshFlag::LAYER_R;
}

// mergeDown: merged again (redo), or the lower layer restored and the upper one put back (undo).
RefreshFlags undoApplyMergeDown(const TUndoApply& a)
{
    const TMangaUndoEntry& record = a.record;
    CMangaDocument& document = a.document;
    // Redo reads no merged image from the record; it merges again from the layers as they now
    // stand.
    if (!a.undoing) {
        document.mergeDown(record.layerIndex());
        a.view.update(a.target);
        return RefreshFlag::NAVI_R | RefreshFlag::LAYER_R;
    }
    // The lower layer is looked up and restored while the upper one is still missing, before the
    // insert shifts the indices from the upper layer's place onward.
    if (CMangaLayer* lower = document.layers.at(record.secondLayerIndex()); lower && record.layer2)
        record.layer2->restore(*lower, &document);
    if (CMangaLayer* upper = document.layers.insertNew(record.layerIndex()); upper && record.layer)
        record.layer->restore(*upper, &document);
    // The upper layer becomes active again after an undo, whichever layer was active before it.
    document.setActiveLayer(record.layerIndex());
    a.view.update(a.target);
    return RefreshFlag::NAVI_R | RefreshFlag::LAYER_R;
}

RefreshFlags undoApplyLinkGroups(const TUndoApply& a)
{
    // Stops at the shorter of the two lists. With 5 layers and 3 recorded groups the first 3
    // layers are written and the others keep theirs, whereas undoExecParentIds() ignores such a
    // record.
    for (int32_t i = 0; i < a.document.layers.count() && i < int32_t(a.record.values.size()); ++i)
        a.document.layers.at(i)->group = a.record.values[size_t(i)];
    return RefreshFlag::LAYER_R;
}

RefreshFlags undoApplyAttributes(const TUndoApply& a)
{
    if (a.layer) {
        // The whole set is replaced, and only then are the halftone and the pyramid rebuilt, so
        // that they are made with the new attributes.
        a.layer->attributes = a.record.attributes;
        a.layer->rebuildHalftone(true);
        a.layer->rebuildPyramid();
    }
    a.view.update(a.target);
    return undoLayerFlags;
}

RefreshFlags undoApplySeveralAttributes(const TUndoApply& a)
{
    const TMangaUndoEntry& record = a.record;
    // The two lists run in parallel: layerFlags[i] belongs to the layer whose index is values[i].
    // Entries beyond the shorter list are ignored, and attributes other than the four written here
    // stay as they are.
    for (size_t i = 0; i < record.values.size() && i < record.layerFlags.size(); ++i)
        if (CMangaLayer* listed = a.document.layers.at(record.values[i])) {
            const TUndoLayerFlags& f = record.layerFlags[i];
            listed->attributes.clipping = f.clipping;
            listed->attributes.protectAlpha = f.protectAlpha;
            listed->attributes.locked = f.locked;
            listed->attributes.alpha = f.alpha;
        }
    return undoLayerListFlags;
}

RefreshFlags undoApplyLayerOffset(const TUndoApply& a)
{
    if (a.layer) {
        // The record holds the shift of the original move. A shift of 10, -4 is applied as it
        // stands on redo and as -10, 4 on undo.
        a.layer->moveContent(a.undoing ? -a.record.offsetX() : a.record.offsetX(),
                             a.undoing ? -a.record.offsetY() : a.record.offsetY());
        a.view.notifyLayerReplaced(*a.layer);
    }
    a.view.update(a.target);
    return RefreshFlag::LAYER | RefreshFlag::NAVI;
}

RefreshFlags undoApplyMovedPixels(const TUndoApply& a)
{
    // No direction is passed on, because the pixels held by the record are pasted in both cases.
    undoExecMovedPixels(a.record, a.document, a.view, a.target);
    return RefreshFlag::LAYER | RefreshFlag::NAVI;
}

RefreshFlags undoApplySeveralOffsets(const TUndoApply& a)
{
    // The signs are chosen once here, so every listed layer moves by the same amount.
    undoExecOffsets(a.record, a.document, a.view, a.undoing ? -a.record.offsetX() : a.record.offsetX(),
                    a.undoing ? -a.record.offsetY() : a.record.offsetY());
    a.view.update(a.target);
    return RefreshFlag::LAYER | RefreshFlag::NAVI | RefreshFlag::LAYER_IMAGE;
}

// vectorObject and vectorProps: the object's recorded copy or properties back in place.
RefreshFlags undoApplyVectorObject(const TUndoApply& a)
{
    const TMangaUndoEntry& record = a.record;
    // Null when the layer is missing or has no object at this index; then nothing is redrawn and
    // only the flags are returned.
    CMangaVector* object = a.layer ? a.layer->vectors.at(record.itemIndex()) : nullptr;
    // A vectorObject record without a copy leaves the object as it is, though its thumbnail is
    // still rendered again below.
    if (object && record.kind == UndoKind::vectorObject && record.vectorObject)
        object->copyFrom(*record.vectorObject, &a.document);
    else if (object && record.kind == UndoKind::vectorProps)
        object->prop = record.vectorProps;
    if (object)
        undoExecObjectRefresh(*object, *a.layer, a.view, a.target);
    return undoVectorFlags;
}

// vectorAdded and vectorDeleted: the object removed (undoing an add, redoing a delete) or put back.
RefreshFlags undoApplyVectorAdded(const TUndoApply& a)
{
    const TMangaUndoEntry& record = a.record;
    CMangaLayer* layer = a.layer;
    if (!layer)
        return RefreshFlag::VECTOR | RefreshFlag::LAYER_IMAGE | RefreshFlag::LAYER;
    if ((record.kind == UndoKind::vectorAdded) == a.undoing) {
        if (layer->vectors.removeAt(record.itemIndex()) && layer->vectors.count() > 0)
            layer->vectors.setCurrentAndSelectOnly(record.itemIndex() - 1);
    } else if (CMangaVector* object = layer->vectors.insertNew(record.itemIndex()); object && record.vectorObject) {
        object->copyFrom(*record.vectorObject, &a.document);
    }
    // Runs whether or not the removal or the insert succeeded, so the layer is redrawn in either
    // case.
    undoExecVectorTail(*layer, a.document, a.view, a.target);
    return RefreshFlag::VECTOR | RefreshFlag::LAYER_IMAGE | RefreshFlag::LAYER;
}

RefreshFlags undoApplyVectorOrder(const TUndoApply& a)
{
    if (CMangaLayer* layer = a.layer) {
        // An object that went from 1 to 4 travels from 4 to 1 on undo and from 1 to 4 on redo. As
        // with layers, move() takes the destination first, and the object stays selected at its
        // new place.
        const int32_t from = a.undoing ? a.record.vectorNewIndex() : a.record.vectorOldIndex();
        const int32_t to = a.undoing ? a.record.vectorOldIndex() : a.record.vectorNewIndex();
        layer->vectors.move(to, from);
        layer->vectors.setCurrentAndSelectOnly(to);
        layer->rebuildPyramid();
        layer->setModified();
        a.document.invalidateComposite();
    }
    a.view.update(a.target);
    return undoVectorFlags;
}

RefreshFlags undoApplyVectorTransform(const TUndoApply& a)
{
    // The record holds the movement rather than the objects' old shapes, so undo has to apply the
    // inverse of what redo applies.
    if (a.layer)
        undoExecObjects(a.record, a.document, *a.layer, a.view, a.target, a.undoing);
    return undoVectorFlags;
}

RefreshFlags undoApplyCanvasRotation(const TUndoApply& a)
{
    undoExecRotate(a.record.rotateOp, a.undoing, a.document);
    a.view.update(a.target);
    return RefreshFlag::LAYER | RefreshFlag::NAVI_R | RefreshFlag::LAYER_IMAGE;
}

// materialAdded and materialDeleted: the material removed (undoing an add, redoing a delete) or put
// back.
RefreshFlags undoApplyMaterialAdded(const TUndoApply& a)
{
    const TMangaUndoEntry& record = a.record;
    if (!a.layer)
        return RefreshFlag::NAVI_R | RefreshFlag::LAYER;
    // When the material is put back, a deleted one is inserted at its recorded index, while one
    // that had been added goes through the adding calls again.
    if ((record.kind == UndoKind::materialAdded) == a.undoing)
        a.layer->materials.list.removeAt(record.itemIndex());
    else
        undoExecMaterialAdd(record, *a.layer, record.kind == UndoKind::materialDeleted);
    undoExecMaterialTail(*a.layer, a.view, a.target);
    return RefreshFlag::NAVI_R | RefreshFlag::LAYER;
}

RefreshFlags undoApplyMaterialChange(const TUndoApply& a)
{
    if (CMangaMaterial* material = a.layer ? a.layer->materials.list.at(a.record.itemIndex()) : nullptr) {
        // Selected before the change, so the material that the step affects is also the current
        // one when the materials are rendered.
        a.layer->materials.list.setCurrentAndSelectOnly(a.record.itemIndex());
        undoExecMaterialState(a.record, *material);
        undoExecMaterialTail(*a.layer, a.view, a.target);
    }
    return RefreshFlag::NAVI_R;
}

RefreshFlags undoApplyMaterialOrder(const TUndoApply& a)
{
    if (CMangaLayer* layer = a.layer) {
        // The indices are stored the other way round than in a vectorOrder record: here param2 is
        // the old index and param3 the new one. The accessors of the two kinds must not be
        // exchanged.
        const int32_t from = a.undoing ? a.record.materialNewIndex() : a.record.materialOldIndex();
        const int32_t to = a.undoing ? a.record.materialOldIndex() : a.record.materialNewIndex();
        layer->materials.list.move(to, from);
        layer->materials.list.setCurrentAndSelectOnly(to);
        undoExecMaterialTail(*layer, a.view, a.target);
    }
    return RefreshFlag::NAVI_R | RefreshFlag::LAYER;
}

// materialImage: the recorded picture back into the material, its angle turned the other way; a
// record that only marks the step changes nothing.
RefreshFlags undoApplyMaterialImage(const TUndoApply& a)
{
    const TMangaUndoEntry& record = a.record;
    // In this kind param3 is a mark and not a material type as in the adding, deleting and
    // changing kinds. Any value but 0 ends the handler before a material is looked up.
    if (record.materialImageMarkOnly())
        return RefreshFlag::NONE;
    CMangaMaterial* material = a.layer ? a.layer->materials.list.at(record.itemIndex()) : nullptr;
    if (material && record.pixels32) {
        a.layer->materials.list.setCurrentAndSelectOnly(record.itemIndex());
        // The sign flips on each pass, so an angle of 15 becomes -15 on undo and 15 again on redo.
        // This relies on undo and redo of the record taking turns.
        material->placement.angle = -material->placement.angle;
        material->image.copyRect(0, 0, *record.pixels32, 0, 0, record.pixels32->width(), record.pixels32->height());
        // The levels are derived from the image, so they are rebuilt after the copy and before the
        // materials are rendered.
        material->pyramid.rebuildLevels();
        undoExecMaterialTail(*a.layer, a.view, a.target);
    }
    return RefreshFlag::NAVI_R;
}

// The handler of every kind up to the group markers, indexed by the kind; the markers walk the
// history itself and are dispatched by CMangaUndo.
constexpr size_t undoHandlerCount = size_t(UndoKind::groupBegin);

// Evaluated at compile time, where writing past the end of the array is an error. A kind given a
// handler here must therefore be numbered below groupBegin, or the table does not compile.
constexpr std::array<UndoApplyFn, undoHandlerCount> undoHandlerTable()
{
    std::array<UndoApplyFn, undoHandlerCount> table{};
    // Filled first, so that a kind without an entry below gets a handler that does nothing instead
    // of a null pointer.
    table.fill(undoApplyNothing);
    const auto set = [&table](UndoKind kind, UndoApplyFn fn) { table[size_t(kind)] = fn; };
    set(UndoKind::layerList, undoApplyLayerList);
    set(UndoKind::resolution, undoApplyResolution);
    set(UndoKind::background, undoApplyBackground);
    set(UndoKind::region32, undoApplyRegion);
    set(UndoKind::region8, undoApplyRegion);
    set(UndoKind::region1, undoApplyRegion);
    set(UndoKind::selection, undoApplySelection);
    set(UndoKind::layerImage, undoApplyLayerImage);
    set(UndoKind::layerPair, undoApplyLayerImage);
    set(UndoKind::layerAndSelection, undoApplyLayerImage);
    set(UndoKind::folderContent, undoApplyFolderContent);
    set(UndoKind::severalLayers, undoApplySeveralLayers);
    set(UndoKind::layerAdded, undoApplyLayerAdded);
    set(UndoKind::layerDeleted, undoApplyLayerAdded);
    set(UndoKind::layerMove, undoApplyLayerMove);
    set(UndoKind::layerMoveClipped, undoApplyLayerMove);
    set(UndoKind::layerOrder, undoApplyLayerOrder);
    set(UndoKind::layerOrderClipped, undoApplyLayerOrder);
    set(UndoKind::mergeDown, undoApplyMergeDown);
    set(UndoKind::linkGroups, undoApplyLinkGroups);
    set(UndoKind::attributes, undoApplyAttributes);
    set(UndoKind::severalAttributes, undoApplySeveralAttributes);
    set(UndoKind::layerOffset, undoApplyLayerOffset);
    set(UndoKind::moveSelected, undoApplyMovedPixels);
    set(UndoKind::copySelected, undoApplyMovedPixels);
    set(UndoKind::severalOffsets, undoApplySeveralOffsets);
    set(UndoKind::vectorObject, undoApplyVectorObject);
    set(UndoKind::vectorProps, undoApplyVectorObject);
    set(UndoKind::vectorAdded, undoApplyVectorAdded);
    set(UndoKind::vectorDeleted, undoApplyVectorAdded);
    set(UndoKind::vectorOrder, undoApplyVectorOrder);
    set(UndoKind::vectorMove, undoApplyVectorTransform);
    set(UndoKind::vectorRotate, undoApplyVectorTransform);
    set(UndoKind::canvasRotation, undoApplyCanvasRotation);
    set(UndoKind::materialAdded, undoApplyMaterialAdded);
    set(UndoKind::materialDeleted, undoApplyMaterialAdded);
    set(UndoKind::materialChange, undoApplyMaterialChange);
    set(UndoKind::materialOrder, undoApplyMaterialOrder);
    set(UndoKind::materialImage, undoApplyMaterialImage);
    return table;
}

constexpr std::array<UndoApplyFn, undoHandlerCount> undoHandlers = undoHandlerTable();

} // namespace

// A direction of 0 undoes and 1 redoes; any other value takes no record and changes no layer. If
// kind is given, it receives the kind of the applied record, the last one applied for a group, or
// -1 when there was none.
RefreshFlags CMangaUndo::execute(int32_t direction, TPaintContext* target, CMangaDocument& document,
                                 CMangaViewRefresh& view, int32_t* kind)
{
    if (kind)
        *kind = -1;
    if (!canUndo() && !canRedo())
        return RefreshFlag::NONE;
    // Set only after the early return, so that it is paired with the restore at the single exit
    // below.
    const TCursorHandle cursor = setWaitCursor();
    TMangaUndoEntry* record = direction == 0 ? takeUndo(document) : direction == 1 ? takeRedo() : nullptr;
    document.clearStrokeBuffers();
    RefreshFlags flags;
    if (record) {
        // Written before the record is applied, because applyGroup() may replace it with the kind
        // of the last record it reached.
        if (kind)
            *kind = int32_t(record->kind);
        flags = applyRecord(*record, direction == 0, target, document, view, kind);
        // A region restore reports its rectangle to the view; any other record may change the
        // composite in ways no rectangle describes, so every kept composite of it goes. A group's
        // members pass here one by one.
        if (!changesFollowedByRectangle(record->kind) && record->kind != UndoKind::groupBegin
            && record->kind != UndoKind::groupEnd)
            document.invalidateComposite();
        document.clearVectorObjectFlags();
    }
    restoreCursor(cursor);
    return flags;
}

RefreshFlags CMangaUndo::applyRecord(TMangaUndoEntry& record, bool undoing, TPaintContext* target,
                                     CMangaDocument& document, CMangaViewRefresh& view, int32_t* kind)
{
    // Markers have to leave before the lookup, as the table ends just below groupBegin.
    if (record.kind == UndoKind::groupBegin || record.kind == UndoKind::groupEnd)
        return applyGroup(record.kind, undoing, target, document, view, kind);
    // A kind outside the table (a damaged record) changes nothing.
    const auto index = size_t(record.kind);
    if (index >= undoHandlers.size())
        return RefreshFlag::NONE;
    // The fields are filled by position, so this list has to keep the order in which TUndoApply
    // declares them.
    return undoHandlers[index](
        TUndoApply{record, undoing, target, document, view, document.layers.at(record.layerIndex())});
}

RefreshFlags CMangaUndo::applyGroup(UndoKind marker, bool undoing, TPaintContext* target, CMangaDocument& document,
                                    CMangaViewRefresh& view, int32_t* kind)
{
    // Undoing the end marker undoes back through the begin marker; redoing the begin marker
    // redoes forward through the end marker. The other two directions leave a lone marker.
    const int32_t direction = undoing ? 0 : 1;
    const int32_t stop = int32_t(undoing ? UndoKind::groupBegin : UndoKind::groupEnd);
    // Undoing groupEnd compares true with true and goes on; redoing groupBegin compares false with
    // false and goes on too. Undoing groupBegin or redoing groupEnd gives a mismatch, which is how
    // the last marker of a run ends without starting another.
    if ((marker == UndoKind::groupEnd) != undoing)
        return RefreshFlag::NONE;
    RefreshFlags flags;
    int32_t applied = -1;
    // For the records begin, A, B, end, undoing end continues with B, A and begin, where applied
    // equals stop. If the history runs out before that marker, the loop ends there with what has
    // been applied so far.
    while (applied != stop && (undoing ? canUndo() : canRedo())) {
        flags |= execute(direction, target, document, view, &applied);
        // Still -1 when execute() got no record. Without this exit the loop could repeat without
        // making progress.
        if (applied < 0)
            break;
    }
    // A complete group reports its far marker, groupBegin after an undo. If no further record was
    // applied, the starting marker's kind, already written by execute(), stays.
    if (kind && applied >= 0)
        *kind = applied;
    return flags;
}

} // namespace tolv
