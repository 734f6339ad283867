#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/image/image32.h"
#include "engine/material/manga_layer_materials.h"
#include "engine/paint/redud_state.h"
#include "engine/pixel/pixel_value.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"

namespace tolv {

namespace {

// CImage32::bitOp kind: blue, green and red become the luminance, alpha is kept.
constexpr int32_t materialGreyOp = 6;
constexpr uint32_t opaqueBlack = 0xff000000u;
constexpr uint32_t opaqueWhite = 0xffffffffu;

uint32_t greyOfColour(uint32_t colour)
{
    const uint32_t g = uint32_t(luminance(&colour));
    return opaqueBlack | (g << 16) | (g << 8) | g;
}

// The frame outline colour a layer of the kind shows: any colour on 32 bits, the foreground's
// grey on 8 bits, black or white by the foreground's ink on 1 bit.
uint32_t frameColourFor(const CMangaLayer& layer, const CMangaRedudState* state, bool useForeColor)
{
    const uint32_t fore = state ? state->getForeColor() : opaqueBlack;
    if (layer.kind == CMangaLayer::kind32)
        return (useForeColor ? fore : opaqueBlack) | opaqueBlack;
    if (layer.kind == CMangaLayer::kind8)
        return greyOfColour(fore);
    const bool ink = state ? state->getForeColor1() != 0 : true;
    return ink ? opaqueBlack : opaqueWhite;
}

} // namespace

CMangaLayer* CMangaEventMaterials::materialLayer(int32_t& index) const
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    index = document ? document->getActiveIndex() : -1;
    return layer && state_.undo && layer->isPixelKind() ? layer : nullptr;
}

// Placed materials of the active pixel layer, each
// with one entry and the layer's material image rendered again; the caller refreshes. A
// picture centred at (x, y) ("Add Material"; a grey copy of it on 1- and 8-bit layers, the
// caller's image untouched) and a rectangle frame ("Add Material (Koma)") in the colour the
// layer's depth shows; false (the frame: nothing), nothing recorded, on other kinds or a full
// list, and the frame's afterLayerMenu when it was placed.
bool CMangaEventMaterials::addMaterial(const CImage32& image, int32_t x, int32_t y)
{
    int32_t index = -1;
    CMangaLayer* layer = materialLayer(index);
    if (!layer || !layer->materials.canAddMaterial())
        return false;
    // The caller's picture stays as it is; a layer without colour gets a grey copy.
    CImage32 picture(image);
    if (picture.width != image.width || picture.height != image.height)
        return false;
    if (layer->kind != CMangaLayer::kind32)
        picture.bitOp(materialGreyOp, 0);
    CImageTile<CImage32> recorded;
    if (!recorded.setFromImage(picture))
        return false;
    TMaterialPlacement placement;
    placement.x = x;
    placement.y = y;
    if (!layer->materials.addImageMaterial(picture, placement, true))
        return false;
    state_.undo->pushMaterialAdded(*layer, index, recorded, "Add Material");
    owner_.getDocument()->setModified();
    return true;
}

RefreshFlags CMangaEventMaterials::addFrameMaterial(int32_t x, int32_t y, int32_t width, int32_t height,
                                                    int32_t frameWidth, bool useForeColor)
{
    int32_t index = -1;
    CMangaLayer* layer = materialLayer(index);
    if (!layer || !layer->materials.canAddMaterial())
        return RefreshFlag::NONE;
    TMaterialPlacement placement;
    placement.x0 = x;
    placement.y0 = y;
    placement.x1 = double(x) + width;
    placement.y1 = double(y) + height;
    placement.width = frameWidth;
    placement.colour = frameColourFor(*layer, state_.redudState, useForeColor);
    if (!layer->materials.addMaterial(placement, true, true))
        return RefreshFlag::NONE;
    state_.undo->pushMaterialAdded(*layer, index, CImageTile<CImage32>(), "Add Material (Koma)");
    owner_.getDocument()->setModified();
    return RefreshFlag::afterLayerMenu;
}

// "Delete Material"; the current material one place up or down the drawing order (nothing at
// either end); its scale and/or turn reset (afterLayerMenu, nothing without a material).
void CMangaEventMaterials::deleteMaterial()
{
    int32_t index = -1;
    CMangaLayer* layer = materialLayer(index);
    if (!layer || !layer->materials.hasMaterials())
        return;
    state_.undo->pushMaterialDeleted(*layer, index, "Delete Material");
    owner_.getDocument()->setModified();
    layer->materials.list.removeCurrent();
    layer->materials.render();
}

void CMangaEventMaterials::moveMaterialBy(int32_t step, std::string name)
{
    int32_t index = -1;
    CMangaLayer* layer = materialLayer(index);
    if (!layer)
        return;
    CMangaMaterialList& list = layer->materials.list;
    const int32_t current = list.count() > 0 ? list.currentIndex() : -1;
    const int32_t target = current + step;
    if (current < 0 || target < 0 || target >= list.count())
        return;
    state_.undo->pushMaterialOrder(index, current, target, std::move(name));
    owner_.getDocument()->setModified();
    list.moveCurrentTo(target);
    layer->materials.render();
}

void CMangaEventMaterials::raiseMaterial(std::string name)
{
    moveMaterialBy(1, std::move(name));
}

void CMangaEventMaterials::lowerMaterial(std::string name)
{
    moveMaterialBy(-1, std::move(name));
}

RefreshFlags CMangaEventMaterials::resetMaterialTransform(bool resetScale, bool resetRotation, std::string name)
{
    int32_t index = -1;
    CMangaLayer* layer = materialLayer(index);
    CMangaMaterial* material = layer ? layer->materials.list.at(layer->materials.list.currentIndex()) : nullptr;
    if (!material)
        return RefreshFlag::NONE;
    state_.undo->pushMaterialChange(*layer, index, std::move(name));
    owner_.getDocument()->setModified();
    if (resetScale) {
        material->placement.scaleX = 1.0;
        material->placement.scaleY = 1.0;
    }
    if (resetRotation)
        material->placement.angle = 0.0;
    layer->materials.render();
    return RefreshFlag::afterLayerMenu;
}

} // namespace tolv
