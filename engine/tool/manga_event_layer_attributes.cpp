#include <vector>

#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/selection/selection_in_force.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_layers.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// An attribute the composite shows changed: the document is modified, and the view's cached levels go, since
// the change comes without a dirty rectangle.
RefreshFlags compositeAttributeChanged(CMangaDocument& document, CMangaView* view)
{
    document.setModified();
    if (view)
        view->clearCache();
    return RefreshFlag::afterLayerAttributes;
}

} // namespace

template <class Change>
bool CMangaEventLayers::changeLayerAttribute(const char* oneName, const char* severalName, Change change)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* active = document ? document->getActiveLayer() : nullptr;
    if (!active || !state_.undo)
        return false;
    if (document->layers.countSelected() == 1) {
        const int32_t index = document->getActiveIndex();
        state_.undo->pushLayerAttributes(index, active->attributes, oneName);
        change(*active, index);
        return true;
    }
    const std::vector<int32_t> listed = document->layers.getFlaggedIndices();
    state_.undo->pushLayersAttributes(*document, listed, severalName);
    for (const int32_t index : listed)
        if (CMangaLayer* layer = document->getLayer(index))
            change(*layer, index);
    return true;
}

// Attributes of the active layer, or of every multi-selected layer when their number is not
// 1: each listed layer takes the same new value, for the toggles the inverse of the active
// layer's old one. Clipping is set only on rows shown in the layer panel. Opacity, blend mode and
// clipping change the picture and mark the document modified; lock and alpha protect leave the flag alone.
RefreshFlags CMangaEventLayers::setLayerOpacity(int32_t opacity)
{
    if (!changeLayerAttribute("Opacity", "Opacity2",
                              [opacity](CMangaLayer& layer, int32_t) { layer.attributes.alpha = uint8_t(opacity); }))
        return RefreshFlag::NONE;
    return compositeAttributeChanged(*owner_.getDocument(), state_.view);
}

RefreshFlags CMangaEventLayers::setLayerBlendMode(int32_t mode)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* active = document ? document->getActiveLayer() : nullptr;
    if (!active || !state_.undo)
        return RefreshFlag::NONE;
    state_.undo->pushLayerAttributes(document->getActiveIndex(), active->attributes, std::string());
    active->attributes.mode = mode;
    return compositeAttributeChanged(*document, state_.view);
}

RefreshFlags CMangaEventLayers::toggleClipping()
{
    CMangaDocument* document = owner_.getDocument();
    const CMangaLayer* active = document ? document->getActiveLayer() : nullptr;
    if (!active)
        return RefreshFlag::NONE;
    const CWaitCursorScope cursor;
    const uint8_t value = active->attributes.clipping ? 0 : 1;
    const bool single = document->layers.countSelected() == 1;
    // Of several layers only those whose row the layer panel shows change.
    if (!changeLayerAttribute("Clipping", "Clipping2", [&](CMangaLayer& layer, int32_t index) {
            if (single || document->areAncestorsOpen(index))
                layer.attributes.clipping = value;
        }))
        return RefreshFlag::NONE;
    return compositeAttributeChanged(*document, state_.view);
}

RefreshFlags CMangaEventLayers::toggleLocked()
{
    const CMangaLayer* active = owner_.getDocument() ? owner_.getDocument()->getActiveLayer() : nullptr;
    if (!active)
        return RefreshFlag::NONE;
    const uint8_t value = active->attributes.locked ? 0 : 1;
    return changeLayerAttribute("Locked", "Locked2",
                                [value](CMangaLayer& layer, int32_t) { layer.attributes.locked = value; })
        ? RefreshFlag::afterLayerSwitch
        : RefreshFlag::NONE;
}

RefreshFlags CMangaEventLayers::toggleProtectAlpha()
{
    const CMangaLayer* active = owner_.getDocument() ? owner_.getDocument()->getActiveLayer() : nullptr;
    if (!active)
        return RefreshFlag::NONE;
    const uint8_t value = active->attributes.protectAlpha ? 0 : 1;
    return changeLayerAttribute("ProtectAlpha", "ProtectAlpha2",
                                [value](CMangaLayer& layer, int32_t) { layer.attributes.protectAlpha = value; })
        ? RefreshFlag::afterLayerSwitch
        : RefreshFlag::NONE;
}

// The layer menu's availability: the flips for pixel
// and vector layers and for folders while no selection is in force; the aligns for a shown,
// unlocked text, folder or pixel layer with at most one layer multi-selected.
bool CMangaEventLayers::canFlipLayer() const
{
    const CMangaDocument* document = owner_.getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer)
        return false;
    if (layer->isPixelKind() || layer->kind == CMangaLayer::kindVector)
        return true;
    // A selection held in fill values alone is a selection all the same.
    return layer->kind == CMangaLayer::kindFolder && !isSelectionInForce(document->activeSelectionMask());
}

bool CMangaEventLayers::canAlignLayer() const
{
    const CMangaDocument* document = owner_.getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !layer->attributes.visible || layer->attributes.locked)
        return false;
    if (document->layers.countSelected() > 1)
        return false;
    return layer->kind == CMangaLayer::kindText || layer->kind == CMangaLayer::kindFolder || layer->isPixelKind();
}

} // namespace tolv
