#include "engine/base/key_state.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_tool.h"
#include "engine/vector/manga_vector.h"
#include "engine/vector/manga_vector_list.h"
#include "engine/view/manga_transform.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr int pendingMoveKeyCtrl = 17;

} // namespace

RefreshFlags CMangaEventTool::commitPendingMove()
{
    if (!movePending && !rotatePending && !selectionMovePending)
        return RefreshFlag::NONE;
    RefreshFlags flags;
    {
        CWaitCursorScope wait;
        if (movePending)
            flags |= owner->commitMove(true);
        if (selectionMovePending)
            flags |= owner->moveSelected();
        if (rotatePending)
            flags |= owner->rotateLayer(rotateCenterX, rotateCenterY);
    }
    movePending = 0;
    rotatePending = 0;
    selectionMovePending = 0;
    return flags;
}

RefreshFlags CMangaEvent::moveToolPress()
{
    if (!tool || !tool->isMoveGroup() || !redudState || !keysAllowTool())
        return RefreshFlag::NONE;
    RefreshFlags flags;
    if (redudState->movePicksLayer && canRedud())
        flags |= pickLayerAt(int32_t(eventTool.pressCanvasX), int32_t(eventTool.pressCanvasY));
    CMangaDocument* document = getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !canEditActiveLayer() || eventTool.button != 1)
        return flags;
    if (layer->isVectorLayer())
        layer->getSelectedPathCenter(eventTool.rotateCenterX, eventTool.rotateCenterY);
    if (eventTool.isIdle())
        document->latchModifierKeys();
    if (tool->isRotateTool())
        eventTool.rotatePending = 1;
    if (tool->isMoveTool() && !layer->attributes.locked && !eventTool.isIdle()) {
        // A move already pending goes on.
    } else if (tool->isMoveTool() && !layer->attributes.locked) {
        if (isInSelection() && !layer->isVectorLayer()) {
            // The selected pixels float; with Ctrl they are copied, else cut.
            eventTool.selectionMovePending = 1;
            CWaitCursorScope wait;
            if (view) {
                view->floatingTransform.beginMove(!isKeyDown(pendingMoveKeyCtrl));
                view->update(nullptr);
            }
        } else {
            eventTool.movePending = 1;
        }
    }
    showMoveOffset();
    return flags;
}

void CMangaEvent::moveToolDrag(TPaintContext* target, double dx, double dy)
{
    CMangaDocument* document = getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!eventTool.pressAccepted || !layer || !canEditActiveLayer())
        return;
    if (eventTool.rotatePending && tool->isRotateTool() && layer->isVectorLayer()) {
        // A hundred view pixels across turn the objects by one radian; the turn is kept on each
        // object until the release records it.
        const double turn = dx / 100.0;
        CMangaVectorList& objects = layer->vectors;
        for (int32_t k = 0; k < objects.count(); ++k) {
            CMangaVector* object = objects.at(k);
            if (!object || !objects.isSelected(k))
                continue;
            object->rotate(turn, eventTool.rotateCenterX, eventTool.rotateCenterY);
            object->pendingRotation += turn;
        }
        document->setModified();
        if (view)
            view->update(target);
        return;
    }
    if ((!eventTool.movePending && !eventTool.selectionMovePending) || !tool->isMoveTool())
        return;
    double cx = 0.0, cy = 0.0;
    viewDeltaToCanvas(dx, dy, cx, cy);
    if (eventTool.movePending)
        setMoveOffsets(layer->attributes.moveOffsetX + cx, layer->attributes.moveOffsetY + cy);
    if (eventTool.selectionMovePending && view)
        view->floatingTransform.moveBy(cx, cy);
    document->setModified();
    if (view)
        view->update(target);
    showMoveOffset();
}

} // namespace tolv
