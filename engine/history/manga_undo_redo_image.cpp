#include <new>

#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "engine/history/manga_undo_copy.h"
#include "engine/history/manga_undo_layer.h"
#include "engine/history/manga_undo_layer_list.h"
#include "engine/history/manga_undo_tiles.h"
#include "engine/document/manga_vector.h"

namespace tolv {

namespace {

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

bool CMangaUndo::captureRedoImage(const TMangaUndoEntry& entry, TMangaUndoEntry& redo, CMangaDocument& document)
{
    CMangaLayer* layer = document.layers.at(entry.param1);
    const int32_t layerCount = document.layers.count();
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
        redo.rect = entry.rect;
        redo.param1 = entry.param1;
        if (!layer)
            return true;
        if (entry.kind == 4)
            return undo_copy::copyTiles(redo.tiles32, layer->image32, &redo.rect, tileStoreMethod);
        if (entry.kind == 5)
            return undo_copy::copyTiles(redo.tiles8, layer->image8, &redo.rect, tileStoreMethod);
        return undo_copy::copyTiles(redo.tiles1, layer->image1, &redo.rect, tileStoreMethod);
    case 7: {
        redo.rect = entry.rect;
        redo.param1 = entry.param1;
        const CMangaSelection* selection = document.selections.at(entry.param1);
        if (!selection)
            return true;
        redo.selectionState = redoImageHasContent(selection->mask, true) ? 2 : 0;
        return undo_copy::copyTiles(redo.tiles8, selection->mask, &redo.rect, tileStoreMethod);
    }
    case 8:
    case 13:
        redo.param1 = entry.param1;
        return undo_copy::copyLayer(redo.layer, layer, &document);
    case 9:
        redoImageCopyParams(redo, entry, 2);
        return undo_copy::copyLayer(redo.layer, layer, &document)
            && undo_copy::copyLayer(redo.layer2, document.layers.at(entry.param2), &document);
    case 10:
        redo.param1 = entry.param1;
        return undo_copy::copyLayer(redo.layer, layer, &document)
            && (!current || undo_copy::copyTiles(redo.tiles8, current->mask, nullptr, tileStoreMethod));
    case 11:
        redoImageCopyParams(redo, entry, 2);
        redo.layerList.reset(new (std::nothrow) CMangaUndoLayerList());
        return redo.layerList && redo.layerList->captureRange(document, entry.param1, entry.param2);
    case 12:
        redo.values = entry.values;
        redo.layerList.reset(new (std::nothrow) CMangaUndoLayerList());
        return redo.layerList && redo.layerList->captureIndices(document, entry.values);
    case 14:
        redo.param1 = entry.param1;
        return true;
    case 15:
        redoImageCopyParams(redo, entry, 2);
        parentIds();
        return true;
    case 16:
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
            redo.layerFlags.push_back(flags);
        }
        return true;
    case 24:
    case 25: {
        redo.rect = entry.rect;
        redoImageCopyParams(redo, entry, 3);
        if (entry.kind == 24 && current) {
            redo.selectionState = redoImageHasContent(current->mask, false) ? 2 : 0;
            redo.maskCopy.reset(new (std::nothrow) CImageTile<CImage8>());
            if (!redo.maskCopy || !redo.maskCopy->copyFrom(current->mask))
                return false;
        }
        if (!layer)
            return true;
        return undo_copy::copyLayerPixels(redo, *layer, entry.rect);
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
        return undo_copy::copyImage32(redo.pixels32, entry.pixels32.get());
    case 36:
        redoImageCopyPlacement(redo, entry);
        redo.points = entry.points;
        return true;
    case 37: {
        redoImageCopyParams(redo, entry, 3);
        const CMangaMaterial* material = layer ? layer->materials.list.at(entry.param2) : nullptr;
        if (material)
            undo_copy::recordMaterialState(redo, *material);
        return true;
    }
    case 39: {
        if (entry.param3 != 0)
            return true;
        redoImageCopyParams(redo, entry, 3);
        redo.real1 = entry.real1;
        const CMangaMaterial* material = layer ? layer->materials.list.at(entry.param2) : nullptr;
        if (!material)
            return true;
        redo.materialColor = material->placement.colour;
        return undo_copy::copyImage32(redo.pixels32, &material->image);
    }
    default:
        return true;
    }
}

} // namespace tolv
