/*
 * Works out which text lies under the pointer for the text tool, and carries a whole-object move
 * from press to release. The finders read the pointer position from the shared event state and
 * pass through one gate, textToolMayPick. A move takes three calls that share the objectMove flag:
 * the press sets it and, for a text hit, makes the hit layer active; the drag shifts the active
 * layer's move offset; the release clears the flag and commits. Drag and release do nothing while
 * the flag is unset.
 */
#include <cstdint>

#include "engine/base/key_state.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/manga_tool.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/tool/manga_event_text_tool.h"
#include "engine/vector/manga_vector.h"
#include "engine/vector/manga_vector_list.h"
#include "engine/view/manga_transform.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr int textToolKeySpace = 32;
// The input-method key, held while a text is being composed.
constexpr int textToolKeyNonConvert = 0x1D;
constexpr RefreshFlags textToolLayerFlags = RefreshFlag::LAYER | RefreshFlag::CONTENT | RefreshFlag::CHILD;
constexpr RefreshFlags textToolObjectFlags = RefreshFlag::LAYER_IMAGE | RefreshFlag::CHILD | RefreshFlag::LAYER_R;

// The left and top edges belong to the box, the right and bottom ones do not, so boxes that only
// touch never both hold a point. A box at x = 10 with w = 20 holds 10 up to but not including 30.
// The sums are made in double, where they cannot wrap as an integer sum could.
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

bool CMangaEventTextTool::textToolMayPick() const
{
    // A missing view counts as having no active transform, so it does not prevent picking.
    return state_.tool && state_.tool->isTextTool() && !(state_.view && state_.view->floatingTransform.isActive())
        && !isKeyDown(textToolKeySpace) && !isKeyDown(textToolKeyNonConvert);
}

bool CMangaEventTextTool::findTextLayerAt(int32_t& index) const
{
    // Set ahead of the early exits, so that a result of false always comes with -1.
    index = -1;
    const CMangaDocument* document = owner_.getDocument();
    if (!document || !textToolMayPick())
        return false;
    const double x = state_.eventTool.moveCanvasX;
    const double y = state_.eventTool.moveCanvasY;
    const auto holds = [&](int32_t i) {
        const CMangaLayer* layer = document->getLayer(i);
        return layer && layer->kind == CMangaLayer::kindText && document->isLayerShown(i) && !document->isLayerLocked(i)
            && textToolBoxHolds(textToolLayerBox(*layer), x, y);
    };
    // The active layer is tested first and keeps the hit when texts overlap. With layers 2 and 5
    // both under the pointer, the result is 5 if 5 is active, but 2 if neither is.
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

bool CMangaEventTextTool::imageObjectAt(int32_t& layerIndex, int32_t& objectIndex) const
{
    layerIndex = -1;
    objectIndex = -1;
    const CMangaDocument* document = owner_.getDocument();
    if (!document || !textToolMayPick())
        return false;
    const double x = state_.eventTool.moveCanvasX;
    const double y = state_.eventTool.moveCanvasY;
    // Both loops run from the highest index down and stop at the first hit, the opposite order to
    // findTextLayerAt. If layers 1 and 4 both have a text under the pointer, layer 4 is reported.
    for (int32_t i = document->layers.count() - 1; i >= 0; --i) {
        const CMangaLayer* layer = document->getLayer(i);
        // A hidden or locked layer is passed over and does not end the search, so a text on a
        // layer below it can still be hit.
        if (!layer || !layer->isVectorLayer() || !document->isLayerShown(i) || document->isLayerLocked(i))
            continue;
        for (int32_t k = layer->vectors.count() - 1; k >= 0; --k) {
            const CMangaVector* object = layer->vectors.at(k);
            if (!object || object->prop.kind != CMangaVector::kindText || !object->prop.visible
                || !textToolBoxHolds(object->getBounds(), x, y))
                continue;
            layerIndex = i;
            objectIndex = k;
            return true;
        }
    }
    return false;
}

bool CMangaEventTextTool::findImageObjectAt(int32_t& layerIndex, int32_t& objectIndex, bool select)
{
    if (!imageObjectAt(layerIndex, objectIndex))
        return false;
    CMangaDocument* document = owner_.getDocument();
    // The document is touched only after a hit, and a layer that is already active is not
    // activated again.
    if (select && layerIndex != document->getActiveIndex())
        document->setActiveLayer(layerIndex);
    return true;
}

bool CMangaEventTextTool::canEditLayerForText(bool noTextHit, int32_t index) const
{
    const CMangaDocument* document = owner_.getDocument();
    // This test comes before the selection painting one, so a running transform or the middle
    // button refuses the edit even while a selection is being painted.
    if (!document || (state_.view && state_.view->floatingTransform.isActive()) || state_.eventTool.button == 4)
        return false;
    // While selection painting is on, neither the active layer nor the one at index is examined,
    // so a hidden or locked layer does not refuse the edit.
    bool editable = owner_.selectionPaintingOn();
    if (!editable && noTextHit) {
        const int32_t active = document->getActiveIndex();
        editable = document->getActiveLayer() && document->isLayerShown(active) && !document->isLayerLocked(active);
    } else if (!editable) {
        editable = document->getLayer(index) && document->isLayerShown(index) && !document->isLayerLocked(index);
    }
    // An accepted right press that picks a colour is refused here, whatever the layer checks gave.
    return editable
        && !(state_.rightButtonPicksColour() && state_.eventTool.pressAccepted && state_.eventTool.button == 2);
}

bool CMangaEventTextTool::canPlaceText(double x, double y)
{
    const CMangaDocument* document = owner_.getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !state_.tool || !state_.tool->isTextTool() || !state_.keyGesture.table().isNoKeyHeld()
        || (state_.view && state_.view->floatingTransform.isActive()) || !canEditLayerForText(true, -1))
        return false;
    // Only the active layer's own objects are compared with the point. An invisible text object
    // does not block a new text.
    if (layer->isVectorLayer()) {
        for (int32_t k = 0; k < layer->vectors.count(); ++k) {
            const CMangaVector* object = layer->vectors.at(k);
            if (object && object->prop.kind == CMangaVector::kindText && object->prop.visible
                && textToolBoxHolds(object->getBounds(), x, y))
                return false;
        }
    }
    // This search covers the whole document, so a text layer other than the active one also blocks
    // placing. The index it finds is not needed.
    int32_t index = -1;
    return !findTextLayerAt(index);
}

RefreshFlags CMangaEventTextTool::objectMovePress()
{
    CMangaDocument* document = owner_.getDocument();
    if (!document || !state_.tool)
        return RefreshFlag::NONE;
    RefreshFlags flags;
    // The path tool relies on the hit recorded earlier. It neither changes the active layer nor
    // adds refresh flags.
    if (state_.tool->isPathTool() && state_.vectorGesture.hit().objectHit && !isKeyDown(textToolKeySpace))
        state_.vectorGesture.drag().objectMove = 1;
    int32_t index = -1;
    if (state_.tool->isTextTool() && findTextLayerAt(index)) {
        document->setActiveLayer(index);
        state_.vectorGesture.drag().objectMove = 1;
        flags |= textToolLayerFlags;
    }
    // This runs after the text layer search, so if the pointer is over both kinds of text, the
    // layer of the object ends up active and is the one the drag moves. The flags of both steps
    // are then returned together.
    int32_t layerIndex = -1, objectIndex = -1;
    if (state_.tool->isTextTool() && findImageObjectAt(layerIndex, objectIndex, true)) {
        document->getLayer(layerIndex)->vectors.setCurrentAndSelectOnly(objectIndex);
        state_.vectorGesture.drag().objectMove = 1;
        flags |= textToolObjectFlags;
    }
    return flags;
}

void CMangaEventTextTool::objectMoveDrag(TPaintContext* target, double dx, double dy)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!state_.vectorGesture.drag().objectMove || !layer || !state_.eventTool.pressAccepted
        || !owner_.canEditActiveLayer() || !state_.view)
        return;
    // On a rotated or mirrored view only the text tool may drag.
    if (!state_.tool->isTextTool() && state_.view->transform.isRotatedOrMirrored())
        return;
    double cx = 0.0, cy = 0.0;
    owner_.viewDeltaToCanvas(dx, dy, cx, cy);
    // The offset builds up over the drag, so dx and dy must be the step since the previous call
    // and not the distance from the press. Steps of 3 and then 4 canvas pixels leave an offset of
    // 7.
    layer->addMoveOffset(cx, cy);
    document->setModified();
    state_.view->update(target);
    owner_.showMoveOffset();
}

RefreshFlags CMangaEventTextTool::objectMoveRelease(double x, double y)
{
    if (!state_.vectorGesture.drag().objectMove)
        return RefreshFlag::NONE;
    // Cleared before the commit, so a further release without a new press returns at the check
    // above.
    state_.vectorGesture.drag().objectMove = 0;
    RefreshFlags flags;
    {
        CWaitCursorScope wait;
        flags = owner_.commitMove(true);
    }
    // Run after the commit, because the hit record would otherwise still describe the points as
    // they were before the move.
    owner_.hitTestVectorPoints(int32_t(x), int32_t(y), state_.vectorGesture.hit());
    return flags;
}

} // namespace tolv
