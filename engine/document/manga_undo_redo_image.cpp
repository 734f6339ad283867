/*
 * Fills the redo image of an undo entry by saving the present state that undoing it is about to
 * overwrite. captureRedoImage switches on the entry's kind: some kinds copy tiles, layers,
 * attributes or objects out of the document, others only carry over values the entry already
 * holds. It has to run before the undo is applied, because afterwards the document no longer shows
 * the state to return to. The helpers report false when an allocation or copy fails, and a missing
 * layer, selection or object counts as success with nothing to save.
 */
#include <new>

#include "engine/document/manga_document.h"
#include "engine/document/manga_undo.h"
#include "engine/document/manga_undo_layer.h"
#include "engine/document/manga_undo_layer_list.h"
#include "engine/document/manga_undo_tiles.h"
#include "engine/document/manga_vector.h"

namespace tolv {

namespace {

// The tiles of image meeting rect (null: all of it) in a new block.
template <class TileImage>
bool redoImageTiles(std::unique_ptr<CMangaUndoTiles>& block, const CImageTile<TileImage>& image, const TRect* rect,
                    int32_t method)
{
    // The nothrow allocation turns running out of memory into a false result, which the caller can
    // answer by giving up redo while the undo still goes ahead.
    block.reset(new (std::nothrow) CMangaUndoTiles(method));
    return block && block->copyTiles(image, rect);
}

bool redoImageLayer(std::unique_ptr<CMangaUndoLayer>& snapshot, CMangaDocument& document, int32_t index)
{
    CMangaLayer* layer = document.layers.at(index);
    // No layer at this index means nothing to save, so the snapshot pointer stays as it was and
    // the capture still succeeds.
    if (!layer)
        return true;
    snapshot.reset(new (std::nothrow) CMangaUndoLayer());
    return snapshot && snapshot->capture(*layer, &document);
}

// A new tiled image of the rectangle's size holding image's pixels under it.
template <class TileImage>
bool redoImagePixels(std::unique_ptr<CImageTile<TileImage>>& copy, CImageTile<TileImage>& image, const TRect& rect)
{
    copy.reset(new (std::nothrow) CImageTile<TileImage>());
    if (!copy || !copy->resize(rect.w, rect.h))
        return false;
    // The copy starts at its own origin: with rect.x at 90, the document pixel at x 100 lands at x
    // 10.
    copy->copyRect(0, 0, image, rect.x, rect.y, rect.w, rect.h);
    return true;
}

bool redoImageTiledCopy(std::unique_ptr<CImageTile<CImage32>>& copy, const CImageTile<CImage32>* source)
{
    if (!source)
        return true;
    copy.reset(new (std::nothrow) CImageTile<CImage32>());
    return copy && copy->copyFrom(*source);
}

// Stops at the first tile that is present, without looking at its pixels. With countFills set, an
// absent tile with a non-zero fill value counts as content too.
bool redoImageHasContent(const CImageTile<CImage8>& mask, bool countFills)
{
    for (int32_t row = 0; row < mask.tilesY(); ++row)
        for (int32_t col = 0; col < mask.tilesX(); ++col) {
            uint8_t fill = 0;
            if (mask.tileAndFill(col, row, fill) || (countFills && fill != 0))
                return true;
        }
    return false;
}

// A material's placement in the form material entries record it, by its type.
void redoImageMaterialState(TMangaUndoEntry& redo, const CMangaMaterial& material)
{
    const TMaterialPlacement& p = material.placement;
    // The form is chosen by redo.param3, not by the material, so the caller must have copied the
    // entry's parameters first.
    if (redo.param3 == 0) {
        redo.real1 = p.x;
        redo.real2 = p.y;
        redo.real3 = p.scaleX;
        redo.real4 = p.scaleY;
        redo.real5 = p.angle;
    } else if (redo.param3 == 1) {
        redo.real1 = p.x0;
        redo.real2 = p.y0;
        redo.real3 = p.x1;
        redo.real4 = p.y1;
        redo.real5 = p.width;
    } else {
        // Types other than 0 and 1 keep a point list, and their width goes into real1, where type
        // 1 uses real5.
        redo.points = p.points;
        redo.real1 = p.width;
    }
    redo.materialColor = p.colour;
}

// Copies the first n of three parameters and leaves the rest of redo alone: n = 2 sets param1 and
// param2 but keeps param3.
void redoImageCopyParams(TMangaUndoEntry& redo, const TMangaUndoEntry& entry, int32_t n)
{
    redo.param1 = n >= 1 ? entry.param1 : redo.param1;
    redo.param2 = n >= 2 ? entry.param2 : redo.param2;
    redo.param3 = n >= 3 ? entry.param3 : redo.param3;
}

void redoImageCopyPlacement(TMangaUndoEntry& redo, const TMangaUndoEntry& entry)
{
    redoImageCopyParams(redo, entry, 3);
    redo.real1 = entry.real1;
    redo.real2 = entry.real2;
    redo.real3 = entry.real3;
    redo.real4 = entry.real4;
    redo.real5 = entry.real5;
    redo.materialColor = entry.materialColor;
}

} // namespace

// Returns false only when a copy could not be made whole. redo.kind is not written here, and
// fields a kind does not use are left untouched.
bool CMangaUndo::captureRedoImage(const TMangaUndoEntry& entry, TMangaUndoEntry& redo, CMangaDocument& document)
{
    // Looked up before the kind is known, so it has meaning only for kinds whose param1 is a layer
    // index. For kind 7 param1 picks a selection instead and this pointer is not used.
    CMangaLayer* layer = document.layers.at(entry.param1);
    const int32_t layerCount = document.layers.count();
    // Writes one value per layer in list order, so position i belongs to layer i. Clearing first
    // keeps values from an earlier use of the slot out of the list.
    auto everyLayer = [&](std::vector<int32_t>& out, auto field) {
        out.clear();
        for (int32_t i = 0; i < layerCount; ++i)
            out.push_back(field(*document.layers.at(i)));
    };
    auto parentIds = [&] { everyLayer(redo.values, [](const CMangaLayer& l) { return l.parentId; }); };
    auto layerIds = [&] { everyLayer(redo.ids, [](const CMangaLayer& l) { return l.id; }); };
    CMangaSelection* current = document.selections.at(document.selections.currentIndex());

    switch (entry.kind) {
    case 1:
        redo.layerList.reset(new (std::nothrow) CMangaUndoLayerList());
        return redo.layerList && redo.layerList->capture(document);
    case 2:
        // The entry already carries the redo value in param2, so it moves to param1 and nothing is
        // read from the document.
        redo.param1 = entry.param2;
        return true;
    case 3:
        redo.param1 = document.checkerBG ? 1 : 0;
        redo.param2 = document.background.r;
        redo.param3 = document.background.g;
        redo.param4 = document.background.b;
        return true;
    case 4:
    case 5:
    case 6:
        // The same rectangle selects the tiles for undo and redo, so the redo image covers the
        // area the undo overwrites.
        redo.rect = entry.rect;
        redo.param1 = entry.param1;
        if (!layer)
            return true;
        if (entry.kind == 4)
            return redoImageTiles(redo.tiles32, layer->image32, &redo.rect, tileStoreMethod);
        if (entry.kind == 5)
            return redoImageTiles(redo.tiles8, layer->image8, &redo.rect, tileStoreMethod);
        return redoImageTiles(redo.tiles1, layer->image1, &redo.rect, tileStoreMethod);
    case 7: {
        redo.rect = entry.rect;
        redo.param1 = entry.param1;
        const CMangaSelection* selection = document.selections.at(entry.param1);
        if (!selection)
            return true;
        // 2 records a mask with content and 0 an empty one. Fill values count here, unlike in kind
        // 24, which looks for tiles only.
        redo.selectionState = redoImageHasContent(selection->mask, true) ? 2 : 0;
        return redoImageTiles(redo.tiles8, selection->mask, &redo.rect, tileStoreMethod);
    }
    case 8:
    case 13:
        redo.param1 = entry.param1;
        return redoImageLayer(redo.layer, document, entry.param1);
    case 9:
        redoImageCopyParams(redo, entry, 2);
        return redoImageLayer(redo.layer, document, entry.param1)
            && redoImageLayer(redo.layer2, document, entry.param2);
    case 10:
        redo.param1 = entry.param1;
        // The null rectangle takes the whole mask of the current selection. Without a current
        // selection the layer snapshot alone is enough.
        return redoImageLayer(redo.layer, document, entry.param1)
            && (!current || redoImageTiles(redo.tiles8, current->mask, nullptr, tileStoreMethod));
    case 11:
        redoImageCopyParams(redo, entry, 2);
        redo.layerList.reset(new (std::nothrow) CMangaUndoLayerList());
        return redo.layerList && redo.layerList->captureRange(document, entry.param1, entry.param2);
    case 12:
        redo.values = entry.values;
        redo.layerList.reset(new (std::nothrow) CMangaUndoLayerList());
        // The values are the layer indices to capture, and they are copied too so that redo can
        // match each snapshot to its place.
        return redo.layerList && redo.layerList->captureIndices(document, entry.values);
    case 14:
        redo.param1 = entry.param1;
        return true;
    case 15:
        redoImageCopyParams(redo, entry, 2);
        parentIds();
        return true;
    case 16:
        // Order, nesting and the current layer are all recorded from the document as it stands,
        // not from the entry.
        layerIds();
        parentIds();
        redo.param1 = document.layers.currentIndex();
        return true;
    case 17:
    case 18:
        redoImageCopyParams(redo, entry, 2);
        if (layer)
            redo.attributes = layer->attributes;
        parentIds();
        // Only kind 18 also needs the layer ids; kind 17 records attributes and parents.
        if (entry.kind == 18)
            layerIds();
        return true;
    case 19:
    case 23:
    case 31:
    case 38:
        redoImageCopyParams(redo, entry, 3);
        return true;
    case 20:
        everyLayer(redo.values, [](const CMangaLayer& l) { return l.group; });
        return true;
    case 21:
        redo.param1 = entry.param1;
        if (layer)
            redo.attributes = layer->attributes;
        return true;
    case 22:
        redo.values = entry.values;
        redo.layerFlags.clear();
        for (const int32_t index : entry.values) {
            TUndoLayerFlags flags;
            if (const CMangaLayer* listed = document.layers.at(index)) {
                flags.clipping = listed->attributes.clipping;
                flags.protectAlpha = listed->attributes.protectAlpha;
                flags.locked = listed->attributes.locked;
                flags.alpha = listed->attributes.alpha;
            }
            // Pushed even when the layer is missing, so layerFlags[i] stays paired with values[i].
            // For values {4, 9} without a layer 9, the second element holds default flags.
            redo.layerFlags.push_back(flags);
        }
        return true;
    case 24:
    case 25: {
        redo.rect = entry.rect;
        redoImageCopyParams(redo, entry, 3);
        // Kind 24 also saves the current selection's whole mask, not just the part under the
        // rectangle; kind 25 saves pixels only.
        if (entry.kind == 24 && current) {
            redo.selectionState = redoImageHasContent(current->mask, false) ? 2 : 0;
            redo.maskCopy.reset(new (std::nothrow) CImageTile<CImage8>());
            if (!redo.maskCopy || !redo.maskCopy->copyFrom(current->mask))
                return false;
        }
        if (!layer)
            return true;
        if (layer->kind == CMangaLayer::kind1)
            return redoImagePixels(redo.pixels1, layer->image1, entry.rect);
        if (layer->kind == CMangaLayer::kind8)
            return redoImagePixels(redo.pixels8, layer->image8, entry.rect);
        // Other layer kinds are treated as 32-bit, and one without a 32-bit image succeeds with no
        // pixels saved.
        return !layer->hasImage32() || redoImagePixels(redo.pixels32, layer->image32, entry.rect);
    }
    case 26:
        redo.param2 = entry.param2;
        redo.param3 = entry.param3;
        redo.values = entry.values;
        return true;
    case 27:
    case 28:
    case 30: {
        redoImageCopyParams(redo, entry, 2);
        const CMangaVector* object = layer ? layer->vectors.at(entry.param2) : nullptr;
        if (!object)
            return true;
        // A property change needs only the properties, which avoids copying the object's points,
        // thumbnail and scene.
        if (entry.kind == 30) {
            redo.vectorProps = object->prop;
            return true;
        }
        redo.vectorObject.reset(new (std::nothrow) CMangaVector());
        if (!redo.vectorObject)
            return false;
        redo.vectorObject->copyFrom(*object, &document);
        return true;
    }
    case 29:
        redoImageCopyParams(redo, entry, 2);
        return true;
    case 32:
    case 33:
        redoImageCopyParams(redo, entry, 2);
        redo.real1 = entry.real1;
        redo.real2 = entry.real2;
        redo.real3 = entry.real3;
        redo.values = entry.values;
        return true;
    case 34:
        redo.rotateOp = entry.rotateOp;
        return true;
    case 35:
        redoImageCopyPlacement(redo, entry);
        redo.points = entry.points;
        // The pixels come from the entry itself, not from the document, and are duplicated because
        // each side owns its image.
        return redoImageTiledCopy(redo.pixels32, entry.pixels32.get());
    case 36:
        redoImageCopyPlacement(redo, entry);
        redo.points = entry.points;
        return true;
    case 37: {
        // All three parameters must be in place before redoImageMaterialState reads param3. The
        // placement then comes from the material as it is now.
        redoImageCopyParams(redo, entry, 3);
        const CMangaMaterial* material = layer ? layer->materials.list.at(entry.param2) : nullptr;
        if (material)
            redoImageMaterialState(redo, *material);
        return true;
    }
    case 39: {
        // A non-zero param3 returns before anything is copied, so redo keeps its present contents.
        if (entry.param3 != 0)
            return true;
        redoImageCopyParams(redo, entry, 3);
        redo.real1 = entry.real1;
        const CMangaMaterial* material = layer ? layer->materials.list.at(entry.param2) : nullptr;
        if (!material)
            return true;
        redo.materialColor = material->placement.colour;
        return redoImageTiledCopy(redo.pixels32, &material->image);
    }
    // Group markers, kinds 40 and 41, end up here: they change nothing in the document and need no
    // redo data.
    default:
        return true;
    }
}

} // namespace tolv
