/*
 * Takes a move or rotate gesture from press through drag to commit. The press sets pending flags
 * in the shared tool state, the drag shows the change through layer offsets, floating pixels or
 * turned vector objects, and commitPendingMove has the owner carry out what is pending. The drag
 * acts on nothing unless the press has set a matching flag.
 */
#include "engine/base/key_state.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_pointer.h"
#include "engine/tool/manga_event_state.h"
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
    // The flags are cleared only after the owner's calls, and whatever flags those return, so a
    // second commit finds nothing to do.
    movePending = 0;
    rotatePending = 0;
    selectionMovePending = 0;
    return flags;
}

RefreshFlags CMangaEventPointer::moveToolPress()
{
    if (!state_.tool || !state_.tool->isMoveGroup() || !state_.redudState || !owner_.keysAllowTool())
        return RefreshFlag::NONE;
    RefreshFlags flags;
    if (state_.redudState->movePicksLayer && owner_.canRedud())
        flags |= owner_.pickLayerAt(int32_t(state_.eventTool.pressCanvasX), int32_t(state_.eventTool.pressCanvasY));
    // The active layer is read after the pick, because the pick can change it. The early return
    // below still passes on the pick's refresh flags.
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !owner_.canEditActiveLayer() || state_.eventTool.button != 1)
        return flags;
    // The centre is taken once at the press, so that each step of the drag turns the objects about
    // the same point.
    if (layer->isVectorLayer())
        layer->getSelectedPathCenter(state_.eventTool.rotateCenterX, state_.eventTool.rotateCenterY);
    // Keys are latched only from idle, so a press that continues a pending move keeps those
    // latched earlier.
    if (state_.eventTool.isIdle())
        document->latchModifierKeys();
    if (state_.tool->isRotateTool())
        state_.eventTool.rotatePending = 1;
    if (state_.tool->isMoveTool() && !layer->attributes.locked && !state_.eventTool.isIdle()) {
        // A move already pending goes on.
    } else if (state_.tool->isMoveTool() && !layer->attributes.locked) {
        if (owner_.isInSelection() && !layer->isVectorLayer()) {
            // The selected pixels float; with Ctrl they are copied, else cut.
            state_.eventTool.selectionMovePending = 1;
            CWaitCursorScope wait;
            if (state_.view) {
                state_.view->floatingTransform.beginMove(!isKeyDown(pendingMoveKeyCtrl));
                state_.view->update(nullptr);
            }
        } else {
            state_.eventTool.movePending = 1;
        }
    }
    owner_.showMoveOffset();
    return flags;
}

void CMangaEventPointer::moveToolDrag(TPaintContext* target, double dx, double dy)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!state_.eventTool.pressAccepted || !layer || !owner_.canEditActiveLayer())
        return;
    if (state_.eventTool.rotatePending && state_.tool->isRotateTool() && layer->isVectorLayer()) {
        // A hundred view pixels across turn the objects by one radian; the turn is kept on each
        // object until the release records it.
        const double turn = dx / 100.0;
        CMangaVectorList& objects = layer->vectors;
        for (int32_t k = 0; k < objects.count(); ++k) {
            CMangaVector* object = objects.at(k);
            if (!object || !objects.isSelected(k))
                continue;
            object->rotate(turn, state_.eventTool.rotateCenterX, state_.eventTool.rotateCenterY);
            // Both the turn and this sum take dx as the distance of one move: three moves of 20
            // pixels add 0.2 each and leave 0.6 radians pending.
            object->pendingRotation += turn;
        }
        document->setModified();
        if (state_.view)
            state_.view->update(target);
        // A rotation ends here, so the same drag does not also shift the layer.
        return;
    }
    if ((!state_.eventTool.movePending && !state_.eventTool.selectionMovePending) || !state_.tool->isMoveTool())
        return;
    double cx = 0.0, cy = 0.0;
    owner_.viewDeltaToCanvas(dx, dy, cx, cy);
    // The step is added to the layer's present offset: at an offset of 12, a step of 3 canvas
    // pixels hands over 15.
    if (state_.eventTool.movePending)
        owner_.setMoveOffsets(layer->attributes.moveOffsetX + cx, layer->attributes.moveOffsetY + cy);
    if (state_.eventTool.selectionMovePending && state_.view)
        state_.view->floatingTransform.moveBy(cx, cy);
    document->setModified();
    if (state_.view)
        state_.view->update(target);
    owner_.showMoveOffset();
}

} // namespace tolv
