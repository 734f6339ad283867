/*
 * Turns key presses and releases into the current key mode, and runs what a key sets off at once,
 * such as finishing a shape, cancelling a snap edit or deleting a point. Both handlers bring the
 * table of held keys up to date first and then derive the mode from it, so the mode follows from
 * the keys held and not from the last key alone. Changes of mode pass through one function, which
 * clears the flags of the old mode and sets up the new one. The handlers share the event state
 * with the pointer tools, so previews and navigation react to keys in the middle of a drag.
 */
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
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr uint32_t kKeyEnter = 0x0d;
constexpr uint32_t kKeyDelete = 0x2e;
// A tap has to be shorter than this to reset the view's rotation: 199 ms counts, 200 ms does not.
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

// Works out the mode from the held keys without changing anything; updateKeyMode carries out the
// change.
KeyMode CMangaEventKeys::chooseKeyMode() const
{
    KeyMode mode = KeyMode::none;
    // The first chord that matches wins in this chain, so Space with Ctrl and Alt is asked for
    // before the chords with fewer keys.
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
    // Alt alone and Shift alone are tested outside the chain and replace what it chose. Alt
    // without a tool gives the eyedropper.
    if (keysOnlyAlt(keyState))
        mode = state_.tool && state_.tool->isCloneBrushTool() ? KeyMode::cloneSource : KeyMode::eyedropper;
    // Shift alone counts only while the pointer is on the canvas; elsewhere the mode found so far
    // stands.
    if (keysOnlyShift(keyState) && owner_.isPointerOnCanvas())
        mode = KeyMode::straightLine;
    return mode;
}

// Moves from the old mode to the one the held keys now ask for. When the mode stays the same it
// returns early, so the origins taken on entry are not moved by further keys.
void CMangaEventKeys::updateKeyMode(TPaintContext* target)
{
    const KeyMode mode = chooseKeyMode();
    if (mode == keyMode)
        return;
    // The view is redrawn while the old mode's flag is still set, and the flag is cleared after
    // that. Without an accepted press there is no redraw, just the clearing.
    const auto leave = [this, target](uint8_t& flag) {
        if (state_.eventTool.pressAccepted && state_.view) {
            CWaitCursorScope wait;
            state_.view->update(target);
        }
        flag = 0;
    };
    if (keyMode == KeyMode::scroll)
        leave(state_.eventTool.scrollMode);
    if (keyMode == KeyMode::rotateView)
        leave(state_.eventTool.rotateMode);
    if (mode == KeyMode::scroll || mode == KeyMode::rotateView) {
        (mode == KeyMode::scroll ? state_.eventTool.scrollMode : state_.eventTool.rotateMode) = 1;
        // Navigation starts from the last known pointer position, so the view does not jump when
        // the drag begins.
        state_.navigationGesture.setOrigin(int32_t(state_.eventTool.lastViewX), int32_t(state_.eventTool.lastViewY));
    }
    if (mode == KeyMode::zoomIn || mode == KeyMode::zoomOut) {
        state_.eventTool.zoomOriginX = int32_t(state_.eventTool.lastViewX);
        state_.eventTool.zoomOriginY = int32_t(state_.eventTool.lastViewY);
    }
    // Stored last, because the tests above still need the mode being left.
    keyMode = mode;
}

// Forgets the held keys and then runs the usual change of mode, so that a scroll or rotate mode
// still on has its flag cleared as well.
void CMangaEventKeys::resetKeyTable(TPaintContext* target)
{
    keyState.reset();
    updateKeyMode(target);
}

// Redraws the ellipse (shape mode 5) or rectangle (shape mode 4) preview, but only when its
// proportions are fixed, by the option or by Shift. A free shape is left alone here.
void CMangaEventKeys::redrawShapePreviewForKey(TPaintContext* target, bool shiftKey)
{
    if (!state_.redudState)
        return;
    const bool square = state_.redudState->shapeAspect || shiftKey;
    if (state_.redudState->shapeMode == 5 && square)
        owner_.drawEllipsePreview(target);
    else if (state_.redudState->shapeMode == 4 && square)
        owner_.drawRectanglePreview(target);
}

// True while a held key can change what a drag shows: an accepted press of the move tool, an
// active floating transform or an object being moved.
bool CMangaEventKeys::viewFollowsKeys() const
{
    const bool transforming = state_.view && state_.view->floatingTransform.isActive();
    return (state_.tool && state_.tool->isMoveTool() && state_.eventTool.pressAccepted) || transforming || objectMove;
}

// False without a paint state or a brush, so callers need no null tests of their own.
bool TMangaEventState::scriptBaseBrush() const
{
    const TBrushInfo* brush = redudState ? redudState->strokeInput.getBrush() : nullptr;
    return brush && brush->kind == kBrushScript && brush->useBase;
}

// The order matters: finish a shape, enter the key in the table, update the mode, then run the
// previews, which read that mode.
RefreshFlags CMangaEventKeys::keyDown(TPaintContext* target, uint32_t key)
{
    CMangaDocument* document = owner_.getDocument();
    if (document)
        document->latchModifierKeys();
    // Shift is read from the keyboard here, because the key table does not have this press yet.
    if (state_.eventTool.pointerDown)
        redrawShapePreviewForKey(target, isKeyDown(int(chordKeyShift)));
    const bool multiClick = state_.tool && state_.redudState
        && (state_.tool->isMultiClickTool(*state_.redudState) || state_.tool->isCurveShapeBrush(*state_.redudState));
    // Enter completes the shape before it joins the held keys: the shape commands refuse to run
    // while any key but Shift and Ctrl is held, Enter included.
    const bool finishes = key == kKeyEnter && multiClick && keyState.heldKeys(0)[kKeyEnter] == 0;
    RefreshFlags finished;
    if (finishes) {
        finished = state_.eventTool.finishPath(target);
        // What finishPath keeps for the second press of a double click stays out of a key's way: the
        // next press, also one where the pointer rests, is the next shape's first point.
        state_.eventTool.pathFinished = 0;
        owner_.enteredShape().grabbedIndex = -1;
    }
    // A press the table turns down ends the handling here, but the refresh flags of a shape just
    // finished still go back to the caller.
    if (!keyState.press(key))
        return finished;
    RefreshFlags flags;
    updateKeyMode(target);
    const bool transforming = state_.view && state_.view->floatingTransform.isActive();
    if (state_.tool && state_.tool->isBrushTool() && state_.scriptBaseBrush() && !transforming && state_.view) {
        // Ctrl alone shows the base cross of a script brush, and crossHair remembers that it is
        // drawn. The next press that breaks the chord redraws the view once to remove it.
        if (keysOnlyCtrl(keyState)) {
            state_.view->scriptCursor = 1;
            owner_.drawBaseCross(target);
            crossHair = 1;
        } else if (crossHair) {
            state_.view->scriptCursor = 1;
            state_.view->update(target);
            crossHair = 0;
        }
    }
    owner_.showPositionAndHint();
    // An Enter that finished a shape stops here, so the cancel and preview steps below do not act
    // on it.
    if (finishes)
        return finished;
    if (key == chordKeyEscape || isEscapeDown()) {
        owner_.enteredShape().clickPoints.clear();
        CMangaSnap* snap = document ? document->snapState : nullptr;
        // Escape takes back an unfinished snap edit: the control points and the closed state
        // return to their backups before editing is switched off.
        if (snap && snap->editing) {
            snap->controlPoints = snap->curveBackup;
            snap->closed = snap->closedBackup;
            snap->editing = 0;
            flags |= RefreshFlag::SNAP;
        }
        if (multiClick)
            owner_.enteredShape().clearPoints();
        if (state_.view)
            state_.view->update(target);
    }
    // Either source is enough, the keyboard itself or the key table, so Space starts navigation
    // even if just one of them has it.
    if (isKeyDown(int(chordKeySpace)) || keyState.heldKeys(0)[chordKeySpace])
        state_.navigationGesture.beginNavigation(target);
    if (state_.brush.strokeActive)
        strokeKey = 1;
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    // The line preview for Shift needs the straightLine mode that updateKeyMode set above, a brush
    // in plain shape mode 0 and an active layer that is not a vector layer.
    if (state_.redudState && state_.redudState->shapeMode == 0 && state_.tool && state_.tool->isBrushGroup()
        && keyMode == KeyMode::straightLine && layer && !layer->isVectorLayer())
        owner_.drawShiftLinePreview(target);
    if (state_.tool && state_.redudState && state_.tool->isLineDragTool(*state_.redudState)
        && state_.eventTool.pressAccepted)
        owner_.drawLinePreview(target);
    const CMangaSnap* snap = document ? document->snapState : nullptr;
    if (state_.view && snap && snap->getMode() == CMangaSnap::modeRadial && snap->editing)
        state_.view->update(target);
    if (state_.view && viewFollowsKeys())
        state_.view->update(target);
    return flags;
}

RefreshFlags CMangaEventKeys::keyUp(TPaintContext* target, uint32_t key)
{
    CMangaDocument* document = owner_.getDocument();
    if (document)
        document->latchModifierKeys();
    if (state_.eventTool.pointerDown && state_.redudState
        && (state_.redudState->shapeMode == 5 || state_.redudState->shapeMode == 4)
        && (state_.redudState->shapeAspect || key == chordKeyShift)) {
        redrawShapePreviewForKey(target, true);
        return RefreshFlag::NONE;
    }
    const bool multiClick = state_.tool && state_.redudState
        && (state_.tool->isMultiClickTool(*state_.redudState) || state_.tool->isCurveShapeBrush(*state_.redudState));
    // Delete is let go of before the key test, which it would fail itself while still held.
    bool released = false;
    if (key == kKeyDelete && multiClick) {
        released = keyState.release(key);
        TPointList& points = owner_.enteredShape().points;
        const int32_t selected = owner_.enteredShape().grabbedIndex;
        // The index is tested against the list first: with four points, 0 to 3 can be erased,
        // while -1 means that none is grabbed.
        if (owner_.keysAllowTool() && selected >= 0 && size_t(selected) < points.size()) {
            points.erase(points.begin() + selected);
            owner_.enteredShape().hover = 0;
            // Erasing moves the later points down by one, so the old point 3 becomes 2 once point
            // 1 is gone. Kept indices would then name the wrong points, and all three are reset.
            owner_.enteredShape().grabbedIndex = owner_.enteredShape().secondIndex = owner_.enteredShape().thirdIndex =
                -1;
            if (state_.view)
                state_.view->update(target);
            return RefreshFlag::NONE;
        }
    }
    if (state_.view) {
        state_.view->scriptCursor = state_.scriptBaseBrush() ? 1 : 0;
        if (crossHair)
            state_.view->update(target);
    }
    crossHair = 0;
    // A Delete already released above must not be released a second time. For other keys, a
    // release the table does not accept ends the handling.
    if (!released && !keyState.release(key))
        return RefreshFlag::NONE;
    RefreshFlags flags;
    // From here on the key is out of the table, so the tests below see just the keys that are
    // still held.
    keyText.clear();
    // Letting go of Ctrl between strokes lets go of the edge masks it kept.
    if (state_.tool && state_.tool->getKeepStrokeMask() && !state_.brush.strokeActive
        && !isKeyDown(int(chordKeyCtrl))) {
        if (document)
            document->strokeBuffers.clearMasks();
        state_.tool->setKeepStrokeMask(0);
    }
    int64_t tap = 0;
    // A short tap of the rotate key sets the view upright again; a longer hold leaves the rotation
    // as the user turned it.
    if (keyState.lastTapDuration(chordKeyRotate, tap) && tap < kRotateTapMsec && state_.view) {
        state_.view->transform.setRotation(0.0);
        state_.view->syncScrollBars();
        flags |= RefreshFlag::NAVI;
    }
    // This has to run before updateKeyMode below, which replaces the rotateView mode tested here.
    // Scrolling ends once Space is no longer held.
    if ((state_.navigationGesture.isNavigating() && !keyState.heldKeys(0)[chordKeySpace])
        || keyMode == KeyMode::rotateView)
        state_.navigationGesture.endNavigation(target);
    CMangaSnap* snap = document ? document->snapState : nullptr;
    if (state_.view && snap && snap->getMode() == CMangaSnap::modeRadial && snap->editing)
        state_.view->update(target);
    if (snap && snap->getMode() == CMangaSnap::modeCurve && snap->pointDrag) {
        snap->controlPoints.clear();
        snap->pointDrag = 0;
        if (state_.view)
            state_.view->update(target);
    }
    if (state_.view && viewFollowsKeys())
        state_.view->update(target);
    updateKeyMode(target);
    owner_.showPositionAndHint();
    // With no letter, digit or function key down, the table is emptied, so an entry whose release
    // never arrived cannot hold a mode on.
    if (!keysCommandKeyHeld())
        resetKeyTable(target);
    // A preview drawn for the keys as they were goes; the line of a drag in progress comes back.
    if (state_.view)
        state_.view->restoreClean();
    if (state_.tool && state_.redudState && state_.tool->isLineDragTool(*state_.redudState)
        && state_.eventTool.pressAccepted)
        owner_.drawLinePreview(target);
    return flags;
}

} // namespace tolv
