#include <cmath>

#include "engine/base/elapsed_clock.h"
#include "engine/base/key_state.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/key_chords.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr uint32_t kKeyEnter = 0x0d;
constexpr uint32_t kKeyDelete = 0x2e;
constexpr int64_t kRotateTapMsec = 200;

// A letter, digit or function key F1..F10 is held anywhere in the application.
bool keysCommandKeyHeld()
{
    for (int key = 'A'; key <= 'Z'; ++key)
        if (isKeyDown(key))
            return true;
    for (int key = '0'; key <= '9'; ++key)
        if (isKeyDown(key))
            return true;
    for (int key = 0x70; key <= 0x79; ++key)
        if (isKeyDown(key))
            return true;
    return false;
}

} // namespace

KeyMode CMangaEvent::chooseKeyMode() const
{
    KeyMode mode = KeyMode::none;
    if (keysSpaceCtrlAlt(keyState))
        mode = KeyMode::zoomOut;
    else if (keysSpaceCtrl(keyState))
        mode = KeyMode::zoomIn;
    else if (keysOnlyA(keyState))
        mode = KeyMode::pickLayer;
    else if (keysAltCtrl(keyState))
        mode = KeyMode::brushSize;
    else if (keysRotateChord(keyState))
        mode = KeyMode::rotateView;
    else if (keysOnlySpace(keyState))
        mode = KeyMode::scroll;
    if (keysOnlyAlt(keyState))
        mode = tool && tool->isCloneBrushTool() ? KeyMode::cloneSource : KeyMode::eyedropper;
    if (keysOnlyShift(keyState) && isPointerOnCanvas())
        mode = KeyMode::straightLine;
    return mode;
}

void CMangaEvent::updateKeyMode(TPaintContext* target)
{
    const KeyMode mode = chooseKeyMode();
    if (mode == keyMode)
        return;
    const auto leave = [this, target](uint8_t& flag) {
        if (eventTool.pressAccepted && view) {
            CWaitCursorScope wait;
            view->update(target);
        }
        flag = 0;
    };
    if (keyMode == KeyMode::scroll)
        leave(eventTool.scrollMode);
    if (keyMode == KeyMode::rotateView)
        leave(eventTool.rotateMode);
    if (mode == KeyMode::scroll || mode == KeyMode::rotateView) {
        (mode == KeyMode::scroll ? eventTool.scrollMode : eventTool.rotateMode) = 1;
        navigationGesture.setOrigin(int32_t(eventTool.lastViewX), int32_t(eventTool.lastViewY));
    }
    if (mode == KeyMode::zoomIn || mode == KeyMode::zoomOut) {
        eventTool.zoomOriginX = int32_t(eventTool.lastViewX);
        eventTool.zoomOriginY = int32_t(eventTool.lastViewY);
    }
    keyMode = mode;
}

void CMangaEvent::resetKeyTable(TPaintContext* target)
{
    keyState.reset();
    updateKeyMode(target);
}

void CMangaEvent::redrawShapePreviewForKey(TPaintContext* target, bool shiftKey)
{
    if (!redudState)
        return;
    const bool square = redudState->shapeAspect || shiftKey;
    if (redudState->shapeMode == 5 && square)
        drawEllipsePreview(target);
    else if (redudState->shapeMode == 4 && square)
        drawRectanglePreview(target);
}

bool CMangaEvent::viewFollowsKeys() const
{
    const bool transforming = view && view->floatingTransform.isActive();
    return (tool && tool->isMoveTool() && eventTool.pressAccepted) || transforming || objectMove;
}

bool CMangaEvent::scriptBaseBrush() const
{
    const TBrushInfo* brush = redudState ? redudState->strokeInput.getBrush() : nullptr;
    return brush && brush->kind == kBrushScript && brush->useBase;
}

uint32_t CMangaEvent::keyDown(TPaintContext* target, uint32_t key)
{
    CMangaDocument* document = getDocument();
    if (document)
        document->latchModifierKeys();
    if (eventTool.pointerDown)
        redrawShapePreviewForKey(target, isKeyDown(int(chordKeyShift)));
    const bool multiClick = tool && redudState &&
                            (tool->isMultiClickTool(*redudState) || tool->isCurveShapeBrush(*redudState));
    // Enter completes the shape before it joins the held keys: the shape commands refuse to run
    // while any key but Shift and Ctrl is held, Enter included.
    const bool finishes = key == kKeyEnter && multiClick && keyState.heldKeys(0)[kKeyEnter] == 0;
    if (finishes)
        eventTool.finishPath(target);
    if (!keyState.press(key))
        return 0;
    uint32_t flags = 0;
    updateKeyMode(target);
    const bool transforming = view && view->floatingTransform.isActive();
    if (tool && tool->isBrushTool() && scriptBaseBrush() && !transforming && view) {
        if (keysOnlyCtrl(keyState)) {
            view->scriptCursor = 1;
            drawBaseCross(target);
            crossHair = 1;
        } else if (crossHair) {
            view->scriptCursor = 1;
            view->update(target);
            crossHair = 0;
        }
    }
    showPositionAndHint();
    if (finishes)
        return 0;
    if (key == chordKeyEscape || isEscapeDown()) {
        shapeInput.clickPoints.clear();
        CMangaSnap* snap = document ? document->snapState : nullptr;
        if (snap && snap->editing) {
            snap->controlPoints = snap->curveBackup;
            snap->closed = snap->closedBackup;
            snap->editing = 0;
            flags |= RefreshFlag::SNAP;
        }
        if (multiClick)
            shapeInput.clearPoints();
        if (view)
            view->update(target);
    }
    if (isKeyDown(int(chordKeySpace)) || keyState.heldKeys(0)[chordKeySpace])
        navigationGesture.beginNavigation(target);
    if (brush.strokeActive)
        strokeKey = 1;
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (redudState && redudState->shapeMode == 0 && tool && tool->isBrushGroup() && keyMode == KeyMode::straightLine && layer &&
        !layer->isVectorLayer())
        drawShiftLinePreview(target);
    if (tool && redudState && tool->isLineDragTool(*redudState) && eventTool.pressAccepted)
        drawLinePreview(target);
    const CMangaSnap* snap = document ? document->snapState : nullptr;
    if (view && snap && snap->getMode() == CMangaSnap::modeRadial && snap->editing)
        view->update(target);
    if (view && viewFollowsKeys())
        view->update(target);
    return flags;
}

uint32_t CMangaEvent::keyUp(TPaintContext* target, uint32_t key)
{
    CMangaDocument* document = getDocument();
    if (document)
        document->latchModifierKeys();
    if (eventTool.pointerDown && redudState && (redudState->shapeMode == 5 || redudState->shapeMode == 4) &&
        (redudState->shapeAspect || key == chordKeyShift)) {
        redrawShapePreviewForKey(target, true);
        return 0;
    }
    const bool multiClick = tool && redudState &&
                            (tool->isMultiClickTool(*redudState) || tool->isCurveShapeBrush(*redudState));
    // Delete is let go of before the key test, which it would fail itself while still held.
    bool released = false;
    if (key == kKeyDelete && multiClick) {
        released = keyState.release(key);
        TPointList& points = shapeInput.points;
        const int32_t selected = shapeInput.grabbedIndex;
        if (keysAllowTool() && selected >= 0 && size_t(selected) < points.size()) {
            points.erase(points.begin() + selected);
            shapeInput.hover = 0;
            shapeInput.grabbedIndex = shapeInput.secondIndex = shapeInput.thirdIndex = -1;
            if (view)
                view->update(target);
            return 0;
        }
    }
    if (view) {
        view->scriptCursor = scriptBaseBrush() ? 1 : 0;
        if (crossHair)
            view->update(target);
    }
    crossHair = 0;
    if (!released && !keyState.release(key))
        return 0;
    uint32_t flags = 0;
    keyText.clear();
    // Letting go of Ctrl between strokes lets go of the edge masks it kept.
    if (tool && tool->getKeepStrokeMask() && !brush.strokeActive && !isKeyDown(int(chordKeyCtrl))) {
        if (document)
            document->strokeBuffers.clearMasks();
        tool->setKeepStrokeMask(0);
    }
    int64_t tap = 0;
    if (keyState.lastTapDuration(chordKeyRotate, tap) && tap < kRotateTapMsec && view) {
        view->transform.setRotation(0.0);
        view->syncScrollBars();
        flags |= RefreshFlag::NAVI;
    }
    if ((navigationGesture.isNavigating() && !keyState.heldKeys(0)[chordKeySpace]) || keyMode == KeyMode::rotateView)
        navigationGesture.endNavigation(target);
    CMangaSnap* snap = document ? document->snapState : nullptr;
    if (view && snap && snap->getMode() == CMangaSnap::modeRadial && snap->editing)
        view->update(target);
    if (snap && snap->getMode() == CMangaSnap::modeCurve && snap->pointDrag) {
        snap->controlPoints.clear();
        snap->pointDrag = 0;
        if (view)
            view->update(target);
    }
    if (view && viewFollowsKeys())
        view->update(target);
    updateKeyMode(target);
    showPositionAndHint();
    if (!keysCommandKeyHeld())
        resetKeyTable(target);
    // A preview drawn for the keys as they were goes; the line of a drag in progress comes back.
    if (view)
        view->restoreClean();
    if (tool && redudState && tool->isLineDragTool(*redudState) && eventTool.pressAccepted)
        drawLinePreview(target);
    return flags;
}

} // namespace tolv
