#include "engine/tool/manga_event.h"

#include <cmath>

#include "engine/base/elapsed_clock.h"
#include "engine/base/key_state.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"

namespace tolv {

void CMangaEvent::attach(CMangaView* v, CMangaTool* t, CMangaUndo* u, CMangaRedudState* state)
{
    view = v;
    tool = t;
    undo = u;
    redudState = state;
    if (view)
        view->setEventController(this);
}

void CMangaEvent::release()
{
    brush.strokeActive = 0;
    if (view && view->getEventController() == this)
        view->setEventController(nullptr);
    view = nullptr;
    tool = nullptr;
    undo = nullptr;
    redudState = nullptr;
}

void CMangaEvent::endStroke(void* context)
{
    brush.endStroke(context);
    brush.strokeActive = 0;
}

namespace {

constexpr int32_t eventKeyShift = 16;
constexpr int32_t eventKeyCtrl = 17;
constexpr int32_t eventKeySpace = 32;
// The left and right variants of Shift and Ctrl count as the keys themselves.
constexpr int32_t eventKeyLeftShift = 0xa0;
constexpr int32_t eventKeyRightCtrl = 0xa3;

} // namespace

bool CMangaEvent::keysAllowPreview() const
{
    const uint8_t* held = keyState.heldKeys(0);
    for (int32_t key = 0; key < TKeyStateTable::keyCount; ++key) {
        const bool modifier = key == eventKeyShift || key == eventKeyCtrl ||
                              (key >= eventKeyLeftShift && key <= eventKeyRightCtrl);
        if (held[key] && !modifier)
            return false;
    }
    return true;
}

CMangaDocument* CMangaEvent::getDocument() const
{
    return view ? view->document : nullptr;
}

int32_t CMangaEvent::materialBarButtonAt(int32_t x, int32_t y) const
{
    if (!view || !view->overlay)
        return -1;
    return view->overlay->materialBarButtonAt(x, y);
}

namespace {

// Tablets and touch screens can report positions and pressures that are not numbers; such a
// sample is dropped before any handler turns it into pixels.
bool eventSampleIsFinite(double x, double y, double pressure)
{
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(pressure);
}

} // namespace

void CMangaEvent::notePointer(double x, double y)
{
    lastX = x;
    lastY = y;
}

uint32_t CMangaEvent::toolPointerDown(void* context, int32_t button, double x, double y, double pressure)
{
    if (!eventSampleIsFinite(x, y, pressure))
        return 0;
    notePointer(x, y);
    eventTool.pointerDown = 1;
    eventTool.hadPathPoints = shapeInput.clickPoints.empty() ? 0 : 1;
    eventTool.spaceAtPress = isKeyDown(eventKeySpace) ? 1 : 0;
    if (view && (x < 0.0 || y < 0.0 || x >= double(view->getWidth()) || y >= double(view->getHeight())))
        return 0;
    notePress(button, x, y);
    const bool shapeTool =
        tool && redudState && (tool->isMultiClickTool(*redudState) || tool->isCurveShapeBrush(*redudState));
    if (eventTool.pathFinished) {
        // The press of the double click that completed a shape starts nothing more.
        eventTool.pathFinished = 0;
        eventTool.pointerDown = 0;
        eventTool.pressAccepted = 0;
        if (shapeTool && keysAllowTool())
            return 0;
    }
    uint32_t flags = rulerEditPress(context);
    if (flags)
        return flags;
    eventTool.pressAccepted = 1;
    if (!tool || !redudState)
        return flags;
    if (keyMode == 3 && tool->isBrushGroup() && !tool->isDotTool()) {
        beginBrushSizeDrag(x);
        showPositionAndHint();
    }
    if (canEditActiveLayer() && tool->isCloneBrushTool())
        flags |= noteCloneClick();
    const bool picking = (tool->isSpoitTool() && keyState.isNoKeyHeld()) ||
                         (keyMode == 8 && !tool->isCloneBrushTool() && !shapeTool);
    if (picking && eventTool.button == 1) {
        if (isPointerOnCanvas()) {
            flags |= pickColor(int32_t(eventTool.pressCanvasX), int32_t(eventTool.pressCanvasY),
                               redudState->spoitTarget != 1);
        } else {
            redudState->transparentColorSelected = 1;
            flags |= 0x1000;
        }
    }
    if (tool->isSelectGroup() && !tool->isLassoEraserTool() && keyState.isNoKeyHeld() && eventTool.button == 1 &&
        isInSelection() && shapeInput.clickPoints.empty()) {
        eventTool.selectionOutlineDrag = 1;
        showMoveOffset();
    }
    if (shapeTool && keysAllowTool())
        flags |= multiClickPress(context);
    return flags;
}

uint32_t CMangaEvent::noteCloneClick()
{
    if (keyMode == 9) {
        eventTool.cloneSourceX = int32_t(eventTool.pressCanvasX);
        eventTool.cloneSourceY = int32_t(eventTool.pressCanvasY);
        eventTool.cloneSourceSet = 1;
        eventTool.cloneAwaitingTarget = 1;
        return 0x10000;
    }
    if (keyState.isNoKeyHeld() && eventTool.cloneAwaitingTarget) {
        eventTool.cloneTargetX = int32_t(eventTool.pressCanvasX);
        eventTool.cloneTargetY = int32_t(eventTool.pressCanvasY);
        eventTool.cloneAwaitingTarget = 0;
        TBrushInfo* current = redudState->getBrush();
        if (current) {
            current->sourceOffsetX = eventTool.cloneSourceX - eventTool.cloneTargetX;
            current->sourceOffsetY = eventTool.cloneSourceY - eventTool.cloneTargetY;
        }
    }
    return 0;
}

uint32_t CMangaEvent::toolPointerMove(void* context, int32_t, double x, double y, double pressure)
{
    if (!eventSampleIsFinite(x, y, pressure))
        return 0;
    notePointer(x, y);
    uint32_t flags = 0;
    if (editedRuler()) {
        noteMove(x, y);
        rulerEditMove(context);
        return 0;
    }
    if (eventTool.pointerDown) {
        if (eventTool.brushSizeDrag)
            flags |= brushSizeDragMove(x);
        else if (keyMode == 6 || keyMode == 7)
            flags |= zoomDrag(context, x, y);
        else
            flags |= navigationDrag(context, x, y);
    }
    noteMove(x, y);
    if (tool && redudState && (tool->isMultiClickTool(*redudState) || tool->isCurveShapeBrush(*redudState)))
        flags |= multiClickMove(context);
    lassoMove();
    return flags;
}

uint32_t CMangaEvent::toolPointerUp(void* context, int32_t, double x, double y, double pressure)
{
    if (!eventSampleIsFinite(x, y, pressure))
        return 0;
    notePointer(x, y);
    uint32_t flags = 0;
    noteMove(x, y);
    flags |= rulerEditRelease(context);
    if (eventTool.pressAccepted) {
        flags |= endBrushSizeDrag(context);
        flags |= zoomByClick(context);
        if (eventTool.navigationMode() != 0)
            flags |= 0x10;
    }
    eventTool.resetPointer();
    return flags;
}

void CMangaEvent::notePress(int32_t button, double x, double y)
{
    CMangaEventTool& t = eventTool;
    t.pointerDown = 1;
    t.button = button == 2 || button == 4 ? uint32_t(button) : 1u;
    t.pressTime = uint64_t(elapsedMsec());
    t.zoomStepped = 0;
    t.zoomOriginX = int32_t(x);
    t.zoomOriginY = int32_t(y);
    t.pressViewX = x;
    t.pressViewY = y;
    t.pressCanvasX = x;
    t.pressCanvasY = y;
    if (view)
        view->screenToCanvas(x, y, t.pressCanvasX, t.pressCanvasY);
    t.pressSnappedX = t.pressCanvasX;
    t.pressSnappedY = t.pressCanvasY;
    t.pressSnappedViewX = x;
    t.pressSnappedViewY = y;
    noteMove(x, y);
}

void CMangaEvent::noteMove(double x, double y)
{
    CMangaEventTool& t = eventTool;
    t.lastViewX = x;
    t.lastViewY = y;
    t.moveCanvasX = x;
    t.moveCanvasY = y;
    if (view)
        view->screenToCanvas(x, y, t.moveCanvasX, t.moveCanvasY);
    t.moveSnappedX = t.moveCanvasX;
    t.moveSnappedY = t.moveCanvasY;
    t.moveSnappedViewX = x;
    t.moveSnappedViewY = y;
}

uint32_t CMangaEvent::zoomInStep(void* context)
{
    (void)context;
    if (view)
        view->control.zoomInAt(lastX, lastY);
    return zoomStepFlags;
}

uint32_t CMangaEvent::zoomOutStep(void* context)
{
    (void)context;
    if (view)
        view->control.zoomOutAt(lastX, lastY);
    return zoomStepFlags;
}

} // namespace tolv
