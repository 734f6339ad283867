#include "engine/base/key_state.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_tool.h"
#include "engine/view/manga_view.h"

namespace tolv {

uint32_t CMangaEventTool::commitPendingMove()
{
    if (!movePending && !rotatePending && !selectionMovePending)
        return 0;
    uint32_t flags = 0;
    {
        CWaitCursorScope wait;
        if (movePending)
            flags |= owner->commitMove(true);
    }
    movePending = 0;
    rotatePending = 0;
    selectionMovePending = 0;
    return flags;
}

uint32_t CMangaEvent::moveToolPress()
{
    if (!tool || !tool->isMoveGroup() || !redudState || !keysAllowTool())
        return 0;
    uint32_t flags = 0;
    if (redudState->movePicksLayer && canRedud())
        flags |= pickLayerAt(int32_t(eventTool.pressCanvasX), int32_t(eventTool.pressCanvasY));
    CMangaDocument* document = getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !canEditActiveLayer() || eventTool.button != 1)
        return flags;
    if (eventTool.isIdle())
        document->latchModifierKeys();
    // Floating a selection needs the selection move's commit, which the move of the layer does
    // not give: a press inside a selection starts no layer move.
    if (tool->isMoveTool() && !layer->attributes.locked && !(isInSelection() && !layer->isVectorLayer()))
        eventTool.movePending = 1;
    showMoveOffset();
    return flags;
}

void CMangaEvent::moveToolDrag(void* target, double dx, double dy)
{
    CMangaDocument* document = getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!eventTool.movePending || !eventTool.pressAccepted || !layer || !canEditActiveLayer())
        return;
    double cx = 0.0, cy = 0.0;
    viewDeltaToCanvas(dx, dy, cx, cy);
    setMoveOffsets(layer->attributes.moveOffsetX + cx, layer->attributes.moveOffsetY + cy);
    document->setModified();
    if (view)
        view->update(target);
    showMoveOffset();
}

} // namespace tolv
