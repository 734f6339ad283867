#include <vector>

#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_event.h"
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
bool CMangaEvent::changeLayerAttribute(const char* oneName, const char* severalName, Change change)
{
    CMangaDocument* document = getDocument();
    CMangaLayer* active = document ? document->getActiveLayer() : nullptr;
    if (!active || !undo)
        return false;
    if (document->layers.countSelected() == 1) {
        const int32_t index = document->getActiveIndex();
        undo->pushLayerAttributes(index, active->attributes, oneName);
        change(*active, index);
        return true;
    }
    const std::vector<int32_t> listed = document->layers.getFlaggedIndices();
    undo->pushLayersAttributes(*document, listed, severalName);
    for (const int32_t index : listed)
        if (CMangaLayer* layer = document->getLayer(index))
            change(*layer, index);
    return true;
}

// Attributes of the active layer, or of every multi-selected layer when their number is not
// 1: each listed layer takes the same new value, for the toggles the inverse of the active
// layer's old one. Clipping is set only on rows shown in the layer panel. Opacity, blend mode and
// clipping change the picture and mark the document modified; lock and alpha protect leave the flag alone.
RefreshFlags CMangaEvent::setLayerOpacity(int32_t opacity)
{
    if (!changeLayerAttribute("Opacity", "Opacity2",
                              [opacity](CMangaLayer& layer, int32_t) { layer.attributes.alpha = uint8_t(opacity); }))
        return RefreshFlag::NONE;
    return compositeAttributeChanged(*getDocument(), view);
}

RefreshFlags CMangaEvent::setLayerBlendMode(int32_t mode)
{
    CMangaDocument* document = getDocument();
    CMangaLayer* active = document ? document->getActiveLayer() : nullptr;
    if (!active || !undo)
        return RefreshFlag::NONE;
    undo->pushLayerAttributes(document->getActiveIndex(), active->attributes, std::string());
    active->attributes.mode = mode;
    return compositeAttributeChanged(*document, view);
}

RefreshFlags CMangaEvent::toggleClipping()
{
    CMangaDocument* document = getDocument();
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
    return compositeAttributeChanged(*document, view);
}

RefreshFlags CMangaEvent::toggleLocked()
{
    const CMangaLayer* active = getDocument() ? getDocument()->getActiveLayer() : nullptr;
    if (!active)
        return RefreshFlag::NONE;
    const uint8_t value = active->attributes.locked ? 0 : 1;
    return changeLayerAttribute("Locked", "Locked2",
                                [value](CMangaLayer& layer, int32_t) { layer.attributes.locked = value; })
        ? RefreshFlag::afterLayerSwitch
        : RefreshFlag::NONE;
}

RefreshFlags CMangaEvent::toggleProtectAlpha()
{
    const CMangaLayer* active = getDocument() ? getDocument()->getActiveLayer() : nullptr;
    if (!active)
        return RefreshFlag::NONE;
    const uint8_t value = active->attributes.protectAlpha ? 0 : 1;
    return changeLayerAttribute("ProtectAlpha", "ProtectAlpha2",
                                [value](CMangaLayer& layer, int32_t) { layer.attributes.protectAlpha = value; })
        ? RefreshFlag::afterLayerSwitch
        : RefreshFlag::NONE;
}

} // namespace tolv
