#include <cstdint>

#include "engine/base/key_state.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/document/manga_vector.h"
#include "engine/document/manga_vector_list.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/manga_tool.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_transform.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr int textToolKeySpace = 32;
// The input-method key, held while a text is being composed.
constexpr int textToolKeyNonConvert = 0x1D;
constexpr RefreshFlags textToolLayerFlags = RefreshFlag::LAYER | RefreshFlag::CONTENT | RefreshFlag::CHILD;
constexpr RefreshFlags textToolObjectFlags = RefreshFlag::LAYER_IMAGE | RefreshFlag::CHILD | RefreshFlag::LAYER_R;

bool textToolBoxHolds(const TRect& box, double x, double y)
{
    return x >= box.x && y >= box.y && x < double(box.x) + box.w && y < double(box.y) + box.h;
}

// The canvas box of a text layer's rendered text.
TRect textToolLayerBox(const CMangaLayer& layer)
{
    int64_t x = 0, y = 0;
    layer.getDrawOrigin(x, y);
    return TRect(int32_t(x), int32_t(y), layer.getWidth(), layer.getHeight());
}

} // namespace

bool CMangaEvent::textToolMayPick() const
{
    return tool && tool->isTextTool() && !(view && view->floatingTransform.isActive()) &&
           !isKeyDown(textToolKeySpace) && !isKeyDown(textToolKeyNonConvert);
}

bool CMangaEvent::findTextLayerAt(int32_t& index) const
{
    index = -1;
    const CMangaDocument* document = getDocument();
    if (!document || !textToolMayPick())
        return false;
    const double x = eventTool.moveCanvasX;
    const double y = eventTool.moveCanvasY;
    const auto holds = [&](int32_t i) {
        const CMangaLayer* layer = document->getLayer(i);
        return layer && layer->kind == CMangaLayer::kindText && document->isLayerShown(i) &&
               !document->isLayerLocked(i) && textToolBoxHolds(textToolLayerBox(*layer), x, y);
    };
    const int32_t active = document->getActiveIndex();
    if (active >= 0 && holds(active)) {
        index = active;
        return true;
    }
    for (int32_t i = 0; i < document->layers.count(); ++i) {
        if (holds(i)) {
            index = i;
            return true;
        }
    }
    return false;
}

bool CMangaEvent::imageObjectAt(int32_t& layerIndex, int32_t& objectIndex) const
{
    layerIndex = -1;
    objectIndex = -1;
    const CMangaDocument* document = getDocument();
    if (!document || !textToolMayPick())
        return false;
    const double x = eventTool.moveCanvasX;
    const double y = eventTool.moveCanvasY;
    for (int32_t i = document->layers.count() - 1; i >= 0; --i) {
        const CMangaLayer* layer = document->getLayer(i);
        if (!layer || !layer->isVectorLayer() || !document->isLayerShown(i) || document->isLayerLocked(i))
            continue;
        for (int32_t k = layer->vectors.count() - 1; k >= 0; --k) {
            const CMangaVector* object = layer->vectors.at(k);
            if (!object || object->prop.kind != CMangaVector::kindText || !object->prop.visible ||
                !textToolBoxHolds(object->getBounds(), x, y))
                continue;
            layerIndex = i;
            objectIndex = k;
            return true;
        }
    }
    return false;
}

bool CMangaEvent::findImageObjectAt(int32_t& layerIndex, int32_t& objectIndex, bool select)
{
    if (!imageObjectAt(layerIndex, objectIndex))
        return false;
    CMangaDocument* document = getDocument();
    if (select && layerIndex != document->getActiveIndex())
        document->setActiveLayer(layerIndex);
    return true;
}

bool CMangaEvent::canEditLayerForText(bool noTextHit, int32_t index) const
{
    const CMangaDocument* document = getDocument();
    if (!document || (view && view->floatingTransform.isActive()) || eventTool.button == 4)
        return false;
    bool editable = selectionPaintingOn();
    if (!editable && noTextHit) {
        const int32_t active = document->getActiveIndex();
        editable = document->getActiveLayer() && document->isLayerShown(active) && !document->isLayerLocked(active);
    } else if (!editable) {
        editable = document->getLayer(index) && document->isLayerShown(index) && !document->isLayerLocked(index);
    }
    return editable && !(rightButtonPicksColour() && eventTool.pressAccepted && eventTool.button == 2);
}

bool CMangaEvent::canPlaceText(double x, double y)
{
    const CMangaDocument* document = getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !tool || !tool->isTextTool() || !keyState.isNoKeyHeld() ||
        (view && view->floatingTransform.isActive()) || !canEditLayerForText(true, -1))
        return false;
    if (layer->isVectorLayer()) {
        for (int32_t k = 0; k < layer->vectors.count(); ++k) {
            const CMangaVector* object = layer->vectors.at(k);
            if (object && object->prop.kind == CMangaVector::kindText && object->prop.visible &&
                textToolBoxHolds(object->getBounds(), x, y))
                return false;
        }
    }
    int32_t index = -1;
    return !findTextLayerAt(index);
}

uint32_t CMangaEvent::objectMovePress()
{
    CMangaDocument* document = getDocument();
    if (!document || !tool)
        return 0;
    uint32_t flags = 0;
    if (tool->isPathTool() && vectorGesture.hit().objectHit && !isKeyDown(textToolKeySpace))
        vectorGesture.drag().objectMove = 1;
    int32_t index = -1;
    if (tool->isTextTool() && findTextLayerAt(index)) {
        document->setActiveLayer(index);
        vectorGesture.drag().objectMove = 1;
        flags |= textToolLayerFlags;
    }
    int32_t layerIndex = -1, objectIndex = -1;
    if (tool->isTextTool() && findImageObjectAt(layerIndex, objectIndex, true)) {
        document->getLayer(layerIndex)->vectors.setCurrentAndSelectOnly(objectIndex);
        vectorGesture.drag().objectMove = 1;
        flags |= textToolObjectFlags;
    }
    return flags;
}

void CMangaEvent::objectMoveDrag(TPaintContext* target, double dx, double dy)
{
    CMangaDocument* document = getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!vectorGesture.drag().objectMove || !layer || !eventTool.pressAccepted || !canEditActiveLayer() || !view)
        return;
    if (!tool->isTextTool() && view->transform.isRotatedOrMirrored())
        return;
    double cx = 0.0, cy = 0.0;
    viewDeltaToCanvas(dx, dy, cx, cy);
    layer->addMoveOffset(cx, cy);
    document->setModified();
    view->update(target);
    showMoveOffset();
}

uint32_t CMangaEvent::objectMoveRelease(double x, double y)
{
    if (!vectorGesture.drag().objectMove)
        return 0;
    vectorGesture.drag().objectMove = 0;
    uint32_t flags = 0;
    {
        CWaitCursorScope wait;
        flags = commitMove(true);
    }
    hitTestVectorPoints(int32_t(x), int32_t(y), vectorGesture.hit());
    return flags;
}

} // namespace tolv
