/*
 * Fills a redo record from an undo entry and from the document as it stands before that entry is
 * undone. captureRedoImage switches on the entry's kind: state the undo would overwrite, such as
 * tiles, layers, parent ids and attributes, is read from the live document, while parameters the
 * entry already holds are copied over. It has to run before the undo touches the document, or the
 * record would hold the old state instead of the new one. After a false result redo may be partly
 * filled.
 */
#include <new>

#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "engine/history/manga_undo_copy.h"
#include "engine/history/manga_undo_layer.h"
#include "engine/history/manga_undo_layer_list.h"
#include "engine/history/manga_undo_tiles.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

namespace {

// Looks at tile slots and reads no pixels, so an allocated tile counts as content even if its
// pixels are all zero. A slot without a tile has one uniform value, which counts only with
// countFills and when it is not zero.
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

// Copies the first n parameters and leaves the others in redo as they were: n = 2 takes param1 and
// param2 and keeps redo.param3. param4 is not covered.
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

// False means that an allocation or a copy failed. A missing layer, selection or object that a
// case tests for is no failure: redo keeps what could be recorded and the result is true. No case
// here assigns redo.kind.
bool CMangaUndo::captureRedoImage(const TMangaUndoEntry& entry, TMangaUndoEntry& redo, CMangaDocument& document)
{
    // Looked up before the kind is considered, although param1 is not always a layer index: for a
    // selection entry it indexes the selections. Cases that dereference the pointer test it first.
    CMangaLayer* layer = document.layers.at(entry.param1);
    const int32_t layerCount = document.layers.count();
    // Element i of the list belongs to the layer at index i, so lists filled through this line up
    // with each other and with the layer order at capture time.
    auto everyLayer = [&](std::vector<int32_t>& out, auto field) {
        out.clear();
        for (int32_t i = 0; i < layerCount; ++i)
            out.push_back(field(*document.layers.at(i)));
    };
    auto parentIds = [&] { everyLayer(redo.values, [](const CMangaLayer& l) { return l.parentId; }); };
    auto layerIds = [&] { everyLayer(redo.ids, [](const CMangaLayer& l) { return l.id; }); };
    CMangaSelection* current = document.selections.at(document.selections.currentIndex());

    switch (entry.kind) {
    case UndoKind::layerList:
        redo.layerList.reset(new (std::nothrow) CMangaUndoLayerList());
        // The undo replaces every layer's image wholesale, so the redo image holds the tiles as the
        // undo record does.
        if (redo.layerList)
            redo.layerList->pixelStore = UndoPixelStore::shared;
        return redo.layerList && redo.layerList->capture(document);
    case UndoKind::resolution:
        // The value moves from param2 to param1 without asking the document: an entry with param1
        // 300 and param2 600 gives redo.param1 = 600.
        redo.param1 = entry.param2;
        return true;
    case UndoKind::background:
        redo.param1 = document.checkerBG ? 1 : 0;
        redo.param2 = document.background.r;
        redo.param3 = document.background.g;
        redo.param4 = document.background.b;
        return true;
    case UndoKind::region32:
    case UndoKind::region8:
    case UndoKind::region1:
        // Set before the copies below, which take their rectangle from redo.
        redo.rect = entry.rect;
        redo.param1 = entry.param1;
        if (!layer)
            return true;
        if (entry.kind == UndoKind::region32)
            return undo_copy::copyTiles(redo.tiles32, layer->image32, &redo.rect, tileStoreMethod);
        if (entry.kind == UndoKind::region8)
            return undo_copy::copyTiles(redo.tiles8, layer->image8, &redo.rect, tileStoreMethod);
        return undo_copy::copyTiles(redo.tiles1, layer->image1, &redo.rect, tileStoreMethod);
    case UndoKind::selection: {
        redo.rect = entry.rect;
        redo.param1 = entry.param1;
        const CMangaSelection* selection = document.selections.at(entry.param1);
        if (!selection)
            return true;
        // The state is judged from the whole mask, while the tiles saved cover just the rectangle.
        // Uniform fills count here, so a mask filled with 255 that has no allocated tile gives 2.
        redo.selectionState = redoImageHasContent(selection->mask, true) ? 2 : 0;
        return undo_copy::copyTiles(redo.tiles8, selection->mask, &redo.rect, tileStoreMethod);
    }
    case UndoKind::layerImage:
    case UndoKind::layerAdded:
        redo.param1 = entry.param1;
        return undo_copy::copyLayer(redo.layer, layer, &document);
    case UndoKind::layerPair:
        redoImageCopyParams(redo, entry, 2);
        return undo_copy::copyLayer(redo.layer, layer, &document)
            && undo_copy::copyLayer(redo.layer2, document.layers.at(entry.param2), &document);
    case UndoKind::layerAndSelection:
        redo.param1 = entry.param1;
        // Without a current selection the layer copy alone is enough. The null rectangle asks for
        // the whole mask.
        return undo_copy::copyLayer(redo.layer, layer, &document)
            && (!current || undo_copy::copyTiles(redo.tiles8, current->mask, nullptr, tileStoreMethod));
    case UndoKind::folderContent:
        redoImageCopyParams(redo, entry, 2);
        redo.layerList.reset(new (std::nothrow) CMangaUndoLayerList());
        return redo.layerList && redo.layerList->captureRange(document, entry.param1, entry.param2);
    case UndoKind::severalLayers:
        redo.values = entry.values;
        redo.layerList.reset(new (std::nothrow) CMangaUndoLayerList());
        return redo.layerList && redo.layerList->captureIndices(document, entry.values);
    case UndoKind::layerDeleted:
        redo.param1 = entry.param1;
        return true;
    case UndoKind::layerMove:
        redoImageCopyParams(redo, entry, 2);
        parentIds();
        return true;
    case UndoKind::layerOrder:
        layerIds();
        parentIds();
        // Here param1 is the current layer's index in the document, not a value taken from the
        // entry.
        redo.param1 = document.layers.currentIndex();
        return true;
    case UndoKind::layerMoveClipped:
    case UndoKind::layerOrderClipped:
        redoImageCopyParams(redo, entry, 2);
        if (layer)
            redo.attributes = layer->attributes;
        parentIds();
        if (entry.kind == UndoKind::layerOrderClipped)
            layerIds();
        return true;
    case UndoKind::mergeDown:
    case UndoKind::layerOffset:
    case UndoKind::vectorOrder:
    case UndoKind::materialOrder:
        // No pixels or objects are stored for these kinds, so a redo, mergeDown included, has just
        // these parameters to repeat the operation from.
        redoImageCopyParams(redo, entry, 3);
        return true;
    case UndoKind::linkGroups:
        everyLayer(redo.values, [](const CMangaLayer& l) { return l.group; });
        return true;
    case UndoKind::attributes:
        redo.param1 = entry.param1;
        if (layer)
            redo.attributes = layer->attributes;
        return true;
    case UndoKind::severalAttributes:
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
            // Pushed even when no layer has the index, so that layerFlags[i] stays paired with
            // values[i]: for values 2, 9, 4 without a layer 9 there are still three elements, the
            // middle one with default flags.
            redo.layerFlags.push_back(flags);
        }
        return true;
    case UndoKind::moveSelected:
    case UndoKind::copySelected: {
        redo.rect = entry.rect;
        redoImageCopyParams(redo, entry, 3);
        if (entry.kind == UndoKind::moveSelected && current) {
            redo.selectionState = redoImageHasContent(current->mask, false) ? 2 : 0;
            // The mask is copied whole and before the layer test below, so it is kept even when
            // the layer is missing. copySelected skips this block because it leaves the selection
            // as it was.
            redo.maskCopy.reset(new (std::nothrow) CImageTile<CImage8>());
            if (!redo.maskCopy || !redo.maskCopy->copyFrom(current->mask))
                return false;
        }
        if (!layer)
            return true;
        return undo_copy::copyLayerPixels(redo, *layer, entry.rect);
    }
    case UndoKind::severalOffsets:
        redo.param2 = entry.param2;
        redo.param3 = entry.param3;
        redo.values = entry.values;
        return true;
    case UndoKind::vectorObject:
    case UndoKind::vectorAdded:
    case UndoKind::vectorProps: {
        redoImageCopyParams(redo, entry, 2);
        const CMangaVector* object = layer ? layer->vectors.at(entry.param2) : nullptr;
        if (!object)
            return true;
        if (entry.kind == UndoKind::vectorProps) {
            redo.vectorProps = object->prop;
            return true;
        }
        redo.vectorObject.reset(new (std::nothrow) CMangaVector());
        if (!redo.vectorObject)
            return false;
        redo.vectorObject->copyFrom(*object, &document);
        return true;
    }
    case UndoKind::vectorDeleted:
        redoImageCopyParams(redo, entry, 2);
        return true;
    case UndoKind::vectorMove:
    case UndoKind::vectorRotate:
        redoImageCopyParams(redo, entry, 2);
        redo.real1 = entry.real1;
        redo.real2 = entry.real2;
        redo.real3 = entry.real3;
        redo.values = entry.values;
        return true;
    case UndoKind::canvasRotation:
        redo.rotateOp = entry.rotateOp;
        return true;
    case UndoKind::materialAdded:
        redoImageCopyPlacement(redo, entry);
        redo.points = entry.points;
        // The picture comes from the entry, not from the document's material. materialDeleted
        // copies the same placement but no picture, since removing the material again needs none.
        return undo_copy::copyImage32(redo.pixels32, entry.pixels32.get());
    case UndoKind::materialDeleted:
        redoImageCopyPlacement(redo, entry);
        redo.points = entry.points;
        return true;
    case UndoKind::materialChange: {
        redoImageCopyParams(redo, entry, 3);
        const CMangaMaterial* material = layer ? layer->materials.list.at(entry.param2) : nullptr;
        if (material)
            undo_copy::recordMaterialState(redo, *material);
        return true;
    }
    case UndoKind::materialImage: {
        if (entry.param3 != 0)
            return true;
        redoImageCopyParams(redo, entry, 3);
        redo.real1 = entry.real1;
        const CMangaMaterial* material = layer ? layer->materials.list.at(entry.param2) : nullptr;
        if (!material)
            return true;
        // Colour and picture are those of the live material, while the parameters and real1 come
        // from the entry.
        redo.materialColor = material->placement.colour;
        return undo_copy::copyImage32(redo.pixels32, &material->image);
    }
    // Reached by none, groupBegin and groupEnd, which have no change of their own to record.
    default:
        return true;
    }
}

} // namespace tolv
