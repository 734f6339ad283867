/*
 * Records undo entries, one push method per kind of command. A push takes a slot with beginPush(),
 * fills the fields its kind uses and ends with commit(), or with finishPush() where a copy may
 * fail, so that a partial record is abandoned instead of committed. The numbered fields param1 to
 * param4 and real1 to real3 have no fixed meaning: kind decides how they are read, so a change to
 * their order here has to be matched wherever entries are applied. Checks that may refuse a push
 * come before beginPush(), so that no slot is taken for nothing.
 */
#include <algorithm>
#include <new>
#include <utility>

#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "engine/history/manga_undo_copy.h"
#include "engine/history/manga_undo_layer_list.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

namespace {

// Only the all-zero rect counts as null. A rect with no width at x 5 does not, and is pushed like
// any other.
bool undoPushIsNull(const TRect& rect)
{
    return rect.x == 0 && rect.y == 0 && rect.w == 0 && rect.h == 0;
}

// The parent id of every layer in list order, and with ids the id of every layer too.
void undoPushOrder(TMangaUndoEntry& entry, const CMangaDocument& document, bool ids)
{
    // Both lists are cleared even when ids is false, so an entry without ids has an empty list and
    // not one from earlier use of the slot.
    entry.values.clear();
    entry.ids.clear();
    for (int32_t i = 0; i < document.layers.count(); ++i) {
        const CMangaLayer* layer = document.layers.at(i);
        entry.values.push_back(layer->parentId);
        if (ids)
            entry.ids.push_back(layer->id);
    }
}

// Indices of the layer's vector objects that are shown and selected, in list order.
void undoPushSelectedObjects(TMangaUndoEntry& entry, const CMangaLayer& layer)
{
    entry.values.clear();
    // The indices are fixed at the time of the push, so later changes of selection do not alter
    // the entry. With objects 1 and 3 selected and 1 hidden, values becomes {3}.
    for (int32_t k = 0; k < layer.vectors.count(); ++k) {
        const CMangaVector* object = layer.vectors.at(k);
        if (object && object->prop.visible && layer.vectors.isSelected(k))
            entry.values.push_back(k);
    }
}

// Copies the object in its present state and notes where it sits. False means the copy could not
// be allocated; the caller hands that to finishPush(), which abandons the entry.
bool undoPushObjectCopy(TMangaUndoEntry& entry, const CMangaVector& object, int32_t layerIndex, int32_t objectIndex)
{
    entry.param1 = layerIndex;
    entry.param2 = objectIndex;
    entry.vectorObject.reset(new (std::nothrow) CMangaVector());
    if (!entry.vectorObject)
        return false;
    entry.vectorObject->copyFrom(object, object.document);
    return true;
}

// The result can be null, so callers test it before they use it.
CMangaMaterial* undoPushCurrentMaterial(CMangaLayer& layer)
{
    return layer.materials.list.at(layer.materials.list.currentIndex());
}

} // namespace

// Opens an entry that the caller must close with commit() or finishPush(). Only kind and name are
// set here; the other fields are up to the caller.
TMangaUndoEntry& CMangaUndo::beginPush(UndoKind kind, std::string name)
{
    TMangaUndoEntry& entry = nextSlot();
    entry.kind = kind;
    entry.name = std::move(name);
    return entry;
}

// Takes the combined result of all copies a push needs. Callers join them with &&, so once one has
// failed the later ones are not tried.
void CMangaUndo::finishPush(bool whole)
{
    if (whole)
        commit();
    else
        abandon();
}

void CMangaUndo::pushLayerList(CMangaDocument& document, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::layerList, std::move(name));
    entry.layerList.reset(new (std::nothrow) CMangaUndoLayerList());
    // The commands recorded so (image and canvas size, merges, deletes) build new layers or images
    // and leave the old tiles as they are: holding them costs no pass over the pixels before the
    // command, where packing every layer would cost more than most of those commands.
    if (entry.layerList)
        entry.layerList->pixelStore = UndoPixelStore::shared;
    // A list that could not be allocated and a capture that failed end the same way, with the
    // entry abandoned.
    finishPush(entry.layerList && entry.layerList->capture(document));
}

void CMangaUndo::pushResolution(int32_t oldDpi, int32_t newDpi, std::string name)
{
    // Nothing here can fail to copy, so the entry is committed directly; the other pushes that
    // only store values do the same.
    TMangaUndoEntry& entry = beginPush(UndoKind::resolution, std::move(name));
    entry.param1 = oldDpi;
    entry.param2 = newDpi;
    commit();
}

void CMangaUndo::pushBackground(const CMangaDocument& document, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::background, std::move(name));
    // The checkerboard flag is stored as 1 or 0 in param1, and the colour follows as red, green
    // and blue in param2 to param4.
    entry.param1 = document.checkerBG ? 1 : 0;
    entry.param2 = document.background.r;
    entry.param3 = document.background.g;
    entry.param4 = document.background.b;
    commit();
}

// Shared body of the three region pushes. The wrappers keep kind and image type in step: region32
// goes with CImage32, region8 with CImage8 and region1 with CImage1.
template <class TileImage>
void CMangaUndo::pushRegion(UndoKind kind, const CImageTile<TileImage>& image, const TRect& rect, int32_t layerIndex,
                            std::string name)
{
    // Tested before a slot is taken, so a null rect leaves the history as it was.
    if (undoPushIsNull(rect))
        return;
    TMangaUndoEntry& entry = beginPush(kind, std::move(name));
    entry.rect = rect;
    entry.param1 = layerIndex;
    // All three choices are members of the same type, so the reference names the entry's own block
    // and the copy lands in the entry. Any kind other than region32 and region8 falls through to
    // tiles1.
    std::unique_ptr<CMangaUndoTiles>& block = kind == UndoKind::region32 ? entry.tiles32
        : kind == UndoKind::region8                                      ? entry.tiles8
                                                                         : entry.tiles1;
    finishPush(undo_copy::copyTiles(block, image, &rect, tileStoreMethod));
}

void CMangaUndo::pushRegion32(const CImageTile<CImage32>& image, const TRect& rect, int32_t layerIndex,
                              std::string name)
{
    pushRegion(UndoKind::region32, image, rect, layerIndex, std::move(name));
}

void CMangaUndo::pushRegion8(const CImageTile<CImage8>& image, const TRect& rect, int32_t layerIndex, std::string name)
{
    pushRegion(UndoKind::region8, image, rect, layerIndex, std::move(name));
}

void CMangaUndo::pushRegion1(const CImageTile<CImage1>& image, const TRect& rect, int32_t layerIndex, std::string name)
{
    pushRegion(UndoKind::region1, image, rect, layerIndex, std::move(name));
}

void CMangaUndo::pushSelection(const CImageTile<CImage8>& mask, const TRect& rect, int32_t selectionIndex,
                               int32_t selectState, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::selection, std::move(name));
    entry.rect = rect;
    entry.param1 = selectionIndex;
    entry.selectionState = selectState;
    // The mask goes into tiles8, the field region8 entries use for layer pixels; only kind tells
    // the two apart.
    finishPush(undo_copy::copyTiles(entry.tiles8, mask, &rect, tileStoreMethod));
}

void CMangaUndo::pushLayerImage(CMangaLayer& layer, int32_t index, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::layerImage, std::move(name));
    entry.param1 = index;
    // The copy is taken during this call, so the push has to come before the command changes the
    // layer.
    finishPush(undo_copy::copyLayer(entry.layer, &layer, layer.document));
}

void CMangaUndo::pushLayerPair(CMangaLayer& layerA, CMangaLayer& layerB, int32_t indexA, int32_t indexB,
                               std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::layerPair, std::move(name));
    entry.param1 = indexA;
    entry.param2 = indexB;
    // Layer A goes with param1 and layer, layer B with param2 and layer2. If the second copy
    // fails, the first is abandoned along with the entry.
    finishPush(undo_copy::copyLayer(entry.layer, &layerA, layerA.document)
               && undo_copy::copyLayer(entry.layer2, &layerB, layerB.document));
}

void CMangaUndo::pushLayerAndSelection(CMangaLayer& layer, int32_t index, const CMangaSelection& selection,
                                       std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::layerAndSelection, std::move(name));
    entry.param1 = index;
    // The mask is copied with null in place of a rect, and entry.rect is not set for this kind.
    finishPush(undo_copy::copyLayer(entry.layer, &layer, layer.document)
               && undo_copy::copyTiles(entry.tiles8, selection.mask, nullptr, tileStoreMethod));
}

void CMangaUndo::pushFolderContent(CMangaDocument& document, int32_t first, int32_t last, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::folderContent, std::move(name));
    entry.param1 = first;
    entry.param2 = last;
    entry.layerList.reset(new (std::nothrow) CMangaUndoLayerList());
    // Both ends are included: first 4 and last 6 keep three snapshots, for layers 4, 5 and 6.
    // Snapshot i belongs to layer first + i, so param1 is needed to place them again.
    finishPush(entry.layerList && entry.layerList->captureRange(document, first, last));
}

void CMangaUndo::pushLayersImage(CMangaDocument& document, const std::vector<int32_t>& indices, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::severalLayers, std::move(name));
    // Kept in the same order as the snapshots, since entry i of values names the layer of snapshot
    // i. Sorting this list or removing duplicates would put pixels into the wrong layers.
    entry.values = indices;
    entry.layerList.reset(new (std::nothrow) CMangaUndoLayerList());
    finishPush(entry.layerList && entry.layerList->captureIndices(document, indices));
}

void CMangaUndo::pushLayerAdded(int32_t index, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::layerAdded, std::move(name));
    // The position alone is kept; no pixels are copied for an added layer.
    entry.param1 = index;
    commit();
}

void CMangaUndo::pushLayerDeleted(CMangaLayer& layer, int32_t index, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::layerDeleted, std::move(name));
    entry.param1 = index;
    // The whole layer is copied, so this must run while the layer still exists.
    finishPush(undo_copy::copyLayer(entry.layer, &layer, layer.document));
}

void CMangaUndo::pushLayerMove(const CMangaDocument& document, int32_t target, int32_t source, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::layerMove, std::move(name));
    entry.param1 = target;
    entry.param2 = source;
    // Stores the parent ids by list position as they are now, so the push belongs before the move.
    // The ids list stays empty for this kind.
    undoPushOrder(entry, document, false);
    commit();
}

void CMangaUndo::pushLayerOrder(const CMangaDocument& document, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::layerOrder, std::move(name));
    undoPushOrder(entry, document, true);
    // The current index is kept beside the order, because the position of the active layer may
    // differ once the layers have been rearranged.
    entry.param1 = document.layers.currentIndex();
    commit();
}

void CMangaUndo::pushLayerMoveClip(const CMangaDocument& document, int32_t target, int32_t source, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::layerMoveClipped, std::move(name));
    entry.param1 = target;
    entry.param2 = source;
    undoPushOrder(entry, document, false);
    // Keeps the attributes of the layer at source as well as the order. With no layer there,
    // entry.attributes is not written.
    if (const CMangaLayer* layer = document.layers.at(source))
        entry.attributes = layer->attributes;
    commit();
}

void CMangaUndo::pushLayerOrderClip(const CMangaDocument& document, int32_t target, int32_t clipIndex, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::layerOrderClipped, std::move(name));
    // A target past the end is brought back to the last layer: with 5 layers, 5 becomes 4 while 2
    // stays 2. An empty list gives -1.
    entry.param1 = std::min(target, document.layers.count() - 1);
    entry.param2 = clipIndex;
    if (const CMangaLayer* layer = document.layers.at(clipIndex))
        entry.attributes = layer->attributes;
    undoPushOrder(entry, document, true);
    commit();
}

void CMangaUndo::pushMergeDown(CMangaLayer& upper, int32_t upperIndex, CMangaLayer& lower, int32_t lowerIndex,
                               int32_t flag, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::mergeDown, std::move(name));
    // The upper layer pairs with param1 and layer, the lower one with param2 and layer2.
    entry.param1 = upperIndex;
    entry.param2 = lowerIndex;
    entry.param3 = flag;
    // The merge drops the upper layer and writes the lower one: the record holds both layers' tiles
    // (the lower one's are copied as the merge writes them) rather than packing both before it.
    finishPush(undo_copy::copyLayer(entry.layer, &upper, upper.document, UndoPixelStore::shared)
               && undo_copy::copyLayer(entry.layer2, &lower, lower.document, UndoPixelStore::shared));
}

void CMangaUndo::pushLayerGroups(const CMangaDocument& document, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::linkGroups, std::move(name));
    entry.values.clear();
    // One group value per layer, so values[i] belongs to the layer at position i.
    for (int32_t i = 0; i < document.layers.count(); ++i)
        entry.values.push_back(document.layers.at(i)->group);
    commit();
}

void CMangaUndo::pushLayerAttributes(int32_t index, const TLayerAttributes& attributes, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::attributes, std::move(name));
    entry.param1 = index;
    // The attributes come from the caller and are not read from the layer, so the caller decides
    // which state is kept, for instance the one before a change already made.
    entry.attributes = attributes;
    commit();
}

void CMangaUndo::pushLayersAttributes(const CMangaDocument& document, const std::vector<int32_t>& indices,
                                      std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::severalAttributes, std::move(name));
    entry.values = indices;
    entry.layerFlags.clear();
    for (const int32_t index : indices) {
        TUndoLayerFlags flags;
        if (const CMangaLayer* layer = document.layers.at(index)) {
            flags.clipping = layer->attributes.clipping;
            flags.protectAlpha = layer->attributes.protectAlpha;
            flags.locked = layer->attributes.locked;
            flags.alpha = layer->attributes.alpha;
        }
        // Added for missing layers too, with default flags, so that layerFlags stays in step with
        // values. For indices {1, 9, 2} with no layer 9, the third entry still belongs to layer 2.
        entry.layerFlags.push_back(flags);
    }
    commit();
}

void CMangaUndo::pushLayerOffset(int32_t index, int32_t dx, int32_t dy, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::layerOffset, std::move(name));
    entry.param1 = index;
    // Only the distance is stored, with no pixels. pushLayersOffset() uses param2 and param3 the
    // same way and lists its layers in values, leaving param1 unset.
    entry.param2 = dx;
    entry.param3 = dy;
    commit();
}

void CMangaUndo::pushMoveSelected(CMangaLayer& layer, int32_t index, const CMangaSelection& selection,
                                  const TRect& rect, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::moveSelected, std::move(name));
    entry.param1 = index;
    entry.rect = rect;
    entry.selectionState = selection.selectState;
    // The mask is kept as a tiled image of its own and not as a tile block, next to the layer
    // pixels that copyLayerPixels takes for rect. Both have to succeed for the entry to be
    // committed.
    entry.maskCopy.reset(new (std::nothrow) CImageTile<CImage8>());
    finishPush(entry.maskCopy && entry.maskCopy->copyFrom(selection.mask)
               && undo_copy::copyLayerPixels(entry, layer, rect));
}

void CMangaUndo::pushCopySelected(CMangaLayer& layer, int32_t index, const TRect& rect, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::copySelected, std::move(name));
    entry.param1 = index;
    entry.rect = rect;
    // Like pushMoveSelected() but without the mask or the selection state: the entry holds just
    // the layer's pixels for rect.
    finishPush(undo_copy::copyLayerPixels(entry, layer, rect));
}

void CMangaUndo::pushLayersOffset(const std::vector<int32_t>& indices, int32_t dx, int32_t dy, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::severalOffsets, std::move(name));
    entry.param2 = dx;
    entry.param3 = dy;
    entry.values = indices;
    commit();
}

void CMangaUndo::pushVectorObject(const CMangaVector& object, int32_t layerIndex, int32_t objectIndex, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::vectorObject, std::move(name));
    finishPush(undoPushObjectCopy(entry, object, layerIndex, objectIndex));
}

void CMangaUndo::pushVectorObjectAdded(int32_t layerIndex, int32_t objectIndex, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::vectorAdded, std::move(name));
    entry.param1 = layerIndex;
    // The object's position is enough here; its content is not copied, unlike in
    // pushVectorObjectDeleted().
    entry.param2 = objectIndex;
    commit();
}

void CMangaUndo::pushVectorObjectDeleted(const CMangaVector& object, int32_t layerIndex, int32_t objectIndex,
                                         std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::vectorDeleted, std::move(name));
    // Same record as pushVectorObject() under another kind, taken while the object still exists.
    finishPush(undoPushObjectCopy(entry, object, layerIndex, objectIndex));
}

void CMangaUndo::pushTextChange(const TVectorProp& props, int32_t layerIndex, int32_t objectIndex, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::vectorProps, std::move(name));
    entry.param1 = layerIndex;
    entry.param2 = objectIndex;
    // The properties are the caller's, not read from the object, so they may be those from before
    // an edit.
    entry.vectorProps = props;
    commit();
}

void CMangaUndo::pushVectorObjectOrder(int32_t layerIndex, int32_t newIndex, int32_t oldIndex, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::vectorOrder, std::move(name));
    entry.param1 = layerIndex;
    // The new index comes before the old one here, while pushMaterialOrder() stores the old one
    // first. Code that applies the entries must not treat the two kinds alike.
    entry.param2 = newIndex;
    entry.param3 = oldIndex;
    commit();
}

void CMangaUndo::pushVectorMove(const CMangaLayer& layer, int32_t index, double dx, double dy, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::vectorMove, std::move(name));
    entry.param1 = index;
    entry.real1 = dx;
    entry.real2 = dy;
    // Only the shown and selected objects are listed, so the move is tied to those objects and not
    // to the whole layer.
    undoPushSelectedObjects(entry, layer);
    commit();
}

void CMangaUndo::pushVectorRotate(const CMangaLayer& layer, int32_t index, double angle, double cx, double cy,
                                  std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::vectorRotate, std::move(name));
    entry.param1 = index;
    // The angle takes real1, so cx and cy move on to real2 and real3; in a vectorMove entry real1
    // and real2 hold dx and dy.
    entry.real1 = angle;
    entry.real2 = cx;
    entry.real3 = cy;
    undoPushSelectedObjects(entry, layer);
    commit();
}

void CMangaUndo::pushCanvasRotate(int32_t rotateOp, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::canvasRotation, std::move(name));
    entry.rotateOp = rotateOp;
    commit();
}

void CMangaUndo::pushMaterialAdded(CMangaLayer& layer, int32_t index, const CImageTile<CImage32>& image,
                                   std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::materialAdded, std::move(name));
    entry.param1 = index;
    // An empty material list is recorded as -1, whatever currentIndex() would return for it.
    entry.param2 = layer.materials.list.count() > 0 ? layer.materials.list.currentIndex() : -1;
    if (const CMangaMaterial* material = undoPushCurrentMaterial(layer))
        undo_copy::recordMaterialState(entry, *material);
    // The pixels come from the image passed in, not from the current material, so they are copied
    // even when there is no current material and its state is left unrecorded.
    finishPush(undo_copy::copyImage32(entry.pixels32, &image));
}

void CMangaUndo::pushMaterialDeleted(CMangaLayer& layer, int32_t index, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::materialDeleted, std::move(name));
    entry.param1 = index;
    entry.param2 = layer.materials.list.count() > 0 ? layer.materials.list.currentIndex() : -1;
    const CMangaMaterial* material = undoPushCurrentMaterial(layer);
    if (material)
        undo_copy::recordMaterialState(entry, *material);
    // Without a current material there are no pixels to copy and the entry is still committed.
    // With one, a failed image copy abandons it.
    finishPush(!material || undo_copy::copyImage32(entry.pixels32, &material->image));
}

void CMangaUndo::pushMaterialChange(CMangaLayer& layer, int32_t index, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::materialChange, std::move(name));
    entry.param1 = index;
    entry.param2 = layer.materials.list.currentIndex();
    // Records the state of the current material but not its image, so nothing here can fail and
    // the entry is committed directly.
    if (const CMangaMaterial* material = undoPushCurrentMaterial(layer))
        undo_copy::recordMaterialState(entry, *material);
    commit();
}

void CMangaUndo::pushMaterialOrder(int32_t index, int32_t oldIndex, int32_t newIndex, std::string name)
{
    TMangaUndoEntry& entry = beginPush(UndoKind::materialOrder, std::move(name));
    entry.param1 = index;
    entry.param2 = oldIndex;
    entry.param3 = newIndex;
    commit();
}

void CMangaUndo::pushMaterialImage(CMangaLayer& layer, int32_t index, std::string name)
{
    const CMangaMaterial* material = undoPushCurrentMaterial(layer);
    // Only a current material of the image type has an entry made for it. The test comes before
    // beginPush(), so nothing has to be abandoned.
    if (!material || material->type != CMangaMaterial::typeImage)
        return;
    TMangaUndoEntry& entry = beginPush(UndoKind::materialImage, std::move(name));
    entry.param1 = index;
    entry.param2 = layer.materials.list.currentIndex();
    entry.param3 = 0;
    // Of the material's placement only the colour is kept beside the image; the full state is not
    // recorded as in pushMaterialChange().
    entry.materialColor = material->placement.colour;
    finishPush(undo_copy::copyImage32(entry.pixels32, &material->image));
}

// Commits a marker entry that holds only a kind and a name. Nothing here checks that it is
// matched, so callers have to follow it with pushGroupEnd() after the pushes that belong together.
void CMangaUndo::pushGroupBegin(std::string name)
{
    beginPush(UndoKind::groupBegin, std::move(name));
    commit();
}

void CMangaUndo::pushGroupEnd(std::string name)
{
    beginPush(UndoKind::groupEnd, std::move(name));
    commit();
}

} // namespace tolv
