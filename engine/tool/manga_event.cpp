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

TMangaEventState::TMangaEventState(CMangaEvent& owner) : face(owner)
{
}

CMangaEvent::CMangaEvent() : impl(std::make_unique<TMangaEventState>(*this))
{
}

CMangaEvent::~CMangaEvent() = default;

// Wires the controller to its canvas's view and undo history and to the engine's tool and
// paint state, and registers it with the view; none is owned.
void CMangaEvent::attach(CMangaView* v, CMangaTool* t, CMangaUndo* u, CMangaRedudState* state)
{
    impl->view = v;
    impl->tool = t;
    impl->undo = u;
    impl->redudState = state;
    if (impl->view)
        impl->view->setEventController(this);
}

// Lets go of everything attached and unregisters from the view; a stroke in progress is
// dropped. The owner calls it while the view still exists.
void CMangaEvent::release()
{
    impl->brush.strokeActive = 0;
    if (impl->view && impl->view->getEventController() == this)
        impl->view->setEventController(nullptr);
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
    impl->brush.strokeActive = 0;
}

namespace {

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
constexpr int32_t eventKeyRightCtrl = 0xa3;

} // namespace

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
    if (!impl->view || !impl->view->overlay)
        return -1;
    return impl->view->overlay->materialBarButtonAt(x, y);
}

namespace {

// Tablets and touch screens can report positions and pressures that are not numbers; such a
// sample is dropped before any handler turns it into pixels.
bool eventSampleIsFinite(double x, double y, double pressure)
{
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(pressure);
}

} // namespace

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
    return button;
}

bool CMangaEventPointer::pressTakenByOverlay(double x, double y)
{
    if (!state_.view)
        return false;
    if (TOverlayButton* button = state_.view->findOverlayButtonAt(int32_t(x), int32_t(y))) {
        button->invokeButton(0.0);
        return true;
    }
    CMangaAnnotation* annotations = state_.view->overlay ? state_.view->overlay->annotations.get() : nullptr;
    if (!annotations || !annotations->enabled)
        return false;
    if (annotations->click(x, y))
        return true;
    return annotations->callback && annotations->hitTest(x, y);
}

// Tool dispatch; each returns the main window's refresh flags. Button 1 primary, 2
// secondary, 4, or 0.
RefreshFlags CMangaEvent::toolPointerDown(TPaintContext* context, int32_t button, double x, double y, double pressure)
{
    if (!eventSampleIsFinite(x, y, pressure))
        return RefreshFlag::NONE;
    button = impl->pointer.heldButtonOverride(button);
    impl->pointer.notePointer(x, y);
    impl->eventTool.pointerDown = 1;
    impl->eventTool.hadPathPoints = impl->multiClickGesture.shape().clickPoints.empty() ? 0 : 1;
    impl->eventTool.spaceAtPress = isKeyDown(eventKeySpace) ? 1 : 0;
    if (impl->view
        && (x < 0.0 || y < 0.0 || x >= double(impl->view->getWidth()) || y >= double(impl->view->getHeight())))
        return RefreshFlag::NONE;
    if (impl->pointer.pressTakenByOverlay(x, y))
        return RefreshFlag::NONE;
    impl->pointer.notePress(button, x, y);
    impl->previews.scriptBasePress(context);
    const bool transforming = impl->view && impl->view->floatingTransform.isActive();
    if (!transforming)
        showPositionAndHint();
    RefreshFlags flags = toolPointerMove(context, button, x, y, pressure);
    const bool shapeTool = impl->tool && impl->redudState
        && (impl->tool->isMultiClickTool(*impl->redudState) || impl->tool->isCurveShapeBrush(*impl->redudState));
    if (impl->eventTool.pathFinished) {
        // The press of the double click that completed a shape starts nothing more.
        impl->eventTool.pathFinished = 0;
        impl->eventTool.pointerDown = 0;
        impl->eventTool.pressAccepted = 0;
        if (shapeTool && keysAllowTool())
            return RefreshFlag::NONE;
    }
    const RefreshFlags rulerFlags = impl->rulerGesture.rulerEditPress(context);
    if (rulerFlags.any())
        return flags | rulerFlags;
    if (impl->curveGesture.curveRulerPress(context, flags))
        return flags;
    impl->eventTool.pressAccepted = 1;
    impl->eventTool.button = uint32_t(button == 2 || button == 4 ? button : 1);
    impl->eventTool.pressTime = uint64_t(elapsedMsec());
    if (!impl->tool || !impl->redudState)
        return flags;
    // The Shift line starts where the last stroke left off, before this press's own point.
    const double lineStartX = impl->eventTool.lastStrokePointX;
    const double lineStartY = impl->eventTool.lastStrokePointY;
    const bool rightPick = impl->rightButtonPicksColour() && impl->eventTool.button == 2;
    if (impl->strokeInput.takesStrokePoints() && !rightPick) {
        impl->eventTool.history.push(x, y);
        penPoint(context, button, x, y, pressure);
    }
    if (impl->keyGesture.mode() == KeyMode::brushSize && impl->tool->isBrushGroup() && !impl->tool->isDotTool()) {
        impl->navigationGesture.beginBrushSizeDrag(x);
        showPositionAndHint();
    }
    if (impl->keyGesture.mode() == KeyMode::pickLayer && canRedud())
        flags |= pickLayerAt(int32_t(impl->eventTool.pressCanvasX), int32_t(impl->eventTool.pressCanvasY));
    if (canEditActiveLayer() && impl->tool->isCloneBrushTool())
        flags |= impl->pointer.noteCloneClick();
    if (canEditActiveLayer())
        impl->shapeStroke.shiftLinePress(context, lineStartX, lineStartY);
    flags |= impl->textGesture.objectMovePress();
    if (canEditActiveLayer())
        flags |= impl->vectorGesture.vectorPathPress(context);
    if (impl->tool->isPathTool()
        && (impl->keyGesture.table().isNoKeyHeld() || (onlyCtrlHeld() && !isKeyDown(eventKeySpace))))
        flags |= impl->materialGesture.materialPress(context);
    if (transforming)
        impl->transformGesture.transformPress(context);
    const bool picking = (impl->tool->isSpoitTool() && impl->keyGesture.table().isNoKeyHeld())
        || (impl->keyGesture.mode() == KeyMode::eyedropper && !impl->tool->isCloneBrushTool() && !shapeTool);
    if (picking && impl->eventTool.button == 1) {
        if (isPointerOnCanvas()) {
            flags |= pickColor(int32_t(impl->eventTool.pressCanvasX), int32_t(impl->eventTool.pressCanvasY),
                               impl->redudState->spoitTarget != 1);
        } else {
            impl->redudState->transparentColorSelected = 1;
            flags |= RefreshFlag::COLOR_R;
        }
    }
    flags |= impl->pointer.moveToolPress();
    if (impl->tool->isSelectGroup() && !impl->tool->isLassoEraserTool() && canRedud()
        && impl->keyGesture.table().isNoKeyHeld() && impl->eventTool.button == 1 && isInSelection()
        && impl->multiClickGesture.shape().clickPoints.empty()) {
        impl->eventTool.selectionOutlineDrag = 1;
        showMoveOffset();
    }
    const bool shapeKeysAllow = keysAllowTool() && !(impl->tool->isBrushGroup() && isKeyDown(eventKeyShift));
    const bool shapeLayerAllows = impl->tool->isFillGroup() ? canEditActiveLayer()
        : impl->tool->isSelectGroup()                       ? canRedud()
                                                            : true;
    if (shapeTool && shapeKeysAllow && shapeLayerAllows)
        flags |= impl->multiClickGesture.multiClickPress(context);
    return flags;
}

RefreshFlags CMangaEventPointer::noteCloneClick()
{
    if (state_.keyGesture.mode() == KeyMode::cloneSource) {
        state_.eventTool.cloneSourceX = int32_t(state_.eventTool.pressCanvasX);
        state_.eventTool.cloneSourceY = int32_t(state_.eventTool.pressCanvasY);
        state_.eventTool.cloneSourceSet = 1;
        state_.eventTool.cloneAwaitingTarget = 1;
        return RefreshFlag::CLONE_SOURCE;
    }
    if (state_.keyGesture.table().isNoKeyHeld() && state_.eventTool.cloneAwaitingTarget) {
        state_.eventTool.cloneTargetX = int32_t(state_.eventTool.pressCanvasX);
        state_.eventTool.cloneTargetY = int32_t(state_.eventTool.pressCanvasY);
        state_.eventTool.cloneAwaitingTarget = 0;
        TBrushInfo* current = state_.redudState->getBrush();
        if (current) {
            current->sourceOffsetX = state_.eventTool.cloneSourceX - state_.eventTool.cloneTargetX;
            current->sourceOffsetY = state_.eventTool.cloneSourceY - state_.eventTool.cloneTargetY;
        }
    }
    return RefreshFlag::NONE;
}

RefreshFlags CMangaEvent::toolPointerMove(TPaintContext* context, int32_t button, double x, double y, double pressure)
{
    if (!eventSampleIsFinite(x, y, pressure))
        return RefreshFlag::NONE;
    impl->pointer.notePointer(x, y);
    const double dx = x - impl->eventTool.lastViewX;
    const double dy = y - impl->eventTool.lastViewY;
    const double previousX = impl->eventTool.lastViewX;
    const double previousY = impl->eventTool.lastViewY;
    impl->brush.velocityX = (impl->brush.velocityX + dx) * eventVelocityDecay;
    impl->brush.velocityY = (impl->brush.velocityY + dy) * eventVelocityDecay;
    // The view drags measure from the previous position.
    const bool navigating = impl->eventTool.pointerDown && !impl->eventTool.brushSizeDrag
        && impl->keyGesture.mode() != KeyMode::zoomIn && impl->keyGesture.mode() != KeyMode::zoomOut
        && !impl->rulerGesture.editedRuler() && !impl->brush.strokeActive;
    const RefreshFlags navigationFlags =
        navigating ? impl->navigationGesture.navigationDrag(context, x, y) : RefreshFlag::NONE;
    impl->pointer.noteMove(x, y);
    if (impl->previews.scriptBaseMove(context))
        return RefreshFlag::NONE;
    if (CMangaSnap* snap = getDocument() ? getDocument()->snapState : nullptr) {
        snap->cursorX = impl->eventTool.moveCanvasX;
        snap->cursorY = impl->eventTool.moveCanvasY;
    }
    if (impl->rulerGesture.editedRuler()) {
        impl->rulerGesture.rulerEditMove(context);
        return RefreshFlag::NONE;
    }
    if (impl->curveGesture.curveRulerDrag(context, dx, dy, previousX, previousY))
        return RefreshFlag::NONE;
    if (impl->doubleClicked) {
        clearDoubleClicked();
        impl->vectorGesture.drag().objectMove = 0;
        impl->eventTool.pressAccepted = 0;
        return RefreshFlag::NONE;
    }
    if (impl->eventTool.pointerDown && impl->eventTool.pressAccepted && impl->strokeInput.takesStrokePoints()
        && canEditActiveLayer()) {
        double px = x, py = y;
        impl->strokeInput.smoothStrokeMove(px, py);
        penPoint(context, int32_t(impl->eventTool.button), px, py, pressure);
        if (impl->brush.strokeActive)
            return RefreshFlag::NONE;
    }
    const RefreshFlags cloneFlags =
        impl->tool && impl->tool->isCloneBrushTool() ? RefreshFlag::CLONE_SOURCE : RefreshFlag::NONE;
    RefreshFlags flags = cloneFlags | navigationFlags;
    if (impl->tool && impl->tool->isPathTool() && !impl->vectorGesture.drag().active()) {
        hitTestVectorPoints(int32_t(x), int32_t(y), impl->vectorGesture.hit());
        // A drag keeps the handle it started on.
        impl->eventTool.handleIndex = impl->vectorGesture.hit().sizingHandle;
    }
    if (impl->view && impl->view->floatingTransform.isActive() && !isKeyDown(eventKeySpace)) {
        if (!impl->transformGesture.hit().dragMove && !impl->transformGesture.hit().dragScale
            && !impl->transformGesture.hit().dragRotate)
            hitTestTransformHandles(int32_t(x), int32_t(y), impl->transformGesture.hit(), false);
        if (impl->eventTool.pressAccepted)
            transformToolPointer(impl->eventTool, context, x, y, previousX, previousY, dx, dy);
    }
    if (canEditActiveLayer())
        impl->vectorGesture.vectorPathDrag(context);
    impl->materialGesture.materialDrag(context, dx, dy, previousX, previousY);
    impl->textGesture.objectMoveDrag(context, dx, dy);
    if (impl->tool && impl->tool->isMoveGroup())
        impl->pointer.moveToolDrag(context, dx, dy);
    if (impl->eventTool.pointerDown) {
        if (impl->eventTool.brushSizeDrag)
            flags |= impl->navigationGesture.brushSizeDragMove(x);
        else if (impl->keyGesture.mode() == KeyMode::zoomIn || impl->keyGesture.mode() == KeyMode::zoomOut)
            flags |= impl->navigationGesture.zoomDrag(context, x, y);
    }
    (void)button;
    // The press runs its own multi-click step after this first move.
    const bool pressing = impl->eventTool.pointerDown && !impl->eventTool.pressAccepted;
    if (impl->tool && impl->redudState && !pressing
        && (impl->tool->isMultiClickTool(*impl->redudState) || impl->tool->isCurveShapeBrush(*impl->redudState)))
        flags |= impl->multiClickGesture.multiClickMove(context);
    impl->multiClickGesture.lassoMove();
    impl->previews.livePreview(context);
    return flags;
}

RefreshFlags CMangaEvent::toolPointerUp(TPaintContext* context, int32_t, double x, double y, double pressure)
{
    if (!eventSampleIsFinite(x, y, pressure))
        return RefreshFlag::NONE;
    impl->pointer.notePointer(x, y);
    impl->eventTool.pointerDown = 0;
    impl->pointer.noteMove(x, y);
    RefreshFlags flags = impl->rulerGesture.rulerEditRelease(context);
    impl->curvePointReleased = impl->curveGesture.curveRulerRelease(context) ? 1 : 0;
    // Every stroke in progress ends here, even when the layer was hidden or locked meanwhile: the
    // handler then puts the layer back, so no pixels stay without their undo entry.
    if (impl->brush.strokeActive)
        flags |=
            penUp(context, impl->strokeInput.strokePointAt(x, y, pressure, impl->eventTool.button == 2 ? -1.0 : 0.0));
    if (!impl->eventTool.pressAccepted) {
        // A release without its press: the input starts afresh, the stroke input too, so that
        // the points of a stroke abandoned part-way do not lead the next one.
        resetInput(false);
        return flags;
    }
    if (impl->tool && impl->redudState && impl->tool->isBucketTool() && canEditActiveLayer() && keysAllowTool()
        && impl->eventTool.button == 1 && !impl->eventTool.spaceAtPress) {
        const uint32_t colour = impl->redudState->transparentColorSelected ? 0 : impl->redudState->getForeColor();
        fillBucket(int32_t(impl->eventTool.pressCanvasX), int32_t(impl->eventTool.pressCanvasY), colour);
        if (impl->view)
            impl->view->update(context);
        flags |= RefreshFlag::LAYER | RefreshFlag::CONTENT | RefreshFlag::NAVI_R;
    }
    if (impl->tool && impl->redudState) {
        impl->shapeStroke.shapeBrushRelease(context);
        flags |= impl->pointer.releaseBoxOrWand(context);
        flags |= impl->pointer.releaseLineTools(context);
    }
    if (impl->view && impl->view->floatingTransform.isActive()) {
        CMangaTransform& floating = impl->view->floatingTransform;
        if (floating.isMeshMode() && impl->transformGesture.hit().dragScale)
            floating.truncateMeshPoint(impl->transformGesture.hit().handle);
        impl->view->update(context);
    }
    if (impl->eventTool.navigationMode() != 0)
        flags |= RefreshFlag::NAVI;
    flags |= impl->navigationGesture.endBrushSizeDrag(context);
    if (impl->tool && impl->tool->isMoveGroup() && canEditActiveLayer())
        flags |= impl->eventTool.commitPendingMove();
    flags |= impl->textGesture.objectMoveRelease(x, y);
    flags |= impl->vectorGesture.vectorPathRelease(context, x, y);
    flags |= impl->materialGesture.materialRelease(context);
    flags |= impl->navigationGesture.zoomByClick(context);
    flags |= impl->pointer.rightButtonPick();
    impl->transformGesture.hit() = TTransformHit();
    impl->eventTool.resetPointer();
    impl->eventTool.zoomStepped = 0;
    // No key mode outlives its keys.
    if (impl->keyGesture.table().isNoKeyHeld())
        impl->keyGesture.setMode(KeyMode::none);
    return flags;
}

RefreshFlags CMangaEventPointer::rightButtonPick()
{
    if (!state_.tool || !state_.redudState || !state_.rightButtonPicksColour() || state_.eventTool.button != 2
        || state_.brush.strokeActive || state_.eventTool.hadPathPoints
        || !state_.multiClickGesture.shape().clickPoints.empty() || state_.tool->isCurveShapeBrush(*state_.redudState))
        return RefreshFlag::NONE;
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
    return owner_.pickColor(int32_t(state_.eventTool.moveCanvasX), int32_t(state_.eventTool.moveCanvasY), true);
}

void TMangaEventState::snapCanvasPoint(double x, double y, double& outX, double& outY) const
{
    outX = x;
    outY = y;
    const CMangaDocument* document = face.getDocument();
    if (!document || !document->settings)
        return;
    const double zoom = view ? view->transform.zoom : 1.0;
    snapPoint(document->snapState, &document->settings->grid, zoom, int32_t(document->getDpi()), x, y, outX, outY);
}

void CMangaEventPointer::notePress(int32_t button, double x, double y)
{
    CMangaEventTool& t = state_.eventTool;
    t.pointerDown = 1;
    t.button = button == 2 || button == 4 ? uint32_t(button) : 1u;
    t.zoomStepped = 0;
    t.zoomOriginX = int32_t(x);
    t.zoomOriginY = int32_t(y);
    t.pressViewX = x;
    t.pressViewY = y;
    t.pressCanvasX = x;
    t.pressCanvasY = y;
    if (state_.view)
        state_.view->screenToCanvas(x, y, t.pressCanvasX, t.pressCanvasY);
    state_.snapCanvasPoint(t.pressCanvasX, t.pressCanvasY, t.pressSnappedX, t.pressSnappedY);
    t.pressSnappedViewX = x;
    t.pressSnappedViewY = y;
    if (state_.view)
        state_.view->canvasToScreen(t.pressSnappedX, t.pressSnappedY, t.pressSnappedViewX, t.pressSnappedViewY);
}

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
    if (state_.view)
        state_.view->canvasToScreen(t.moveSnappedX, t.moveSnappedY, t.moveSnappedViewX, t.moveSnappedViewY);
}

// One zoom step in or out about the last tool pointer position.
RefreshFlags CMangaEvent::zoomInStep(TPaintContext* context)
{
    (void)context;
    if (impl->view)
        impl->view->control.zoomInAt(impl->lastX, impl->lastY);
    return impl->zoomStepFlags;
}

RefreshFlags CMangaEvent::zoomOutStep(TPaintContext* context)
{
    (void)context;
    if (impl->view)
        impl->view->control.zoomOutAt(impl->lastX, impl->lastY);
    return impl->zoomStepFlags;
}

RefreshFlags CMangaEventPointer::releaseBoxOrWand(TPaintContext* context)
{
    const bool fillBox =
        state_.tool->isFillRectTool() || state_.tool->isFillRectFrameTool() || state_.tool->isFillEllipseTool();
    const bool selectBox = state_.tool->isSelectRectTool() || state_.tool->isSelectEllipseTool();
    const int32_t mode = owner_.selectionCombineMode();
    RefreshFlags flags;
    if ((fillBox || selectBox) && (state_.eventTool.button == 1 || !selectBox) && !state_.curvePointReleased
        && owner_.keysAllowTool() && owner_.allowsShapeOnLayer()) {
        const bool square = fillBox ? state_.redudState->fillSquare != 0 : state_.redudState->selectSquare != 0;
        const bool fromCentre =
            fillBox ? state_.redudState->fillFromCenter != 0 : state_.redudState->selectFromCenter != 0;
        double bx = 0.0, by = 0.0, bw = 0.0, bh = 0.0, viewW = 0.0, viewH = 0.0;
        state_.eventTool.dragRect(bx, by, bw, bh, viewW, viewH, square, fromCentre);
        const bool ellipse = state_.tool->isFillEllipseTool() || state_.tool->isSelectEllipseTool();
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
    if ((state_.tool->isLassoTool() || state_.tool->isLassoEraserTool()) && owner_.canRedud())
        flags |= owner_.applyPointPath(context);
    if (state_.tool->isSelectGroup() && state_.eventTool.selectionOutlineDrag) {
        const int32_t dx = int32_t(std::floor(owner_.outlineDragDX() + 0.5));
        const int32_t dy = int32_t(std::floor(owner_.outlineDragDY() + 0.5));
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
    if (impl->redudState)
        impl->redudState->strokeInput.reset();
    impl->multiClickGesture.shape().clickPoints.clear();
    resetToolPointer(clearKeys);
}

void CMangaEvent::resetToolPointer(bool clearKeys)
{
    impl->eventTool.reset();
    if (!clearKeys)
        return;
    impl->keyGesture.setMode(KeyMode::none);
    impl->keyGesture.table().reset();
}

// The one-line forwarders of the face, to the state and handlers behind it.

CMangaView* CMangaEvent::getView() const
{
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
    return impl->brush;
}

const CMangaEventBrush& CMangaEvent::strokeHandler() const
{
    return impl->brush;
}

CMangaEventTool& CMangaEvent::toolState()
{
    return impl->eventTool;
}

const CMangaEventTool& CMangaEvent::toolState() const
{
    return impl->eventTool;
}

TKeyStateTable& CMangaEvent::keyTable()
{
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
    return impl->multiClickGesture.shape();
}

const TShapeInput& CMangaEvent::enteredShape() const
{
    return impl->multiClickGesture.shape();
}

double CMangaEvent::lastPointerX() const
{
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

void CMangaEvent::penPoint(TPaintContext* context, int32_t button, double x, double y, double pressure)
{
    impl->strokeInput.penPoint(context, button, x, y, pressure);
}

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

RefreshFlags CMangaEvent::penUp(TPaintContext* context, const TStrokePoint& point)
{
    return impl->strokeInput.penUp(context, point);
}

void CMangaEvent::setTabletSample(const TTabletSample* sample)
{
    impl->strokeInput.setTabletSample(sample);
}

const CMangaTool* CMangaEvent::viewTool() const
{
    return impl->tool;
}

const CMangaRedudState* CMangaEvent::viewPaintState() const
{
    return impl->redudState;
}

TShapeInput& CMangaEvent::viewShapeInput()
{
    return impl->multiClickGesture.shape();
}

void CMangaEvent::noteCurveOption(int32_t option)
{
    impl->curveOption = option;
}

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

bool CMangaEvent::mergeAllLayers(const TExportOptions& options, bool bakesBackground)
{
    return impl->layerCommands.mergeAllLayers(options, bakesBackground);
}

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

void CMangaEvent::showPositionAndHint()
{
    impl->statusLine.showPositionAndHint();
}

void CMangaEvent::showColourText()
{
    impl->statusLine.showColourText();
}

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
    impl->doubleClicked = 0;
}

// The view distance within which handles and points are hit.
void CMangaEvent::setHandleRadius(double r)
{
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

void CMangaEvent::strokePath(const TPointList& points, bool taper, bool spline, bool closed)
{
    impl->shapeStroke.strokePath(points, taper, spline, closed);
}

RefreshFlags CMangaEvent::keyDown(TPaintContext* target, uint32_t key)
{
    return impl->keyGesture.keyDown(target, key);
}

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
    return impl->textGesture.findTextLayerAt(index);
}

bool CMangaEvent::findImageObjectAt(int32_t& layerIndex, int32_t& objectIndex, bool select)
{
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
    return impl->transformGesture.hit();
}

// Run by the material bar's properties button, and when an ellipse ruler was drawn.
void CMangaEvent::setMaterialPropertiesHook(std::function<void()> hook)
{
    impl->materialGesture.setPropertiesHook(std::move(hook));
}

void CMangaEvent::setRulerChangedHook(std::function<void()> hook)
{
    impl->rulerGesture.setChangedHook(std::move(hook));
}

} // namespace tolv
