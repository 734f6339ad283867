/*
 * Makes, copies and deletes layers of the document and records the changes for undo. Where a
 * single layer is added or copied, the layer is finished first and its undo entry is pushed
 * afterwards with its index; deletions and copies of folders or several layers push their entry
 * before the document is touched. duplicateLayers and deleteLayers ask the document whether the
 * command is allowed, then pick a one-layer or a several-layer path by the number of selected
 * layers. The returned flags tell the caller what to refresh, with NONE for a refused command.
 */
#include <algorithm>

#include "engine/base/numeric.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_layers.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

// The index must name an existing layer, since it is used untested; a missing neighbour at either
// end of the list is fine. If neither neighbour counts, the layer keeps the clipping it was
// created with.
void CMangaEventLayers::takeNeighbourClipping(CMangaDocument& document, int32_t index, bool sameFolder)
{
    CMangaLayer* layer = document.getLayer(index);
    const CMangaLayer* upper = document.getLayer(index + 1);
    const CMangaLayer* lower = document.getLayer(index - 1);
    const auto counts = [&](const CMangaLayer* neighbour) {
        return neighbour && (!sameFolder || neighbour->parentId == layer->parentId);
    };
    // What decides is whether the upper neighbour counts, not whether it clips: with upper
    // clipping 0 and lower clipping 1 the new layer gets 0.
    if (counts(upper))
        layer->attributes.clipping = upper->attributes.clipping;
    else if (counts(lower))
        layer->attributes.clipping = lower->attributes.clipping;
    // Comes last so that it overrides a value just copied from a neighbour.
    if (layer->isPassThroughFolder())
        layer->attributes.clipping = 0;
}

// If no vector can be inserted the layer simply stays without a scene, and addLayer still goes on
// to record it.
void CMangaEventLayers::setUpScene3D(CMangaDocument& document, CMangaLayer& layer)
{
    CMangaVector* content = layer.vectors.insertNewSelected(0);
    if (!content)
        return;
    content->setDocument(&document);
    content->setScene3D(u"3D");
    // The scene is dereferenced untested, so this has to stay after setScene3D.
    CMangaScene3D& scene = *content->scene;
    int32_t index = -1;
    if (CMangaObject3D* stage = scene.addObject(index)) {
        stage->setPlane(364, 273, 1, 1);
        stage->color = 0xffd0d0d0u;
        stage->name = u"Stage";
        // The divisions match the plane's 4:3 sides: 364 / 4 and 273 / 3 are both 91, which gives
        // square cells.
        stage->divLong = 4;
        stage->divShort = 3;
        stage->placeOnGround(0);
        stage->stage = 1;
    }
    if (CMangaObject3D* box = scene.addObject(index)) {
        box->setBox(100, 100, 100);
        box->color = 0xff40ff40u;
        box->name = u"Box1";
        box->placeOnGround(0);
    }
    // The viewport is centred on the canvas point under the middle of the view, kept on the
    // canvas; the rectangle itself may reach beyond it.
    double cx = 0.0;
    double cy = 0.0;
    state_.view->transform.screenToCanvasPlain(state_.view->getWidth() / 2.0, state_.view->getHeight() / 2.0, cx, cy);
    // Saturating comes before clamping because converting a double outside the int32 range is
    // undefined. On a canvas 1000 wide, 1250.7 ends as 1000 and -40 as 0; the far edge itself is
    // allowed.
    const int32_t x = std::clamp(saturateToInt32(cx), 0, document.width);
    const int32_t y = std::clamp(saturateToInt32(cy), 0, document.height);
    content->rect = TRect(x - CMangaVector::scene3DViewportWidth / 2, y - CMangaVector::scene3DViewportHeight / 2,
                          CMangaVector::scene3DViewportWidth, CMangaVector::scene3DViewportHeight);
}

// Layer creation, duplication and deletion. addLayer kinds: 0 folder, 1, 8 and 32 bits,
// -1 vector, -3 3D, -4 mask, -5 stencil; any other value adds nothing. A new layer above or
// below a layer of its own folder takes that neighbour's clipping (the upper one decides),
// a pass-through folder never clips. Nothing happens at 1024 layers.
RefreshFlags CMangaEventLayers::addLayer(int32_t kind)
{
    CMangaDocument* document = owner_.getDocument();
    if (!document || !state_.undo)
        return RefreshFlag::NONE;
    int32_t index = -1;
    CMangaLayer* layer = nullptr;
    const char* name = nullptr;
    switch (kind) {
    case 0:
        layer = document->addFolder(index, true);
        name = "Layer Add (Folder)";
        break;
    case 1:
        layer = document->addLayer1(index, true);
        name = "Layer Add (1bpp)";
        break;
    case 8:
        layer = document->addLayer8(index, true, 0);
        name = "Layer Add (8bpp)";
        break;
    case 32:
        layer = document->addLayer32(index, true, false);
        name = "Layer Add (32bpp)";
        break;
    case -1:
        layer = document->addVectorLayer(index, true);
        name = "Layer Add (Vector)";
        break;
    case -3:
        layer = document->addVectorLayer(index, true);
        name = "Layer Add (3D)";
        // Tested here because the common null test comes only after the switch.
        if (layer)
            setUpScene3D(*document, *layer);
        break;
    case -4:
        // Plain 8-bit, mask and stencil layers come from the same call; only the last argument
        // tells them apart, as 0, 1 and 2.
        layer = document->addLayer8(index, true, 1);
        name = "Layer Add (Mask)";
        break;
    case -5:
        layer = document->addLayer8(index, true, 2);
        name = "Layer Add (Stencil)";
        break;
    default:
        // Leaves before anything has been created or recorded.
        return RefreshFlag::NONE;
    }
    if (!layer)
        return RefreshFlag::NONE;
    // From here the active index stands for the new layer's position, so the add calls must leave
    // the new layer active.
    index = document->getActiveIndex();
    takeNeighbourClipping(*document, index, true);
    const CWaitCursorScope cursor;
    // Pushed once clipping and any 3D content are set, so the entry is made for the finished
    // layer.
    state_.undo->pushLayerAdded(index, name);
    document->setActiveLayer(index);
    document->setModified();
    return RefreshFlag::afterLayerMenu;
}

RefreshFlags CMangaEventLayers::addHalftoneLayer(int32_t type, int32_t lines, int32_t densityType, int32_t density)
{
    CMangaDocument* document = owner_.getDocument();
    if (!document || !state_.undo)
        return RefreshFlag::NONE;
    int32_t index = -1;
    CMangaLayer* layer = document->addLayer8(index, true, 0);
    if (!layer)
        return RefreshFlag::NONE;
    index = document->getActiveIndex();
    // Unlike addLayer, the neighbours count whatever folder they lie in.
    takeNeighbourClipping(*document, index, false);
    const CWaitCursorScope cursor;
    // Set before the undo entry is pushed, which carries the same text as a plain 8-bit layer's.
    layer->setHalftone(type, lines, densityType, density, true);
    state_.undo->pushLayerAdded(index, "Layer Add (8bpp)");
    document->setActiveLayer(index);
    document->setModified();
    return RefreshFlag::afterLayerMenu;
}

// The permission test and the modified mark are here and not in the two helpers, so code calling a
// helper directly has to see to both itself.
RefreshFlags CMangaEventLayers::duplicateLayers()
{
    CMangaDocument* document = owner_.getDocument();
    if (!document || !state_.undo || !document->canDuplicateLayers())
        return RefreshFlag::NONE;
    const CWaitCursorScope cursor;
    const RefreshFlags flags =
        document->layers.countSelected() == 1 ? duplicateActiveLayer() : duplicateSelectedLayers();
    document->setModified();
    return flags;
}

RefreshFlags CMangaEventLayers::duplicateActiveLayer()
{
    CMangaDocument* document = owner_.getDocument();
    if (!document || !state_.undo)
        return RefreshFlag::NONE;
    int32_t index = -1;
    // A leaf is copied first because its undo entry needs the index of the copy, and a failed copy
    // then records nothing.
    if (document->isActiveLayerLeaf()) {
        if (!document->duplicateLayer(index))
            return RefreshFlag::NONE;
        state_.undo->pushLayerAdded(index, "Layer (Duplicate)");
        document->setActiveLayer(index);
        return RefreshFlag::afterLayerMenu;
    }
    // A folder brings its contents along, so the whole layer list is recorded, and before copying,
    // while it still shows the old state.
    state_.undo->pushLayerList(*document, "Folder (Duplicate)");
    document->duplicateLayer(index);
    return RefreshFlag::afterLayerMenu;
}

RefreshFlags CMangaEventLayers::duplicateSelectedLayers()
{
    CMangaDocument* document = owner_.getDocument();
    if (!document || !state_.undo)
        return RefreshFlag::NONE;
    state_.undo->pushLayerList(*document, "Layers (Duplicate)");
    document->duplicateSelectedLayers();
    return RefreshFlag::afterLayerMenu;
}

RefreshFlags CMangaEventLayers::deleteLayers()
{
    CMangaDocument* document = owner_.getDocument();
    if (!document || !state_.undo || !document->canDeleteLayers())
        return RefreshFlag::NONE;
    const CWaitCursorScope cursor;
    // Any count other than 1, zero included, takes the several-layer path.
    return document->layers.countSelected() == 1 ? deleteActiveLayer() : deleteSelectedLayers();
}

RefreshFlags CMangaEventLayers::deleteActiveLayer()
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !state_.undo)
        return RefreshFlag::NONE;
    // Read before the deletion, which can change which layer is active.
    const int32_t index = document->getActiveIndex();
    // Deleting a folder can affect more than one row, so the whole list is recorded; another layer
    // needs only its own entry. Either push must precede deleteLayer, as the single entry is made
    // from the layer itself.
    if (layer->isFolder())
        state_.undo->pushLayerList(*document, "Layer (Deletes)");
    else
        state_.undo->pushLayerDeleted(*layer, index, "Layer (Delete)");
    document->deleteLayer(index);
    return RefreshFlag::afterLayerMenu;
}

RefreshFlags CMangaEventLayers::deleteSelectedLayers()
{
    CMangaDocument* document = owner_.getDocument();
    if (!document || !state_.undo)
        return RefreshFlag::NONE;
    // Recorded first, while the list still holds the layers about to go.
    state_.undo->pushLayerList(*document, "Layer (Deletes)");
    document->deleteSelectedLayers();
    return RefreshFlag::afterLayerMenu;
}

} // namespace tolv
