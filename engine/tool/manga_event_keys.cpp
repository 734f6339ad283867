#include <cmath>

#include "engine/base/elapsed_clock.h"
#include "engine/base/key_state.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/gesture/key_chords.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_keys.h"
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

KeyMode CMangaEventKeys::chooseKeyMode() const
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
        mode = owner_.tool && owner_.tool->isCloneBrushTool() ? KeyMode::cloneSource : KeyMode::eyedropper;
    if (keysOnlyShift(keyState) && owner_.isPointerOnCanvas())
        mode = KeyMode::straightLine;
    return mode;
}

void CMangaEventKeys::updateKeyMode(TPaintContext* target)
{
    const KeyMode mode = chooseKeyMode();
    if (mode == keyMode)
        return;
    const auto leave = [this, target](uint8_t& flag) {
        if (owner_.eventTool.pressAccepted && owner_.view) {
            CWaitCursorScope wait;
            owner_.view->update(target);
        }
        flag = 0;
    };
    if (keyMode == KeyMode::scroll)
        leave(owner_.eventTool.scrollMode);
    if (keyMode == KeyMode::rotateView)
        leave(owner_.eventTool.rotateMode);
    if (mode == KeyMode::scroll || mode == KeyMode::rotateView) {
        (mode == KeyMode::scroll ? owner_.eventTool.scrollMode : owner_.eventTool.rotateMode) = 1;
        owner_.navigationGesture.setOrigin(int32_t(owner_.eventTool.lastViewX), int32_t(owner_.eventTool.lastViewY));
    }
    if (mode == KeyMode::zoomIn || mode == KeyMode::zoomOut) {
        owner_.eventTool.zoomOriginX = int32_t(owner_.eventTool.lastViewX);
        owner_.eventTool.zoomOriginY = int32_t(owner_.eventTool.lastViewY);
    }
    keyMode = mode;
}

void CMangaEventKeys::resetKeyTable(TPaintContext* target)
{
    keyState.reset();
    updateKeyMode(target);
}

void CMangaEventKeys::redrawShapePreviewForKey(TPaintContext* target, bool shiftKey)
{
    if (!owner_.redudState)
        return;
    const bool square = owner_.redudState->shapeAspect || shiftKey;
    if (owner_.redudState->shapeMode == 5 && square)
        owner_.drawEllipsePreview(target);
    else if (owner_.redudState->shapeMode == 4 && square)
        owner_.drawRectanglePreview(target);
}

bool CMangaEventKeys::viewFollowsKeys() const
{
    const bool transforming = owner_.view && owner_.view->floatingTransform.isActive();
    return (owner_.tool && owner_.tool->isMoveTool() && owner_.eventTool.pressAccepted) || transforming || objectMove;
}

bool CMangaEvent::scriptBaseBrush() const
{
    const TBrushInfo* brush = redudState ? redudState->strokeInput.getBrush() : nullptr;
    return brush && brush->kind == kBrushScript && brush->useBase;
}

RefreshFlags CMangaEventKeys::keyDown(TPaintContext* target, uint32_t key)
{
    CMangaDocument* document = owner_.getDocument();
    if (document)
        document->latchModifierKeys();
    if (owner_.eventTool.pointerDown)
        redrawShapePreviewForKey(target, isKeyDown(int(chordKeyShift)));
    const bool multiClick = owner_.tool && owner_.redudState
        && (owner_.tool->isMultiClickTool(*owner_.redudState) || owner_.tool->isCurveShapeBrush(*owner_.redudState));
    // Enter completes the shape before it joins the held keys: the shape commands refuse to run
    // while any key but Shift and Ctrl is held, Enter included.
    const bool finishes = key == kKeyEnter && multiClick && keyState.heldKeys(0)[kKeyEnter] == 0;
    if (finishes)
        owner_.eventTool.finishPath(target);
    if (!keyState.press(key))
        return RefreshFlag::NONE;
    RefreshFlags flags;
    updateKeyMode(target);
    const bool transforming = owner_.view && owner_.view->floatingTransform.isActive();
    if (owner_.tool && owner_.tool->isBrushTool() && owner_.scriptBaseBrush() && !transforming && owner_.view) {
        if (keysOnlyCtrl(keyState)) {
            owner_.view->scriptCursor = 1;
            owner_.drawBaseCross(target);
            crossHair = 1;
        } else if (crossHair) {
            owner_.view->scriptCursor = 1;
            owner_.view->update(target);
            crossHair = 0;
        }
    }
    owner_.showPositionAndHint();
    if (finishes)
        return RefreshFlag::NONE;
    if (key == chordKeyEscape || isEscapeDown()) {
        owner_.enteredShape().clickPoints.clear();
        CMangaSnap* snap = document ? document->snapState : nullptr;
        if (snap && snap->editing) {
            snap->controlPoints = snap->curveBackup;
            snap->closed = snap->closedBackup;
            snap->editing = 0;
            flags |= RefreshFlag::SNAP;
        }
        if (multiClick)
            owner_.enteredShape().clearPoints();
        if (owner_.view)
            owner_.view->update(target);
    }
    if (isKeyDown(int(chordKeySpace)) || keyState.heldKeys(0)[chordKeySpace])
        owner_.navigationGesture.beginNavigation(target);
    if (owner_.brush.strokeActive)
        strokeKey = 1;
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (owner_.redudState && owner_.redudState->shapeMode == 0 && owner_.tool && owner_.tool->isBrushGroup()
        && keyMode == KeyMode::straightLine && layer && !layer->isVectorLayer())
        owner_.drawShiftLinePreview(target);
    if (owner_.tool && owner_.redudState && owner_.tool->isLineDragTool(*owner_.redudState)
        && owner_.eventTool.pressAccepted)
        owner_.drawLinePreview(target);
    const CMangaSnap* snap = document ? document->snapState : nullptr;
    if (owner_.view && snap && snap->getMode() == CMangaSnap::modeRadial && snap->editing)
        owner_.view->update(target);
    if (owner_.view && viewFollowsKeys())
        owner_.view->update(target);
    return flags;
}

RefreshFlags CMangaEventKeys::keyUp(TPaintContext* target, uint32_t key)
{
    CMangaDocument* document = owner_.getDocument();
    if (document)
        document->latchModifierKeys();
    if (owner_.eventTool.pointerDown && owner_.redudState
        && (owner_.redudState->shapeMode == 5 || owner_.redudState->shapeMode == 4)
        && (owner_.redudState->shapeAspect || key == chordKeyShift)) {
        redrawShapePreviewForKey(target, true);
        return RefreshFlag::NONE;
    }
    const bool multiClick = owner_.tool && owner_.redudState
        && (owner_.tool->isMultiClickTool(*owner_.redudState) || owner_.tool->isCurveShapeBrush(*owner_.redudState));
    // Delete is let go of before the key test, which it would fail itself while still held.
    bool released = false;
    if (key == kKeyDelete && multiClick) {
        released = keyState.release(key);
        TPointList& points = owner_.enteredShape().points;
        const int32_t selected = owner_.enteredShape().grabbedIndex;
        if (owner_.keysAllowTool() && selected >= 0 && size_t(selected) < points.size()) {
            points.erase(points.begin() + selected);
            owner_.enteredShape().hover = 0;
            owner_.enteredShape().grabbedIndex = owner_.enteredShape().secondIndex = owner_.enteredShape().thirdIndex =
                -1;
            if (owner_.view)
                owner_.view->update(target);
            return RefreshFlag::NONE;
        }
    }
    if (owner_.view) {
        owner_.view->scriptCursor = owner_.scriptBaseBrush() ? 1 : 0;
        if (crossHair)
            owner_.view->update(target);
    }
    crossHair = 0;
    if (!released && !keyState.release(key))
        return RefreshFlag::NONE;
    RefreshFlags flags;
    keyText.clear();
    // Letting go of Ctrl between strokes lets go of the edge masks it kept.
    if (owner_.tool && owner_.tool->getKeepStrokeMask() && !owner_.brush.strokeActive
        && !isKeyDown(int(chordKeyCtrl))) {
        if (document)
            document->strokeBuffers.clearMasks();
        owner_.tool->setKeepStrokeMask(0);
    }
    int64_t tap = 0;
    if (keyState.lastTapDuration(chordKeyRotate, tap) && tap < kRotateTapMsec && owner_.view) {
        owner_.view->transform.setRotation(0.0);
        owner_.view->syncScrollBars();
        flags |= RefreshFlag::NAVI;
    }
    if ((owner_.navigationGesture.isNavigating() && !keyState.heldKeys(0)[chordKeySpace])
        || keyMode == KeyMode::rotateView)
        owner_.navigationGesture.endNavigation(target);
    CMangaSnap* snap = document ? document->snapState : nullptr;
    if (owner_.view && snap && snap->getMode() == CMangaSnap::modeRadial && snap->editing)
        owner_.view->update(target);
    if (snap && snap->getMode() == CMangaSnap::modeCurve && snap->pointDrag) {
        snap->controlPoints.clear();
        snap->pointDrag = 0;
        if (owner_.view)
            owner_.view->update(target);
    }
    if (owner_.view && viewFollowsKeys())
        owner_.view->update(target);
    updateKeyMode(target);
    owner_.showPositionAndHint();
    if (!keysCommandKeyHeld())
        resetKeyTable(target);
    // A preview drawn for the keys as they were goes; the line of a drag in progress comes back.
    if (owner_.view)
        owner_.view->restoreClean();
    if (owner_.tool && owner_.redudState && owner_.tool->isLineDragTool(*owner_.redudState)
        && owner_.eventTool.pressAccepted)
        owner_.drawLinePreview(target);
    return flags;
}

} // namespace tolv
