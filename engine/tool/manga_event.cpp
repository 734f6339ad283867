/*
 * Turns pointer samples into tool actions and serves as the face behind which the editing handlers
 * sit. A press records its position in view, canvas and snapped coordinates, runs one move, and
 * then offers itself to rulers, strokes, pickers, transforms and shapes in a fixed order; moves
 * feed whichever of these is in progress, and the release commits it and clears the input. The
 * handlers share one TMangaEventState, whose eventTool fields, above all pointerDown and
 * pressAccepted, carry the press from one call to the next. Most of the remaining methods forward
 * to a handler in that state, and attach must have supplied the view, tool, history and paint
 * state before they have anything to work on.
 */
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"

#include <cmath>

#include "engine/base/elapsed_clock.h"
#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/paint/snap_point.h"
#include "engine/view/manga_annotation.h"
#include "engine/view/manga_transform.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"
#include "engine/view/overlay_button.h"

namespace tolv {

// Keeps a reference to the controller, so the state must not outlive it; the controller's
// unique_ptr sees to that.
TMangaEventState::TMangaEventState(CMangaEvent& owner) : face(owner)
{
}

// impl is still empty while the state is being built, so nothing constructed inside it may call
// back through the owner yet.
CMangaEvent::CMangaEvent() : impl(std::make_unique<TMangaEventState>(*this))
{
}

// Defined here because destroying the unique_ptr needs the full TMangaEventState type, which the
// public header need not provide.
CMangaEvent::~CMangaEvent() = default;

// Wires the controller to its canvas's view and undo history and to the engine's tool and
// paint state, and registers it with the view; none is owned.
void CMangaEvent::attach(CMangaView* v, CMangaTool* t, CMangaUndo* u, CMangaRedudState* state)
{
    impl->view = v;
    impl->tool = t;
    impl->undo = u;
    impl->redudState = state;
    // A null view is accepted; the controller then simply stays unregistered.
    if (impl->view)
        impl->view->setEventController(this);
}

// Lets go of everything attached and unregisters from the view; a stroke in progress is
// dropped. The owner calls it while the view still exists.
void CMangaEvent::release()
{
    impl->brush.strokeActive = 0;
    // Another controller may have registered with the view since, and its registration must
    // survive this one's release.
    if (impl->view && impl->view->getEventController() == this)
        impl->view->setEventController(nullptr);
    // From here on the getters return null, and the handlers' checks for a view, tool or paint
    // state take their empty branches instead of following stale pointers.
    impl->view = nullptr;
    impl->tool = nullptr;
    impl->undo = nullptr;
    impl->redudState = nullptr;
}

// Ends a brush stroke in progress without a pointer release.
void CMangaEvent::endStroke(TPaintContext* context)
{
    // The press is over with the stroke: the moves still to come draw nothing, and the release
    // that follows starts the input afresh.
    impl->eventTool.pressAccepted = 0;
    impl->brush.endStroke(context);
    // Cleared after the handler has run, so the handler still finds the stroke marked as active.
    impl->brush.strokeActive = 0;
}

namespace {

// Key codes follow the Windows virtual-key numbering, which is also how the held-key table is
// indexed.
constexpr int32_t eventKeyShift = 16;
constexpr int32_t eventKeyCtrl = 17;
constexpr int32_t eventKeySpace = 32;
// The mouse buttons as the held-key table knows them.
constexpr int32_t eventKeyLeftButton = 1;
constexpr int32_t eventKeyRightButton = 2;
constexpr int32_t eventKeyMiddleButton = 4;
// The stroke's pointer velocity keeps this share of itself at every move.
constexpr double eventVelocityDecay = 0.7;
// The left and right variants of Shift and Ctrl count as the keys themselves.
constexpr int32_t eventKeyLeftShift = 0xa0;
// The four codes from 0xa0 to 0xa3 are left Shift, right Shift, left Ctrl and right Ctrl, so one
// range test covers them all.
constexpr int32_t eventKeyRightCtrl = 0xa3;

} // namespace

// Scans the whole held-key table and refuses at the first key that is not Shift or Ctrl. Ctrl and
// Shift together still allow the preview, while Space refuses it.
bool CMangaEvent::keysAllowPreview() const
{
    const uint8_t* held = impl->keyGesture.table().heldKeys(0);
    for (int32_t key = 0; key < TKeyStateTable::keyCount; ++key) {
        const bool modifier =
            key == eventKeyShift || key == eventKeyCtrl || (key >= eventKeyLeftShift && key <= eventKeyRightCtrl);
        if (held[key] && !modifier)
            return false;
    }
    return true;
}

// The document of the attached view; null without one.
CMangaDocument* CMangaEvent::getDocument() const
{
    return impl->view ? impl->view->document : nullptr;
}

// The material bar button (0..5, left to right) under a press at the view point; -1 off the
// bar or without a view.
int32_t CMangaEvent::materialBarButtonAt(int32_t x, int32_t y) const
{
    // The view can exist without an overlay, so both are tested before the bar is asked.
    if (!impl->view || !impl->view->overlay)
        return -1;
    return impl->view->overlay->materialBarButtonAt(x, y);
}

namespace {

// Tablets and touch screens can report positions and pressures that are not numbers; such a
// sample is dropped before any handler turns it into pixels.
bool eventSampleIsFinite(double x, double y, double pressure)
{
    // Infinities are refused along with NaN: converting either to an integer, as int32_t(x) does
    // later, is undefined in C++.
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(pressure);
}

} // namespace

// This is the point the zoom steps centre on. It is kept apart from the tool state's lastViewX and
// lastViewY, which serve to measure drags.
void CMangaEventPointer::notePointer(double x, double y)
{
    state_.lastX = x;
    state_.lastY = y;
}

int32_t CMangaEventPointer::heldButtonOverride(int32_t button)
{
    // The buttons really held decide over the code the pointer event carried: a middle press
    // while the left button is down is a left press.
    if (isKeyDown(eventKeyLeftButton))
        return 1;
    if (isKeyDown(eventKeyRightButton))
        return 2;
    if (isKeyDown(eventKeyMiddleButton))
        return 4;
    // With no button held, the event's own code stands, including 0.
    return button;
}

// Returns true when the press belongs to something drawn over the canvas, in which case the tool
// must not see it. Overlay buttons are asked before annotations, so a button lying on top of an
// annotation wins.
bool CMangaEventPointer::pressTakenByOverlay(double x, double y)
{
    if (!state_.view)
        return false;
    if (TOverlayButton* button = state_.view->findOverlayButtonAt(int32_t(x), int32_t(y))) {
        button->invokeButton(0.0);
        return true;
    }
    // A view without an overlay gives null here and is treated like one without annotations.
    CMangaAnnotation* annotations = state_.view->overlay ? state_.view->overlay->annotations.get() : nullptr;
    if (!annotations || !annotations->enabled)
        return false;
    if (annotations->click(x, y))
        return true;
    // An annotation under the pointer still keeps the press from the tool when click declined it,
    // provided a callback is set.
    return annotations->callback && annotations->hitTest(x, y);
}

// Tool dispatch; each returns the main window's refresh flags. Button 1 primary, 2
// secondary, 4, or 0.
RefreshFlags CMangaEventPointer::toolPointerDown(TPaintContext* context, int32_t button, double x, double y,
                                                 double pressure)
{
    if (!eventSampleIsFinite(x, y, pressure))
        return RefreshFlag::NONE;
    // Resolved before notePress, so the stored button is the one really held, not the one the
    // event named.
    button = heldButtonOverride(button);
    notePointer(x, y);
    state_.eventTool.pointerDown = 1;
    // Remembered now because the points may be gone by the release: rightButtonPick reads this to
    // keep a right click that belonged to a shape from also picking a colour.
    state_.eventTool.hadPathPoints = state_.multiClickGesture.shape().clickPoints.empty() ? 0 : 1;
    // The release tests this copy, so letting Space go before the button does not turn a drag into
    // a bucket fill or a wand selection.
    state_.eventTool.spaceAtPress = isKeyDown(eventKeySpace) ? 1 : 0;
    // The far edges are exclusive: in a view 800 wide, x 799.5 is inside and 800 is not. This
    // return, like the overlay's, comes before pressAccepted is set.
    if (state_.view
        && (x < 0.0 || y < 0.0 || x >= double(state_.view->getWidth()) || y >= double(state_.view->getHeight())))
        return RefreshFlag::NONE;
    if (pressTakenByOverlay(x, y))
        return RefreshFlag::NONE;
    // Must precede the move below, whose handlers may read the press position.
    notePress(button, x, y);
    state_.previews.scriptBasePress(context);
    // Taken before the handlers run, so the decision to call transformPress further down rests on
    // the state at the press.
    const bool transforming = state_.view && state_.view->floatingTransform.isActive();
    if (!transforming)
        owner_.showPositionAndHint();
    // Brings the pointer position, snapping and hit tests up to the press point. pressAccepted is
    // normally still 0 here, so this move draws no stroke point, and multiClickMove is held back
    // for the same reason. It also makes the press the origin of the next move's distance.
    RefreshFlags flags = owner_.toolPointerMove(context, button, x, y, pressure);
    // Tools that build a shape from several clicks, including brushes drawing curves; the
    // finished-path test, the eyedropper test and the last step all depend on it.
    const bool shapeTool = state_.tool && state_.redudState
        && (state_.tool->isMultiClickTool(*state_.redudState) || state_.tool->isCurveShapeBrush(*state_.redudState));
    if (state_.eventTool.pathFinished) {
        // The press of the double click that completed a shape starts nothing more.
        state_.eventTool.pathFinished = 0;
        state_.eventTool.pointerDown = 0;
        state_.eventTool.pressAccepted = 0;
        if (shapeTool && owner_.keysAllowTool())
            return RefreshFlag::NONE;
    }
    // A ruler that takes the press returns before pressAccepted is set. Its drag and release are
    // therefore served ahead of the pressAccepted tests in the move and the release.
    const RefreshFlags rulerFlags = state_.rulerGesture.rulerEditPress(context);
    if (rulerFlags.any())
        return flags | rulerFlags;
    if (state_.curveGesture.curveRulerPress(context, flags))
        return flags;
    // From here the press belongs to the tool: later moves may draw and drag, and the release runs
    // its commit steps instead of resetting the input.
    state_.eventTool.pressAccepted = 1;
    state_.eventTool.button = uint32_t(button == 2 || button == 4 ? button : 1);
    // Kept in milliseconds of the same elapsed clock as the canvas's pointer times.
    state_.eventTool.pressTime = uint64_t(elapsedMsec());
    if (!state_.tool || !state_.redudState)
        return flags;
    // The Shift line starts where the last stroke left off, before this press's own point.
    const double lineStartX = state_.eventTool.lastStrokePointX;
    const double lineStartY = state_.eventTool.lastStrokePointY;
    // With this option a right press picks its colour at the release, in rightButtonPick, so it
    // must not leave a dot of paint first.
    const bool rightPick = state_.rightButtonPicksColour() && state_.eventTool.button == 2;
    if (state_.strokeInput.takesStrokePoints() && !rightPick) {
        state_.eventTool.history.push(x, y);
        owner_.penPoint(context, button, x, y, pressure);
    }
    // The later moves then go to brushSizeDragMove, and the view drag is held off for as long as
    // brushSizeDrag is set.
    if (state_.keyGesture.mode() == KeyMode::brushSize && state_.tool->isBrushGroup() && !state_.tool->isDotTool()) {
        state_.navigationGesture.beginBrushSizeDrag(x);
        owner_.showPositionAndHint();
    }
    // The layer is looked up at the unsnapped press position, so snapping to a grid or ruler
    // cannot shift which pixel is tested.
    if (state_.keyGesture.mode() == KeyMode::pickLayer && owner_.canRedud())
        flags |= owner_.pickLayerAt(int32_t(state_.eventTool.pressCanvasX), int32_t(state_.eventTool.pressCanvasY));
    if (owner_.canEditActiveLayer() && state_.tool->isCloneBrushTool())
        flags |= noteCloneClick();
    // Given the end of the previous stroke saved above, since penPoint may already have replaced
    // it with this press's own point.
    if (owner_.canEditActiveLayer())
        state_.shapeStroke.shiftLinePress(context, lineStartX, lineStartY);
    flags |= state_.textGesture.objectMovePress();
    if (owner_.canEditActiveLayer())
        flags |= state_.vectorGesture.vectorPathPress(context);
    if (state_.tool->isPathTool()
        && (state_.keyGesture.table().isNoKeyHeld() || (owner_.onlyCtrlHeld() && !isKeyDown(eventKeySpace))))
        flags |= state_.materialGesture.materialPress(context);
    // Uses the value taken at the start of the press, not the present one.
    if (transforming)
        state_.transformGesture.transformPress(context);
    // Two ways to pick: the eyedropper tool itself with no key held, or the eyedropper key mode
    // over another tool. The clone brush and the shape tools are left out of the second.
    const bool picking = (state_.tool->isSpoitTool() && state_.keyGesture.table().isNoKeyHeld())
        || (state_.keyGesture.mode() == KeyMode::eyedropper && !state_.tool->isCloneBrushTool() && !shapeTool);
    if (picking && state_.eventTool.button == 1) {
        if (owner_.isPointerOnCanvas()) {
            // The last argument is allLayers, so a spoitTarget of 1 turns it off and other values
            // sample all layers.
            flags |= owner_.pickColor(int32_t(state_.eventTool.pressCanvasX), int32_t(state_.eventTool.pressCanvasY),
                                      state_.redudState->spoitTarget != 1);
        } else {
            // A pick outside the canvas has no pixel to read and selects the transparent colour
            // instead.
            state_.redudState->transparentColorSelected = 1;
            flags |= RefreshFlag::COLOR_R;
        }
    }
    flags |= moveToolPress();
    // A primary press inside the selection, with no key held and no shape begun, takes hold of the
    // selection outline. releaseBoxOrWand later reads the flag and moves the outline by the
    // distance dragged.
    if (state_.tool->isSelectGroup() && !state_.tool->isLassoEraserTool() && owner_.canRedud()
        && state_.keyGesture.table().isNoKeyHeld() && state_.eventTool.button == 1 && owner_.isInSelection()
        && state_.multiClickGesture.shape().clickPoints.empty()) {
        state_.eventTool.selectionOutlineDrag = 1;
        owner_.showMoveOffset();
    }
    // Shift with a brush is kept out because that combination was already offered to
    // shiftLinePress above.
    const bool shapeKeysAllow = owner_.keysAllowTool() && !(state_.tool->isBrushGroup() && isKeyDown(eventKeyShift));
    // Fill shapes need an editable layer, selection shapes need canRedud, and other shape tools
    // have no layer condition. rightButtonPick repeats the same choice and should stay in step
    // with it.
    const bool shapeLayerAllows = state_.tool->isFillGroup() ? owner_.canEditActiveLayer()
        : state_.tool->isSelectGroup()                       ? owner_.canRedud()
                                                             : true;
    if (shapeTool && shapeKeysAllow && shapeLayerAllows)
        flags |= state_.multiClickGesture.multiClickPress(context);
    return flags;
}

// Works in two presses: one in the clone-source key mode marks the source, and the next one
// without keys fixes the offset to it. Further presses keep that offset until a new source is
// marked.
RefreshFlags CMangaEventPointer::noteCloneClick()
{
    if (state_.keyGesture.mode() == KeyMode::cloneSource) {
        state_.eventTool.cloneSourceX = int32_t(state_.eventTool.pressCanvasX);
        state_.eventTool.cloneSourceY = int32_t(state_.eventTool.pressCanvasY);
        state_.eventTool.cloneSourceSet = 1;
        // Arms the next plain press as the target, so marking a source again starts a new pairing.
        state_.eventTool.cloneAwaitingTarget = 1;
        return RefreshFlag::CLONE_SOURCE;
    }
    if (state_.keyGesture.table().isNoKeyHeld() && state_.eventTool.cloneAwaitingTarget) {
        state_.eventTool.cloneTargetX = int32_t(state_.eventTool.pressCanvasX);
        state_.eventTool.cloneTargetY = int32_t(state_.eventTool.pressCanvasY);
        state_.eventTool.cloneAwaitingTarget = 0;
        TBrushInfo* current = state_.redudState->getBrush();
        if (current) {
            // The offset leads from target to source: source (100, 80) and target (130, 90) give
            // (-30, -10), which added to a painted position finds the pixel to copy.
            current->sourceOffsetX = state_.eventTool.cloneSourceX - state_.eventTool.cloneTargetX;
            current->sourceOffsetY = state_.eventTool.cloneSourceY - state_.eventTool.cloneTargetY;
        }
    }
    return RefreshFlag::NONE;
}

// Runs for hovering as well as dragging, and once inside a press. The order is significant:
// distances are measured first, then the view drag, then the new position is stored, and after
// that the handlers are asked in turn, several of them ending the move when they take it.
RefreshFlags CMangaEventPointer::toolPointerMove(TPaintContext* context, int32_t button, double x, double y,
                                                 double pressure)
{
    if (!eventSampleIsFinite(x, y, pressure))
        return RefreshFlag::NONE;
    notePointer(x, y);
    // Measured before noteMove overwrites the last position; afterwards dx and dy would be 0.
    const double dx = x - state_.eventTool.lastViewX;
    const double dy = y - state_.eventTool.lastViewY;
    const double previousX = state_.eventTool.lastViewX;
    const double previousY = state_.eventTool.lastViewY;
    // A decaying sum in view pixels: from rest, two moves of 10 give 7 and then 11.9, and steady
    // moves of 10 settle near 23.3.
    state_.brush.velocityX = (state_.brush.velocityX + dx) * eventVelocityDecay;
    state_.brush.velocityY = (state_.brush.velocityY + dy) * eventVelocityDecay;
    // The view drags measure from the previous position.
    const bool navigating = state_.eventTool.pointerDown && !state_.eventTool.brushSizeDrag
        && state_.keyGesture.mode() != KeyMode::zoomIn && state_.keyGesture.mode() != KeyMode::zoomOut
        && !state_.rulerGesture.editedRuler() && !state_.brush.strokeActive;
    // Held off while a brush is being resized, a zoom key mode is on, a ruler is edited or a
    // stroke is running, because those use the same drag themselves.
    const RefreshFlags navigationFlags =
        navigating ? state_.navigationGesture.navigationDrag(context, x, y) : RefreshFlag::NONE;
    // After the view drag, so the canvas position is computed with the transform that drag left
    // behind.
    noteMove(x, y);
    if (state_.previews.scriptBaseMove(context))
        return RefreshFlag::NONE;
    if (CMangaSnap* snap = owner_.getDocument() ? owner_.getDocument()->snapState : nullptr) {
        // The snapping state receives the unsnapped position; feeding it the snapped one would
        // make the cursor depend on its own result.
        snap->cursorX = state_.eventTool.moveCanvasX;
        snap->cursorY = state_.eventTool.moveCanvasY;
    }
    // An edited ruler takes the move whole, so neither strokes nor previews react to it.
    if (state_.rulerGesture.editedRuler()) {
        state_.rulerGesture.rulerEditMove(context);
        return RefreshFlag::NONE;
    }
    // Receives the previous position as well as the distance, because lastViewX and lastViewY
    // already hold the new one.
    if (state_.curveGesture.curveRulerDrag(context, dx, dy, previousX, previousY))
        return RefreshFlag::NONE;
    if (state_.doubleClicked) {
        // The flag acts on a single move. With pressAccepted cleared, the release that follows
        // resets the input instead of committing.
        owner_.clearDoubleClicked();
        state_.vectorGesture.drag().objectMove = 0;
        state_.eventTool.pressAccepted = 0;
        return RefreshFlag::NONE;
    }
    if (state_.eventTool.pointerDown && state_.eventTool.pressAccepted && state_.strokeInput.takesStrokePoints()
        && owner_.canEditActiveLayer()) {
        // Smoothing works on copies, because the hit tests and drags below need the pointer's real
        // position.
        double px = x, py = y;
        state_.strokeInput.smoothStrokeMove(px, py);
        // Uses the button stored at the press, so a move event that reports no button or another
        // one does not change the stroke.
        owner_.penPoint(context, int32_t(state_.eventTool.button), px, py, pressure);
        // A running stroke ends the move here, which spares hit tests and previews for every
        // sample drawn. If penPoint started no stroke, the other handlers still get their turn.
        if (state_.brush.strokeActive)
            return RefreshFlag::NONE;
    }
    const RefreshFlags cloneFlags =
        state_.tool && state_.tool->isCloneBrushTool() ? RefreshFlag::CLONE_SOURCE : RefreshFlag::NONE;
    RefreshFlags flags = cloneFlags | navigationFlags;
    // Hit testing stops while a vector drag is active, so passing over another point does not
    // change what is being dragged.
    if (state_.tool && state_.tool->isPathTool() && !state_.vectorGesture.drag().active()) {
        owner_.hitTestVectorPoints(int32_t(x), int32_t(y), state_.vectorGesture.hit());
        // A drag keeps the handle it started on.
        state_.eventTool.handleIndex = state_.vectorGesture.hit().sizingHandle;
    }
    // Handles are looked up afresh until a move, scale or rotation has begun; then the hit is
    // frozen until the release clears it. Space leaves the floating image alone.
    if (state_.view && state_.view->floatingTransform.isActive() && !isKeyDown(eventKeySpace)) {
        if (!state_.transformGesture.hit().dragMove && !state_.transformGesture.hit().dragScale
            && !state_.transformGesture.hit().dragRotate)
            owner_.hitTestTransformHandles(int32_t(x), int32_t(y), state_.transformGesture.hit(), false);
        // Hovering updates the hit for display, but the image follows the pointer under an
        // accepted press alone.
        if (state_.eventTool.pressAccepted)
            transformToolPointer(state_.eventTool, context, x, y, previousX, previousY, dx, dy);
    }
    if (owner_.canEditActiveLayer())
        state_.vectorGesture.vectorPathDrag(context);
    state_.materialGesture.materialDrag(context, dx, dy, previousX, previousY);
    state_.textGesture.objectMoveDrag(context, dx, dy);
    if (state_.tool && state_.tool->isMoveGroup())
        moveToolDrag(context, dx, dy);
    if (state_.eventTool.pointerDown) {
        // Resizing the brush takes precedence over the zoom key modes, whose drags were left out
        // of the view drag above.
        if (state_.eventTool.brushSizeDrag)
            flags |= state_.navigationGesture.brushSizeDragMove(x);
        else if (state_.keyGesture.mode() == KeyMode::zoomIn || state_.keyGesture.mode() == KeyMode::zoomOut)
            flags |= state_.navigationGesture.zoomDrag(context, x, y);
    }
    (void)button;
    // The press runs its own multi-click step after this first move.
    const bool pressing = state_.eventTool.pointerDown && !state_.eventTool.pressAccepted;
    // Also runs while hovering, so a shape half entered follows the pointer between clicks.
    if (state_.tool && state_.redudState && !pressing
        && (state_.tool->isMultiClickTool(*state_.redudState) || state_.tool->isCurveShapeBrush(*state_.redudState)))
        flags |= state_.multiClickGesture.multiClickMove(context);
    state_.multiClickGesture.lassoMove();
    // Last, so the preview is drawn from the positions and shapes the handlers above have just
    // updated.
    state_.previews.livePreview(context);
    return flags;
}

// The button argument is ignored in favour of the one stored at the press. The steps that finish
// an edit come first and the clearing of hits, pointer state and key mode last, because the former
// read what the latter erases.
RefreshFlags CMangaEventPointer::toolPointerUp(TPaintContext* context, int32_t, double x, double y, double pressure)
{
    if (!eventSampleIsFinite(x, y, pressure))
        return RefreshFlag::NONE;
    notePointer(x, y);
    state_.eventTool.pointerDown = 0;
    // Stores the release position, so handlers that read the last or snapped point finish exactly
    // where the pointer was lifted.
    noteMove(x, y);
    // Ahead of the pressAccepted test, since a press taken by a ruler does not set that flag.
    RefreshFlags flags = state_.rulerGesture.rulerEditRelease(context);
    // Kept for releaseBoxOrWand, which must not also draw a box from a drag that moved a curve
    // point.
    state_.curvePointReleased = state_.curveGesture.curveRulerRelease(context) ? 1 : 0;
    // Every stroke in progress ends here, even when the layer was hidden or locked meanwhile: the
    // handler then puts the layer back, so no pixels stay without their undo entry.
    if (state_.brush.strokeActive)
        flags |= owner_.penUp(
            context, state_.strokeInput.strokePointAt(x, y, pressure, state_.eventTool.button == 2 ? -1.0 : 0.0));
    if (!state_.eventTool.pressAccepted) {
        // A release without its press: the input starts afresh, the stroke input too, so that
        // the points of a stroke abandoned part-way do not lead the next one.
        owner_.resetInput(false);
        return flags;
    }
    if (state_.tool && state_.redudState && state_.tool->isBucketTool() && owner_.canEditActiveLayer()
        && owner_.keysAllowTool() && state_.eventTool.button == 1 && !state_.eventTool.spaceAtPress) {
        // Colour 0 stands for painting with transparency; otherwise the foreground colour is used.
        const uint32_t colour = state_.redudState->transparentColorSelected ? 0 : state_.redudState->getForeColor();
        // Fills from where the button went down, so a small slip of the hand before the release
        // does not move the starting pixel.
        owner_.fillBucket(int32_t(state_.eventTool.pressCanvasX), int32_t(state_.eventTool.pressCanvasY), colour);
        if (state_.view)
            state_.view->update(context);
        flags |= RefreshFlag::LAYER | RefreshFlag::CONTENT | RefreshFlag::NAVI_R;
    }
    if (state_.tool && state_.redudState) {
        state_.shapeStroke.shapeBrushRelease(context);
        flags |= releaseBoxOrWand(context);
        flags |= releaseLineTools(context);
    }
    if (state_.view && state_.view->floatingTransform.isActive()) {
        // A dragged mesh point is settled here, while hit() still names its handle; the hit is
        // reset further down.
        CMangaTransform& floating = state_.view->floatingTransform;
        if (floating.isMeshMode() && state_.transformGesture.hit().dragScale)
            floating.truncateMeshPoint(state_.transformGesture.hit().handle);
        state_.view->update(context);
    }
    if (state_.eventTool.navigationMode() != 0)
        flags |= RefreshFlag::NAVI;
    flags |= state_.navigationGesture.endBrushSizeDrag(context);
    // The drag collected its distance without committing it. It is committed here, provided the
    // layer can still be edited.
    if (state_.tool && state_.tool->isMoveGroup() && owner_.canEditActiveLayer())
        flags |= state_.eventTool.commitPendingMove();
    flags |= state_.textGesture.objectMoveRelease(x, y);
    flags |= state_.vectorGesture.vectorPathRelease(context, x, y);
    flags |= state_.materialGesture.materialRelease(context);
    flags |= state_.navigationGesture.zoomByClick(context);
    // Needs the press's button and hadPathPoints, so it has to stay ahead of resetPointer.
    flags |= rightButtonPick();
    // Lets go of the handle, so the next move looks one up again.
    state_.transformGesture.hit() = TTransformHit();
    state_.eventTool.resetPointer();
    state_.eventTool.zoomStepped = 0;
    // No key mode outlives its keys.
    if (state_.keyGesture.table().isNoKeyHeld())
        state_.keyGesture.setMode(KeyMode::none);
    return flags;
}

// Picks a colour with the right button when nothing else has a claim on it: no stroke running, no
// shape points now or at the press, and no curve brush.
RefreshFlags CMangaEventPointer::rightButtonPick()
{
    if (!state_.tool || !state_.redudState || !state_.rightButtonPicksColour() || state_.eventTool.button != 2
        || state_.brush.strokeActive || state_.eventTool.hadPathPoints
        || !state_.multiClickGesture.shape().clickPoints.empty() || state_.tool->isCurveShapeBrush(*state_.redudState))
        return RefreshFlag::NONE;
    // Multi-click tools use the right button themselves when the layer lets them work. On a layer
    // they cannot work on, the button is free to pick a colour.
    if (state_.tool->isMultiClickTool(*state_.redudState)) {
        const bool counts = state_.tool->isFillGroup() ? owner_.canEditActiveLayer()
            : state_.tool->isSelectGroup()             ? owner_.canRedud()
                                                       : true;
        if (counts)
            return RefreshFlag::NONE;
    }
    if (!owner_.isPointerOnCanvas()) {
        state_.redudState->transparentColorSelected = 1;
        return RefreshFlag::COLOR_R;
    }
    // Reads the pixel at the release position and from all layers, unlike the eyedropper press,
    // which uses the press position and honours spoitTarget.
    return owner_.pickColor(int32_t(state_.eventTool.moveCanvasX), int32_t(state_.eventTool.moveCanvasY), true);
}

void TMangaEventState::snapCanvasPoint(double x, double y, double& outX, double& outY) const
{
    // The outputs start as the input, so a missing document or missing settings means the point
    // stays unsnapped.
    outX = x;
    outY = y;
    const CMangaDocument* document = face.getDocument();
    if (!document || !document->settings)
        return;
    // Passed on so the snapping can take the magnification into account; without a view 1.0 is
    // used.
    const double zoom = view ? view->transform.zoom : 1.0;
    snapPoint(document->snapState, &document->settings->grid, zoom, int32_t(document->getDpi()), x, y, outX, outY);
}

// Stores the press in four forms: view, canvas, snapped canvas and snapped view. Later steps read
// the form they need, and none of the four changes until the next press is noted.
void CMangaEventPointer::notePress(int32_t button, double x, double y)
{
    CMangaEventTool& t = state_.eventTool;
    t.pointerDown = 1;
    // Buttons other than 2 and 4, including 0, count as the primary button.
    t.button = button == 2 || button == 4 ? uint32_t(button) : 1u;
    t.zoomStepped = 0;
    t.zoomOriginX = int32_t(x);
    t.zoomOriginY = int32_t(y);
    t.pressViewX = x;
    t.pressViewY = y;
    // Seeded with the view position, so without a view canvas and view coordinates coincide
    // instead of keeping values from an earlier press.
    t.pressCanvasX = x;
    t.pressCanvasY = y;
    if (state_.view)
        state_.view->screenToCanvas(x, y, t.pressCanvasX, t.pressCanvasY);
    // Snapping happens in canvas space, so the point is converted first and the snapped result is
    // converted back to the view below.
    state_.snapCanvasPoint(t.pressCanvasX, t.pressCanvasY, t.pressSnappedX, t.pressSnappedY);
    t.pressSnappedViewX = x;
    t.pressSnappedViewY = y;
    if (state_.view)
        state_.view->canvasToScreen(t.pressSnappedX, t.pressSnappedY, t.pressSnappedViewX, t.pressSnappedViewY);
}

// Does for the moving point what notePress does for the press. It overwrites lastViewX and
// lastViewY, so distances must be taken before the call.
void CMangaEventPointer::noteMove(double x, double y)
{
    CMangaEventTool& t = state_.eventTool;
    t.lastViewX = x;
    t.lastViewY = y;
    t.moveCanvasX = x;
    t.moveCanvasY = y;
    if (state_.view)
        state_.view->screenToCanvas(x, y, t.moveCanvasX, t.moveCanvasY);
    state_.snapCanvasPoint(t.moveCanvasX, t.moveCanvasY, t.moveSnappedX, t.moveSnappedY);
    t.moveSnappedViewX = x;
    t.moveSnappedViewY = y;
    if (state_.view) {
        state_.view->canvasToScreen(t.moveSnappedX, t.moveSnappedY, t.moveSnappedViewX, t.moveSnappedViewY);
        // The rulers' pointer marks and the shape previews' rubber band read the pointer from the view.
        state_.view->control.setPointerPos(int32_t(x), int32_t(y));
        // Takes canvas coordinates, whereas setPointerPos above takes whole view pixels.
        state_.view->control.setSnappedPointerPos(t.moveSnappedX, t.moveSnappedY);
    }
}

// One zoom step in or out about the last tool pointer position.
RefreshFlags CMangaEvent::zoomInStep(TPaintContext* context)
{
    (void)context;
    if (impl->view)
        impl->view->control.zoomInAt(impl->lastX, impl->lastY);
    // The flags are returned even when there is no view to zoom.
    return impl->zoomStepFlags;
}

RefreshFlags CMangaEvent::zoomOutStep(TPaintContext* context)
{
    (void)context;
    // Uses the position from notePointer, which moves without a button also update, so the zoom
    // centres on the hovering pointer.
    if (impl->view)
        impl->view->control.zoomOutAt(impl->lastX, impl->lastY);
    return impl->zoomStepFlags;
}

// Finishes the box, lasso, wand and outline drags. The caller has already checked the tool and
// paint state, which are used here without a test.
RefreshFlags CMangaEventPointer::releaseBoxOrWand(TPaintContext* context)
{
    const bool fillBox =
        state_.tool->isFillRectTool() || state_.tool->isFillRectFrameTool() || state_.tool->isFillEllipseTool();
    const bool selectBox = state_.tool->isSelectRectTool() || state_.tool->isSelectEllipseTool();
    // Read at the release, so keys that alter the combining mode count as they are when the button
    // is lifted.
    const int32_t mode = owner_.selectionCombineMode();
    RefreshFlags flags;
    // Selection boxes need the primary button, while fill boxes accept the others too. A release
    // that ended a curve point drag draws nothing.
    if ((fillBox || selectBox) && (state_.eventTool.button == 1 || !selectBox) && !state_.curvePointReleased
        && owner_.keysAllowTool() && owner_.allowsShapeOnLayer()) {
        // Fill and selection tools keep separate square and from-centre options in the paint
        // state, so the tool kind chooses which pair applies.
        const bool square = fillBox ? state_.redudState->fillSquare != 0 : state_.redudState->selectSquare != 0;
        const bool fromCentre =
            fillBox ? state_.redudState->fillFromCenter != 0 : state_.redudState->selectFromCenter != 0;
        double bx = 0.0, by = 0.0, bw = 0.0, bh = 0.0, viewW = 0.0, viewH = 0.0;
        state_.eventTool.dragRect(bx, by, bw, bh, viewW, viewH, square, fromCentre);
        const bool ellipse = state_.tool->isFillEllipseTool() || state_.tool->isSelectEllipseTool();
        // A click or a perfectly straight drag has no area in either measure and fills nothing; an
        // area in one of them, canvas or view, is enough.
        if (fillBox && owner_.canEditActiveLayer() && (bw * bh != 0.0 || viewW * viewH != 0.0)) {
            const uint32_t colour = state_.redudState->transparentColorSelected ? 0 : state_.redudState->getForeColor();
            const uint8_t opacity = uint8_t(state_.redudState->shapeOpacity & 0xFF);
            if (ellipse)
                owner_.fillEllipse(bx, by, bw, bh, viewW, viewH, colour, opacity);
            else if (state_.tool->isFillRectFrameTool())
                owner_.fillRectFrame(bx, by, bw, bh, viewW, viewH, colour, opacity);
            else
                owner_.fillRect(bx, by, bw, bh, viewW, viewH, colour, opacity);
            flags |= RefreshFlag::LAYER | RefreshFlag::LAYER_IMAGE | RefreshFlag::VECTOR;
        } else if (selectBox && owner_.canRedud()) {
            // A drag of one view pixel or more along either axis counts as moving the outline, and
            // then no new box is selected. Anything shorter is handled as an ordinary selection
            // click.
            const bool outlineMoved = state_.eventTool.selectionOutlineDrag
                && (std::fabs(state_.eventTool.lastViewX - state_.eventTool.pressViewX) >= 1.0
                    || std::fabs(state_.eventTool.lastViewY - state_.eventTool.pressViewY) >= 1.0);
            if (!outlineMoved) {
                if (ellipse)
                    owner_.selectEllipse(bx, by, bw, bh, viewW, viewH, mode);
                else
                    owner_.selectRect(bx, by, bw, bh, viewW, viewH, mode);
            }
        }
        if (state_.view)
            state_.view->update(context);
    }
    // The lasso's points were gathered during the moves; applyPointPath turns them into the result
    // now.
    if ((state_.tool->isLassoTool() || state_.tool->isLassoEraserTool()) && owner_.canRedud())
        flags |= owner_.applyPointPath(context);
    if (state_.tool->isSelectGroup() && state_.eventTool.selectionOutlineDrag) {
        // Adding 0.5 and taking the floor rounds halves upwards for both signs: 2.5 becomes 3 and
        // -2.5 becomes -2. The selection therefore moves by whole pixels.
        const int32_t dx = int32_t(std::floor(owner_.outlineDragDX() + 0.5));
        const int32_t dy = int32_t(std::floor(owner_.outlineDragDY() + 0.5));
        // A drag that rounds to nothing on both axes makes no call, so no empty move is carried
        // out.
        if (dx != 0 || dy != 0) {
            owner_.selectMove(dx, dy);
            if (state_.view)
                state_.view->update(context);
        }
        state_.eventTool.selectionOutlineDrag = 0;
    }
    if (state_.tool->isWandTool() && owner_.canRedud() && owner_.keysAllowTool()
        && !state_.eventTool.selectionOutlineDrag && state_.eventTool.button == 1 && !state_.eventTool.spaceAtPress) {
        owner_.selectAuto(int32_t(state_.eventTool.pressCanvasX), int32_t(state_.eventTool.pressCanvasY), mode,
                          state_.redudState->wandExtend, nullptr);
        flags |= RefreshFlag::NAVI_R | RefreshFlag::CHILD_R;
    }
    return flags;
}

// Forgets the input in progress: the tool state's pointer, the stroke flag, the paint state's
// stroke input and the clicked points, then resetToolPointer. resetToolPointer drops the tool
// state's pending operations and, with clearKeys, the key mode and the key table.
void CMangaEvent::resetInput(bool clearKeys)
{
    impl->eventTool.resetPointer();
    impl->brush.strokeActive = 0;
    // The paint state outside this class keeps its own gathered stroke points; left in place, they
    // would lead into the next stroke.
    if (impl->redudState)
        impl->redudState->strokeInput.reset();
    // Also drops a shape half entered, so a release that had no accepted press abandons the
    // polygon in progress.
    impl->multiClickGesture.shape().clickPoints.clear();
    resetToolPointer(clearKeys);
}

void CMangaEvent::resetToolPointer(bool clearKeys)
{
    impl->eventTool.reset();
    // The release handler passes false, so keys that are still down keep their mode.
    if (!clearKeys)
        return;
    impl->keyGesture.setMode(KeyMode::none);
    impl->keyGesture.table().reset();
}

// The one-line forwarders of the face, to the state and handlers behind it.

CMangaView* CMangaEvent::getView() const
{
    // Null before attach and after release, so callers have to test it; the same holds for the
    // tool, history and paint state below.
    return impl->view;
}

CMangaTool* CMangaEvent::getTool() const
{
    return impl->tool;
}

CMangaUndo* CMangaEvent::getUndo() const
{
    return impl->undo;
}

CMangaRedudState* CMangaEvent::getRedudState() const
{
    return impl->redudState;
}

CMangaEventBrush& CMangaEvent::strokeHandler()
{
    // A reference into the controller's state. The canvas reads strokeActive through it to end a
    // stroke when another pointer comes down.
    return impl->brush;
}

const CMangaEventBrush& CMangaEvent::strokeHandler() const
{
    return impl->brush;
}

CMangaEventTool& CMangaEvent::toolState()
{
    // The live state, not a copy: changing pointerDown or pressAccepted through it alters how the
    // next move and release are taken.
    return impl->eventTool;
}

const CMangaEventTool& CMangaEvent::toolState() const
{
    return impl->eventTool;
}

TKeyStateTable& CMangaEvent::keyTable()
{
    // The same table the pointer handlers consult, so a key recorded here changes how the next
    // press is read.
    return impl->keyGesture.table();
}

const TKeyStateTable& CMangaEvent::keyTable() const
{
    return impl->keyGesture.table();
}

KeyMode CMangaEvent::currentKeyMode() const
{
    return impl->keyGesture.mode();
}

TShapeInput& CMangaEvent::enteredShape()
{
    // Holds the clicked points between presses; resetInput empties them.
    return impl->multiClickGesture.shape();
}

const TShapeInput& CMangaEvent::enteredShape() const
{
    return impl->multiClickGesture.shape();
}

double CMangaEvent::lastPointerX() const
{
    // In view coordinates, and updated by hovering moves as well as presses and releases.
    return impl->lastX;
}

double CMangaEvent::lastPointerY() const
{
    return impl->lastY;
}

bool CMangaEvent::hasSeenTabletInput() const
{
    return impl->strokeInput.hasSeenTabletInput();
}

bool CMangaEvent::routesStrokesViaMouse() const
{
    return impl->strokeInput.routesStrokesViaMouse();
}

// Reached from the press with the raw position and from later moves with the smoothed one, so the
// stroke's first point lies exactly under the pointer.
void CMangaEvent::penPoint(TPaintContext* context, int32_t button, double x, double y, double pressure)
{
    impl->strokeInput.penPoint(context, button, x, y, pressure);
}

// ended is passed by reference and reports back to the caller, beside the refresh flags.
RefreshFlags CMangaEvent::tabletInput(TPaintContext* context, double x, double y, double pressure, double aux,
                                      bool& ended)
{
    return impl->strokeInput.tabletInput(context, x, y, pressure, aux, ended);
}

RefreshFlags CMangaEvent::tabletInputFromEvent(TPaintContext* context, double x, double y, double pressure, double aux,
                                               bool& ended)
{
    return impl->strokeInput.tabletInputFromEvent(context, x, y, pressure, aux, ended);
}

// The release calls this whenever a stroke is active, without asking whether the layer is still
// editable.
RefreshFlags CMangaEvent::penUp(TPaintContext* context, const TStrokePoint& point)
{
    return impl->strokeInput.penUp(context, point);
}

void CMangaEvent::setTabletSample(const TTabletSample* sample)
{
    impl->strokeInput.setTabletSample(sample);
}

// Returns the same pointer as getTool, but const, so the view can read the tool without changing
// it.
const CMangaTool* CMangaEvent::viewTool() const
{
    return impl->tool;
}

const CMangaRedudState* CMangaEvent::viewPaintState() const
{
    return impl->redudState;
}

// The same shape object as enteredShape, so points changed through one are seen through the other.
TShapeInput& CMangaEvent::viewShapeInput()
{
    return impl->multiClickGesture.shape();
}

// Just stores the option in the shared state; nothing is redrawn here.
void CMangaEvent::noteCurveOption(int32_t option)
{
    impl->curveOption = option;
}

// The layer commands from here on report what the main window has to refresh through their flags,
// which the caller must pass on.
RefreshFlags CMangaEvent::addLayer(int32_t kind)
{
    return impl->layerCommands.addLayer(kind);
}

RefreshFlags CMangaEvent::addHalftoneLayer(int32_t type, int32_t lines, int32_t densityType, int32_t density)
{
    return impl->layerCommands.addHalftoneLayer(type, lines, densityType, density);
}

RefreshFlags CMangaEvent::duplicateLayers()
{
    return impl->layerCommands.duplicateLayers();
}

RefreshFlags CMangaEvent::duplicateActiveLayer()
{
    return impl->layerCommands.duplicateActiveLayer();
}

RefreshFlags CMangaEvent::duplicateSelectedLayers()
{
    return impl->layerCommands.duplicateSelectedLayers();
}

RefreshFlags CMangaEvent::deleteLayers()
{
    return impl->layerCommands.deleteLayers();
}

RefreshFlags CMangaEvent::deleteActiveLayer()
{
    return impl->layerCommands.deleteActiveLayer();
}

RefreshFlags CMangaEvent::deleteSelectedLayers()
{
    return impl->layerCommands.deleteSelectedLayers();
}

RefreshFlags CMangaEvent::setLayerOpacity(int32_t opacity)
{
    return impl->layerCommands.setLayerOpacity(opacity);
}

RefreshFlags CMangaEvent::setLayerBlendMode(int32_t mode)
{
    return impl->layerCommands.setLayerBlendMode(mode);
}

RefreshFlags CMangaEvent::toggleClipping()
{
    return impl->layerCommands.toggleClipping();
}

RefreshFlags CMangaEvent::toggleLocked()
{
    return impl->layerCommands.toggleLocked();
}

RefreshFlags CMangaEvent::toggleProtectAlpha()
{
    return impl->layerCommands.toggleProtectAlpha();
}

RefreshFlags CMangaEvent::combineInFolder()
{
    return impl->layerCommands.combineInFolder();
}

RefreshFlags CMangaEvent::convertTo1bpp()
{
    return impl->layerCommands.convertTo1bpp();
}

RefreshFlags CMangaEvent::convertTo8bpp(bool colourToGrey)
{
    return impl->layerCommands.convertTo8bpp(colourToGrey);
}

RefreshFlags CMangaEvent::convertTo32bpp()
{
    return impl->layerCommands.convertTo32bpp();
}

RefreshFlags CMangaEvent::mergeDown()
{
    return impl->layerCommands.mergeDown();
}

RefreshFlags CMangaEvent::mergeFolder()
{
    return impl->layerCommands.mergeFolder();
}

// Reports a bool instead of refresh flags, so the caller has to decide for itself what to redraw.
bool CMangaEvent::mergeAllLayers(const TExportOptions& options, bool bakesBackground)
{
    return impl->layerCommands.mergeAllLayers(options, bakesBackground);
}

// The name is taken by value and moved along, so a caller passing a temporary pays for no copy.
RefreshFlags CMangaEvent::mergeMaterials(std::string name)
{
    return impl->layerCommands.mergeMaterials(std::move(name));
}

bool CMangaEvent::canFlipLayer() const
{
    return impl->layerCommands.canFlipLayer();
}

bool CMangaEvent::canAlignLayer() const
{
    return impl->layerCommands.canAlignLayer();
}

// The text methods return a new string and leave the displayed line alone; the show methods below
// are the ones called to change it.
std::u16string CMangaEvent::colourText() const
{
    return impl->statusLine.colourText();
}

std::u16string CMangaEvent::positionText() const
{
    return impl->statusLine.positionText();
}

std::u16string CMangaEvent::toolHintText() const
{
    return impl->statusLine.toolHintText();
}

std::u16string CMangaEvent::moveOffsetText() const
{
    return impl->statusLine.moveOffsetText();
}

std::u16string CMangaEvent::rectangleText() const
{
    return impl->statusLine.rectangleText();
}

std::u16string CMangaEvent::emptyText() const
{
    return impl->statusLine.emptyText();
}

// Called at a press and when a brush resize begins, but not at a press on a floating transform.
void CMangaEvent::showPositionAndHint()
{
    impl->statusLine.showPositionAndHint();
}

void CMangaEvent::showColourText()
{
    impl->statusLine.showColourText();
}

// Called as soon as an outline drag starts, before the first move of that drag.
void CMangaEvent::showMoveOffset()
{
    impl->statusLine.showMoveOffset();
}

void CMangaEvent::showRectangleText()
{
    impl->statusLine.showRectangleText();
}

void CMangaEvent::clearStatusText()
{
    impl->statusLine.clearStatusText();
}

// Hands out a reference rather than a copy, so a caller that wants to keep the text past a later
// change should copy it.
const std::u16string& CMangaEvent::getStatusText() const
{
    return impl->statusLine.getStatusText();
}

const std::u16string& CMangaEvent::getHintText() const
{
    return impl->statusLine.getHintText();
}

CursorKind CMangaEvent::getCursorKind() const
{
    return impl->cursorCode.getCursorKind();
}

// Goes to the handler that also serves the tool drags, so zooming from outside and zooming by tool
// share one state.
void CMangaEvent::zoomByDrag(TPaintContext* target, double cx, double cy, double vx, double vy, double d)
{
    impl->navigationGesture.zoomByDrag(target, cx, cy, vx, vy, d);
}

void CMangaEvent::scrollView(TPaintContext* target, double x, double y)
{
    impl->navigationGesture.scrollView(target, x, y);
}

void CMangaEvent::zoomStepAndScroll(TPaintContext* target, double x, double y, double d)
{
    impl->navigationGesture.zoomStepAndScroll(target, x, y, d);
}

// Pair with endNavigation, which goes to the same handler.
void CMangaEvent::beginNavigation(TPaintContext* target)
{
    impl->navigationGesture.beginNavigation(target);
}

void CMangaEvent::endNavigation(TPaintContext* target)
{
    impl->navigationGesture.endNavigation(target);
}

// Set by the canvas window when a double click opened an editor: the next move lets go of
// the press and of an object being moved.
void CMangaEvent::setDoubleClicked()
{
    impl->doubleClicked = 1;
}

void CMangaEvent::clearDoubleClicked()
{
    // toolPointerMove calls this on seeing the flag, which limits its effect to one move.
    impl->doubleClicked = 0;
}

// The view distance within which handles and points are hit.
void CMangaEvent::setHandleRadius(double r)
{
    // Measured in the view, so the reach of a handle feels the same at different zooms.
    impl->hitRadius = r;
}

void CMangaEvent::drawRectanglePreview(TPaintContext* target)
{
    impl->previews.drawRectanglePreview(target);
}

void CMangaEvent::drawEllipsePreview(TPaintContext* target)
{
    impl->previews.drawEllipsePreview(target);
}

void CMangaEvent::drawLinePreview(TPaintContext* target)
{
    impl->previews.drawLinePreview(target);
}

void CMangaEvent::drawPolylinePreview(TPaintContext* target, bool closing)
{
    impl->previews.drawPolylinePreview(target, closing);
}

void CMangaEvent::drawCurvePreview(TPaintContext* target)
{
    impl->previews.drawCurvePreview(target);
}

void CMangaEvent::drawShiftLinePreview(TPaintContext* target)
{
    impl->previews.drawShiftLinePreview(target);
}

void CMangaEvent::drawStraightLinePreview(TPaintContext* target, const TPoint2& from, const TPoint2& to)
{
    impl->previews.drawStraightLinePreview(target, from, to);
}

void CMangaEvent::drawBaseCross(TPaintContext* target)
{
    impl->previews.drawBaseCross(target);
}

void CMangaEvent::drawCrosshair(TPaintContext* target, double x, double y)
{
    impl->previews.drawCrosshair(target, x, y);
}

RefreshFlags CMangaEvent::strokePath(const TPointList& points, bool taper, bool spline, bool closed)
{
    return impl->shapeStroke.strokePath(points, taper, spline, closed);
}

// Keys and pointer meet in the key handler: the mode and table it holds decide how presses and
// moves are read.
RefreshFlags CMangaEvent::keyDown(TPaintContext* target, uint32_t key)
{
    return impl->keyGesture.keyDown(target, key);
}

// The release of a pointer also ends the key mode when no key is held, so a mode does not depend
// on this call alone to be cleared.
RefreshFlags CMangaEvent::keyUp(TPaintContext* target, uint32_t key)
{
    return impl->keyGesture.keyUp(target, key);
}

void CMangaEvent::updateKeyMode(TPaintContext* target)
{
    impl->keyGesture.updateKeyMode(target);
}

void CMangaEvent::resetKeyTable(TPaintContext* target)
{
    impl->keyGesture.resetKeyTable(target);
}

// The hook tells the window that the free transform's state changed (runs when set, and
// after a press on a handle).
void CMangaEvent::setTransformStateHook(std::function<void()> hook)
{
    impl->transformGesture.setStateHook(std::move(hook));
}

void CMangaEvent::noteTransformStateChanged()
{
    impl->transformGesture.noteTransformStateChanged();
}

bool CMangaEvent::findTextLayerAt(int32_t& index) const
{
    // index is an output, to be used when the result is true.
    return impl->textGesture.findTextLayerAt(index);
}

bool CMangaEvent::findImageObjectAt(int32_t& layerIndex, int32_t& objectIndex, bool select)
{
    // Not const, unlike the text search above, since select asks for the object found to be
    // selected.
    return impl->textGesture.findImageObjectAt(layerIndex, objectIndex, select);
}

bool CMangaEvent::canEditLayerForText(bool noTextHit, int32_t index) const
{
    return impl->textGesture.canEditLayerForText(noTextHit, index);
}

bool CMangaEvent::canPlaceText(double x, double y)
{
    return impl->textGesture.canPlaceText(x, y);
}

const TTransformHit& CMangaEvent::lastTransformHit() const
{
    // toolPointerUp replaces the hit with an empty one, so read or copy it before the release is
    // handled.
    return impl->transformGesture.hit();
}

// Run by the material bar's properties button, and when an ellipse ruler was drawn.
void CMangaEvent::setMaterialPropertiesHook(std::function<void()> hook)
{
    impl->materialGesture.setPropertiesHook(std::move(hook));
}

void CMangaEvent::setRulerChangedHook(std::function<void()> hook)
{
    // The hook is moved into the handler and replaces the controller's part in it, so whatever it
    // captures must stay valid as long as it may be called.
    impl->rulerGesture.setChangedHook(std::move(hook));
}

void CMangaEvent::copyLayer()
{
    impl->clipboard.copyLayer();
}

RefreshFlags CMangaEvent::cutLayer()
{
    return impl->clipboard.cutLayer();
}

RefreshFlags CMangaEvent::paste()
{
    return impl->clipboard.paste();
}

// One paste method exists per pixel depth, so the caller chooses by the image type it has; the At
// forms further down add a position.
bool CMangaEvent::pasteImage32(const CImage32& image, std::string name)
{
    return impl->clipboard.pasteImage32(image, std::move(name));
}

bool CMangaEvent::pasteImage8(const CImage8& image, std::string name)
{
    return impl->clipboard.pasteImage8(image, std::move(name));
}

bool CMangaEvent::pasteImage1(const CImage1& image, std::string name)
{
    return impl->clipboard.pasteImage1(image, std::move(name));
}

bool CMangaEvent::pasteImage32At(const CImage32& image, int32_t x, int32_t y, std::string name)
{
    return impl->clipboard.pasteImage32At(image, x, y, std::move(name));
}

bool CMangaEvent::pasteImage8At(const CImage8& image, int32_t x, int32_t y, std::string name)
{
    return impl->clipboard.pasteImage8At(image, x, y, std::move(name));
}

bool CMangaEvent::pasteImage1At(const CImage1& image, int32_t x, int32_t y, std::string name)
{
    return impl->clipboard.pasteImage1At(image, x, y, std::move(name));
}

bool CMangaEvent::addMaterial(const CImage32& image, int32_t x, int32_t y)
{
    return impl->materials.addMaterial(image, x, y);
}

RefreshFlags CMangaEvent::addFrameMaterial(int32_t x, int32_t y, int32_t width, int32_t height, int32_t frameWidth,
                                           bool useForeColor)
{
    return impl->materials.addFrameMaterial(x, y, width, height, frameWidth, useForeColor);
}

void CMangaEvent::deleteMaterial()
{
    impl->materials.deleteMaterial();
}

void CMangaEvent::raiseMaterial(std::string name)
{
    impl->materials.raiseMaterial(std::move(name));
}

void CMangaEvent::lowerMaterial(std::string name)
{
    impl->materials.lowerMaterial(std::move(name));
}

RefreshFlags CMangaEvent::resetMaterialTransform(bool resetScale, bool resetRotation, std::string name)
{
    return impl->materials.resetMaterialTransform(resetScale, resetRotation, std::move(name));
}

void CMangaEvent::divideFrames(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool noGap)
{
    impl->divideFrames.divideFrames(x0, y0, x1, y1, noGap);
}

void CMangaEvent::divideFrameMaterials(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    impl->divideFrames.divideFrameMaterials(x0, y0, x1, y1);
}

void CMangaEvent::divideFrameObjects(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool noGap)
{
    impl->divideFrames.divideFrameObjects(x0, y0, x1, y1, noGap);
}

RefreshFlags CMangaEvent::divideFrameGrid(int32_t x, int32_t y, int32_t rows, int32_t columns, int32_t gapX,
                                          int32_t gapY, bool gapsInPixels)
{
    return impl->divideFrames.divideFrameGrid(x, y, rows, columns, gapX, gapY, gapsInPixels);
}

RefreshFlags CMangaEvent::divideFrameMaterialGrid(int32_t rows, int32_t columns)
{
    return impl->divideFrames.divideFrameMaterialGrid(rows, columns);
}

RefreshFlags CMangaEvent::divideFrameObjectGrid(int32_t x, int32_t y, int32_t rows, int32_t columns, int32_t gapX,
                                                int32_t gapY, bool gapsInPixels)
{
    return impl->divideFrames.divideFrameObjectGrid(x, y, rows, columns, gapX, gapY, gapsInPixels);
}

bool CMangaEvent::findFrameObjectAt(int32_t x, int32_t y, int32_t& index) const
{
    // Fills index by reference; the bool tells whether it holds an object.
    return impl->divideFrames.findFrameObjectAt(x, y, index);
}

// The layer and clip come as pointers, while the boundary and result images are references the
// caller must own and provide.
bool CMangaEvent::fillWithLeakCheck(int32_t x, int32_t y, CMangaLayer* layer, const TRect* clip,
                                    CImageTile<CImage8>& boundary, CImageTile<CImage8>& out, int32_t level)
{
    return impl->leakFill.fillWithLeakCheck(x, y, layer, clip, boundary, out, level);
}

bool CMangaEvent::selectAutoWithLeakCheckInLayer(int32_t x, int32_t y, CMangaLayer* layer, const TRect* clip,
                                                 CImageTile<CImage8>& out)
{
    return impl->leakFill.selectAutoWithLeakCheckInLayer(x, y, layer, clip, out);
}

void CMangaEvent::fillBucketWithLeakCheck(int32_t x, int32_t y, uint32_t colour, CMangaLayer* layer, const TRect* clip)
{
    impl->leakFill.fillBucketWithLeakCheck(x, y, colour, layer, clip);
}

void CMangaEvent::fillBucketWithLeakCheckInLayer(int32_t x, int32_t y, uint32_t colour, CMangaLayer* layer,
                                                 const TRect* clip)
{
    impl->leakFill.fillBucketWithLeakCheckInLayer(x, y, colour, layer, clip);
}

bool CMangaEvent::selectAutoWithLeakCheck(int32_t x, int32_t y, CMangaLayer* layer, CImageTile<CImage8>& out,
                                          bool excludeSelection)
{
    return impl->leakFill.selectAutoWithLeakCheck(x, y, layer, out, excludeSelection);
}

RefreshFlags CMangaEvent::selectAll()
{
    return impl->selection.selectAll();
}

RefreshFlags CMangaEvent::selectClear()
{
    return impl->selection.selectClear();
}

RefreshFlags CMangaEvent::selectInverse()
{
    return impl->selection.selectInverse();
}

// Takes the box size twice, in canvas units as w and h and in view units as boxW and boxH;
// releaseBoxOrWand passes both from dragRect.
void CMangaEvent::selectRect(double x, double y, double w, double h, double boxW, double boxH, int32_t mode)
{
    impl->selection.selectRect(x, y, w, h, boxW, boxH, mode);
}

void CMangaEvent::selectEllipse(double x, double y, double w, double h, double boxW, double boxH, int32_t mode)
{
    impl->selection.selectEllipse(x, y, w, h, boxW, boxH, mode);
}

// The points arrive by non-const reference, so a caller that needs them unchanged afterwards
// should keep a copy.
void CMangaEvent::selectPolygon(TPointList& points, int32_t mode)
{
    impl->selection.selectPolygon(points, mode);
}

// Takes whole pixels; the outline drag rounds its distance before calling.
void CMangaEvent::selectMove(int32_t dx, int32_t dy)
{
    impl->selection.selectMove(dx, dy);
}

RefreshFlags CMangaEvent::selectExtend(int32_t radius, bool round, ProgressCallback progress)
{
    return impl->selection.selectExtend(radius, round, progress);
}

RefreshFlags CMangaEvent::selectShrink(int32_t radius, bool round, ProgressCallback progress)
{
    return impl->selection.selectShrink(radius, round, progress);
}

// progress may be null, which is what the wand's release passes.
void CMangaEvent::selectAuto(int32_t x, int32_t y, int32_t mode, int32_t extend, ProgressCallback progress)
{
    impl->selection.selectAuto(x, y, mode, extend, progress);
}

RefreshFlags CMangaEvent::selectPixels(int32_t layerIndex, int32_t mode, bool add)
{
    return impl->selection.selectPixels(layerIndex, mode, add);
}

RefreshFlags CMangaEvent::trimCanvasToSelection(bool deleteOutside, ProgressCallback progress)
{
    return impl->selection.trimCanvasToSelection(deleteOutside, progress);
}

void CMangaEvent::selectVectorObjects(int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode)
{
    impl->selection.selectVectorObjects(x, y, w, h, mode);
}

// The coordinates are view pixels and the returned flags tell the main window what to refresh. A
// press should be followed by its release, which clears the state set up here.
RefreshFlags CMangaEvent::toolPointerDown(TPaintContext* context, int32_t button, double x, double y, double pressure)
{
    return impl->pointer.toolPointerDown(context, button, x, y, pressure);
}

RefreshFlags CMangaEvent::toolPointerMove(TPaintContext* context, int32_t button, double x, double y, double pressure)
{
    return impl->pointer.toolPointerMove(context, button, x, y, pressure);
}

// The button given here has no effect; the handler goes by the one stored at the press.
RefreshFlags CMangaEvent::toolPointerUp(TPaintContext* context, int32_t button, double x, double y, double pressure)
{
    return impl->pointer.toolPointerUp(context, button, x, y, pressure);
}

bool CMangaEvent::isActiveLayerPixel() const
{
    return impl->shapeFills.isActiveLayerPixel();
}

// As with the selection boxes, w and h are canvas sizes and boxW and boxH view sizes. A colour of
// 0 is what the tool release passes for transparent.
void CMangaEvent::fillRect(double x, double y, double w, double h, double boxW, double boxH, uint32_t colour,
                           uint8_t opacity)
{
    impl->shapeFills.fillRect(x, y, w, h, boxW, boxH, colour, opacity);
}

void CMangaEvent::fillEllipse(double x, double y, double w, double h, double boxW, double boxH, uint32_t colour,
                              uint8_t opacity)
{
    impl->shapeFills.fillEllipse(x, y, w, h, boxW, boxH, colour, opacity);
}

void CMangaEvent::fillRectFrame(double x, double y, double w, double h, double boxW, double boxH, uint32_t colour,
                                uint8_t opacity)
{
    impl->shapeFills.fillRectFrame(x, y, w, h, boxW, boxH, colour, opacity);
}

// Like selectPolygon, this receives the caller's own point list by non-const reference, not a
// copy.
void CMangaEvent::fillPolygon(TPointList& points, uint32_t colour, uint8_t opacity)
{
    impl->shapeFills.fillPolygon(points, colour, opacity);
}

void CMangaEvent::fillLine(TPointList& points, uint32_t colour, uint8_t opacity)
{
    impl->shapeFills.fillLine(points, colour, opacity);
}

void CMangaEvent::fillFrame(TPointList& points, uint32_t colour, uint8_t opacity)
{
    impl->shapeFills.fillFrame(points, colour, opacity);
}

RefreshFlags CMangaEvent::mirrorLayer()
{
    return impl->flips.mirrorLayer();
}

RefreshFlags CMangaEvent::upsideDownLayer()
{
    return impl->flips.upsideDownLayer();
}

// Records an offset; commitMove is the separate step that carries the move out.
void CMangaEvent::setMoveOffsets(double dx, double dy)
{
    impl->moves.setMoveOffsets(dx, dy);
}

void CMangaEvent::resetMoveOffsets()
{
    impl->moves.resetMoveOffsets();
}

RefreshFlags CMangaEvent::commitMove(bool snap)
{
    return impl->moves.commitMove(snap);
}

RefreshFlags CMangaEvent::moveLayers(bool snap)
{
    return impl->moves.moveLayers(snap);
}

RefreshFlags CMangaEvent::moveLayersBy(int32_t dx, int32_t dy)
{
    return impl->moves.moveLayersBy(dx, dy);
}

RefreshFlags CMangaEvent::moveSelected()
{
    return impl->moves.moveSelected();
}

RefreshFlags CMangaEvent::alignLayer(int32_t position)
{
    return impl->moves.alignLayer(position);
}

RefreshFlags CMangaEvent::clearSelected()
{
    return impl->moves.clearSelected();
}

RefreshFlags CMangaEvent::clearSelectedLayer()
{
    return impl->moves.clearSelectedLayer();
}

RefreshFlags CMangaEvent::clearSelectedLayers()
{
    return impl->moves.clearSelectedLayers();
}

void CMangaEvent::refreshVectorLayer(CMangaLayer& layer, CMangaVector* object)
{
    impl->moves.refreshVectorLayer(layer, object);
}

// Returns nothing, so the caller updates the view and sets the refresh flags itself, as the bucket
// branch of toolPointerUp does.
void CMangaEvent::fillBucket(int32_t x, int32_t y, uint32_t colour)
{
    impl->areaFills.fillBucket(x, y, colour);
}

void CMangaEvent::applyBucketFill(CImageTile<CImage8>& mask, uint32_t colour, CMangaLayer& layer)
{
    impl->areaFills.applyBucketFill(mask, colour, layer);
}

RefreshFlags CMangaEvent::fillSelected(uint32_t colour)
{
    return impl->areaFills.fillSelected(colour);
}

RefreshFlags CMangaEvent::fillBorder(uint32_t colour, int32_t kind, int32_t width, bool round,
                                     ProgressCallback progress)
{
    return impl->areaFills.fillBorder(colour, kind, width, round, progress);
}

void CMangaEvent::gradation(int32_t x0, int32_t y0, int32_t x1, int32_t y1, ProgressCallback progress)
{
    impl->areaFills.gradation(x0, y0, x1, y1, progress);
}

void CMangaEvent::gradation2(int32_t x0, int32_t y0, int32_t x1, int32_t y1, ProgressCallback progress)
{
    impl->areaFills.gradation2(x0, y0, x1, y1, progress);
}

// The three pointers hold the texture in one pixel depth each, so the caller passes its image in
// the parameter that matches its type.
void CMangaEvent::fillTexture(const CImageTile<CImage32>* texture32, const CImageTile<CImage8>* texture8,
                              const CImageTile<CImage1>* texture1, const TTextureFillParam& options)
{
    impl->areaFills.fillTexture(texture32, texture8, texture1, options);
}

bool CMangaEvent::isPointerOnCanvas() const
{
    // Decides between reading a pixel and choosing the transparent colour when a pick is made.
    return impl->services.isPointerOnCanvas();
}

bool CMangaEvent::allowsShapeOnLayer() const
{
    return impl->services.allowsShapeOnLayer();
}

bool CMangaEvent::keysAllowTool() const
{
    // Asked at both press and release for shape tools, so a key pressed in between can still stop
    // the shape.
    return impl->services.keysAllowTool();
}

bool CMangaEvent::isNoKeyHeld() const
{
    return impl->services.isNoKeyHeld();
}

bool CMangaEvent::onlyCtrlHeld() const
{
    return impl->services.onlyCtrlHeld();
}

// Sampled at the release of a box or wand rather than at the press.
int32_t CMangaEvent::selectionCombineMode() const
{
    return impl->services.selectionCombineMode();
}

bool CMangaEvent::isInSelection() const
{
    return impl->services.isInSelection();
}

uint8_t CMangaEvent::selectionValueAt() const
{
    return impl->services.selectionValueAt();
}

// A fractional distance; releaseBoxOrWand does the rounding to whole pixels.
double CMangaEvent::outlineDragDX() const
{
    return impl->services.outlineDragDX();
}

double CMangaEvent::outlineDragDY() const
{
    return impl->services.outlineDragDY();
}

// Off-canvas positions are sorted out by the callers in the pointer handler, which test
// isPointerOnCanvas first.
RefreshFlags CMangaEvent::pickColor(int32_t x, int32_t y, bool allLayers)
{
    return impl->services.pickColor(x, y, allLayers);
}

RefreshFlags CMangaEvent::pickLayerAt(int32_t x, int32_t y)
{
    return impl->services.pickLayerAt(x, y);
}

int32_t CMangaEvent::findMaterialAtPointer() const
{
    return impl->services.findMaterialAtPointer();
}

RefreshFlags CMangaEvent::rotateViewStep(TPaintContext* target, bool forward, int32_t step)
{
    return impl->services.rotateViewStep(target, forward, step);
}

bool CMangaEvent::buildEllipseRuler(bool checkSize)
{
    return impl->services.buildEllipseRuler(checkSize);
}

// Called for the lasso tools when the button is lifted, once their path is complete.
RefreshFlags CMangaEvent::applyPointPath(TPaintContext* target)
{
    return impl->services.applyPointPath(target);
}

// Besides the yes or no answer, distance is passed by reference so that a caller can compare
// several candidates.
bool CMangaEvent::isNearScreenPoint(double vx, double vy, double dx, double dy, double& distance) const
{
    return impl->services.isNearScreenPoint(vx, vy, dx, dy, distance);
}

int32_t CMangaEvent::curvePointNearPointer() const
{
    return impl->services.curvePointNearPointer();
}

} // namespace tolv
