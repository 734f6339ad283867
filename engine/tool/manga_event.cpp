#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_pointer.h"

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

void CMangaEvent::endStroke(TPaintContext* context)
{
    // The press is over with the stroke: the moves still to come draw nothing, and the release
    // that follows starts the input afresh.
    eventTool.pressAccepted = 0;
    brush.endStroke(context);
    brush.strokeActive = 0;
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
    const uint8_t* held = keyGesture.table().heldKeys(0);
    for (int32_t key = 0; key < TKeyStateTable::keyCount; ++key) {
        const bool modifier =
            key == eventKeyShift || key == eventKeyCtrl || (key >= eventKeyLeftShift && key <= eventKeyRightCtrl);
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

void CMangaEventPointer::notePointer(double x, double y)
{
    owner_.lastX = x;
    owner_.lastY = y;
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
    if (!owner_.view)
        return false;
    if (TOverlayButton* button = owner_.view->findOverlayButtonAt(int32_t(x), int32_t(y))) {
        button->invokeButton(0.0);
        return true;
    }
    CMangaAnnotation* annotations = owner_.view->overlay ? owner_.view->overlay->annotations.get() : nullptr;
    if (!annotations || !annotations->enabled)
        return false;
    if (annotations->click(x, y))
        return true;
    return annotations->callback && annotations->hitTest(x, y);
}

RefreshFlags CMangaEvent::toolPointerDown(TPaintContext* context, int32_t button, double x, double y, double pressure)
{
    if (!eventSampleIsFinite(x, y, pressure))
        return RefreshFlag::NONE;
    button = pointer.heldButtonOverride(button);
    pointer.notePointer(x, y);
    eventTool.pointerDown = 1;
    eventTool.hadPathPoints = multiClickGesture.shape().clickPoints.empty() ? 0 : 1;
    eventTool.spaceAtPress = isKeyDown(eventKeySpace) ? 1 : 0;
    if (view && (x < 0.0 || y < 0.0 || x >= double(view->getWidth()) || y >= double(view->getHeight())))
        return RefreshFlag::NONE;
    if (pointer.pressTakenByOverlay(x, y))
        return RefreshFlag::NONE;
    pointer.notePress(button, x, y);
    previews.scriptBasePress(context);
    const bool transforming = view && view->floatingTransform.isActive();
    if (!transforming)
        showPositionAndHint();
    RefreshFlags flags = toolPointerMove(context, button, x, y, pressure);
    const bool shapeTool =
        tool && redudState && (tool->isMultiClickTool(*redudState) || tool->isCurveShapeBrush(*redudState));
    if (eventTool.pathFinished) {
        // The press of the double click that completed a shape starts nothing more.
        eventTool.pathFinished = 0;
        eventTool.pointerDown = 0;
        eventTool.pressAccepted = 0;
        if (shapeTool && keysAllowTool())
            return RefreshFlag::NONE;
    }
    const RefreshFlags rulerFlags = rulerGesture.rulerEditPress(context);
    if (rulerFlags.any())
        return flags | rulerFlags;
    if (curveGesture.curveRulerPress(context, flags))
        return flags;
    eventTool.pressAccepted = 1;
    eventTool.button = uint32_t(button == 2 || button == 4 ? button : 1);
    eventTool.pressTime = uint64_t(elapsedMsec());
    if (!tool || !redudState)
        return flags;
    // The Shift line starts where the last stroke left off, before this press's own point.
    const double lineStartX = eventTool.lastStrokePointX;
    const double lineStartY = eventTool.lastStrokePointY;
    const bool rightPick = rightButtonPicksColour() && eventTool.button == 2;
    if (strokeInput.takesStrokePoints() && !rightPick) {
        eventTool.history.push(x, y);
        penPoint(context, button, x, y, pressure);
    }
    if (keyGesture.mode() == KeyMode::brushSize && tool->isBrushGroup() && !tool->isDotTool()) {
        navigationGesture.beginBrushSizeDrag(x);
        showPositionAndHint();
    }
    if (keyGesture.mode() == KeyMode::pickLayer && canRedud())
        flags |= pickLayerAt(int32_t(eventTool.pressCanvasX), int32_t(eventTool.pressCanvasY));
    if (canEditActiveLayer() && tool->isCloneBrushTool())
        flags |= pointer.noteCloneClick();
    if (canEditActiveLayer())
        shapeStroke.shiftLinePress(context, lineStartX, lineStartY);
    flags |= textGesture.objectMovePress();
    if (canEditActiveLayer())
        flags |= vectorGesture.vectorPathPress(context);
    if (tool->isPathTool() && (keyGesture.table().isNoKeyHeld() || (onlyCtrlHeld() && !isKeyDown(eventKeySpace))))
        flags |= materialGesture.materialPress(context);
    if (transforming)
        transformGesture.transformPress(context);
    const bool picking = (tool->isSpoitTool() && keyGesture.table().isNoKeyHeld())
        || (keyGesture.mode() == KeyMode::eyedropper && !tool->isCloneBrushTool() && !shapeTool);
    if (picking && eventTool.button == 1) {
        if (isPointerOnCanvas()) {
            flags |= pickColor(int32_t(eventTool.pressCanvasX), int32_t(eventTool.pressCanvasY),
                               redudState->spoitTarget != 1);
        } else {
            redudState->transparentColorSelected = 1;
            flags |= RefreshFlag::COLOR_R;
        }
    }
    flags |= pointer.moveToolPress();
    if (tool->isSelectGroup() && !tool->isLassoEraserTool() && canRedud() && keyGesture.table().isNoKeyHeld()
        && eventTool.button == 1 && isInSelection() && multiClickGesture.shape().clickPoints.empty()) {
        eventTool.selectionOutlineDrag = 1;
        showMoveOffset();
    }
    const bool shapeKeysAllow = keysAllowTool() && !(tool->isBrushGroup() && isKeyDown(eventKeyShift));
    const bool shapeLayerAllows = tool->isFillGroup() ? canEditActiveLayer()
        : tool->isSelectGroup()                       ? canRedud()
                                                      : true;
    if (shapeTool && shapeKeysAllow && shapeLayerAllows)
        flags |= multiClickGesture.multiClickPress(context);
    return flags;
}

RefreshFlags CMangaEventPointer::noteCloneClick()
{
    if (owner_.keyGesture.mode() == KeyMode::cloneSource) {
        owner_.eventTool.cloneSourceX = int32_t(owner_.eventTool.pressCanvasX);
        owner_.eventTool.cloneSourceY = int32_t(owner_.eventTool.pressCanvasY);
        owner_.eventTool.cloneSourceSet = 1;
        owner_.eventTool.cloneAwaitingTarget = 1;
        return RefreshFlag::CLONE_SOURCE;
    }
    if (owner_.keyGesture.table().isNoKeyHeld() && owner_.eventTool.cloneAwaitingTarget) {
        owner_.eventTool.cloneTargetX = int32_t(owner_.eventTool.pressCanvasX);
        owner_.eventTool.cloneTargetY = int32_t(owner_.eventTool.pressCanvasY);
        owner_.eventTool.cloneAwaitingTarget = 0;
        TBrushInfo* current = owner_.redudState->getBrush();
        if (current) {
            current->sourceOffsetX = owner_.eventTool.cloneSourceX - owner_.eventTool.cloneTargetX;
            current->sourceOffsetY = owner_.eventTool.cloneSourceY - owner_.eventTool.cloneTargetY;
        }
    }
    return RefreshFlag::NONE;
}

RefreshFlags CMangaEvent::toolPointerMove(TPaintContext* context, int32_t button, double x, double y, double pressure)
{
    if (!eventSampleIsFinite(x, y, pressure))
        return RefreshFlag::NONE;
    pointer.notePointer(x, y);
    const double dx = x - eventTool.lastViewX;
    const double dy = y - eventTool.lastViewY;
    const double previousX = eventTool.lastViewX;
    const double previousY = eventTool.lastViewY;
    brush.velocityX = (brush.velocityX + dx) * eventVelocityDecay;
    brush.velocityY = (brush.velocityY + dy) * eventVelocityDecay;
    // The view drags measure from the previous position.
    const bool navigating = eventTool.pointerDown && !eventTool.brushSizeDrag && keyGesture.mode() != KeyMode::zoomIn
        && keyGesture.mode() != KeyMode::zoomOut && !rulerGesture.editedRuler() && !brush.strokeActive;
    const RefreshFlags navigationFlags =
        navigating ? navigationGesture.navigationDrag(context, x, y) : RefreshFlag::NONE;
    pointer.noteMove(x, y);
    if (previews.scriptBaseMove(context))
        return RefreshFlag::NONE;
    if (CMangaSnap* snap = getDocument() ? getDocument()->snapState : nullptr) {
        snap->cursorX = eventTool.moveCanvasX;
        snap->cursorY = eventTool.moveCanvasY;
    }
    if (rulerGesture.editedRuler()) {
        rulerGesture.rulerEditMove(context);
        return RefreshFlag::NONE;
    }
    if (curveGesture.curveRulerDrag(context, dx, dy, previousX, previousY))
        return RefreshFlag::NONE;
    if (doubleClicked) {
        clearDoubleClicked();
        vectorGesture.drag().objectMove = 0;
        eventTool.pressAccepted = 0;
        return RefreshFlag::NONE;
    }
    if (eventTool.pointerDown && eventTool.pressAccepted && strokeInput.takesStrokePoints() && canEditActiveLayer()) {
        double px = x, py = y;
        strokeInput.smoothStrokeMove(px, py);
        penPoint(context, int32_t(eventTool.button), px, py, pressure);
        if (brush.strokeActive)
            return RefreshFlag::NONE;
    }
    const RefreshFlags cloneFlags = tool && tool->isCloneBrushTool() ? RefreshFlag::CLONE_SOURCE : RefreshFlag::NONE;
    RefreshFlags flags = cloneFlags | navigationFlags;
    if (tool && tool->isPathTool() && !vectorGesture.drag().active()) {
        hitTestVectorPoints(int32_t(x), int32_t(y), vectorGesture.hit());
        // A drag keeps the handle it started on.
        eventTool.handleIndex = vectorGesture.hit().sizingHandle;
    }
    if (view && view->floatingTransform.isActive() && !isKeyDown(eventKeySpace)) {
        if (!transformGesture.hit().dragMove && !transformGesture.hit().dragScale && !transformGesture.hit().dragRotate)
            hitTestTransformHandles(int32_t(x), int32_t(y), transformGesture.hit(), false);
        if (eventTool.pressAccepted)
            transformToolPointer(eventTool, context, x, y, previousX, previousY, dx, dy);
    }
    if (canEditActiveLayer())
        vectorGesture.vectorPathDrag(context);
    materialGesture.materialDrag(context, dx, dy, previousX, previousY);
    textGesture.objectMoveDrag(context, dx, dy);
    if (tool && tool->isMoveGroup())
        pointer.moveToolDrag(context, dx, dy);
    if (eventTool.pointerDown) {
        if (eventTool.brushSizeDrag)
            flags |= navigationGesture.brushSizeDragMove(x);
        else if (keyGesture.mode() == KeyMode::zoomIn || keyGesture.mode() == KeyMode::zoomOut)
            flags |= navigationGesture.zoomDrag(context, x, y);
    }
    (void)button;
    // The press runs its own multi-click step after this first move.
    const bool pressing = eventTool.pointerDown && !eventTool.pressAccepted;
    if (tool && redudState && !pressing
        && (tool->isMultiClickTool(*redudState) || tool->isCurveShapeBrush(*redudState)))
        flags |= multiClickGesture.multiClickMove(context);
    multiClickGesture.lassoMove();
    previews.livePreview(context);
    return flags;
}

RefreshFlags CMangaEvent::toolPointerUp(TPaintContext* context, int32_t, double x, double y, double pressure)
{
    if (!eventSampleIsFinite(x, y, pressure))
        return RefreshFlag::NONE;
    pointer.notePointer(x, y);
    eventTool.pointerDown = 0;
    pointer.noteMove(x, y);
    RefreshFlags flags = rulerGesture.rulerEditRelease(context);
    curvePointReleased = curveGesture.curveRulerRelease(context) ? 1 : 0;
    // Every stroke in progress ends here, even when the layer was hidden or locked meanwhile: the
    // handler then puts the layer back, so no pixels stay without their undo entry.
    if (brush.strokeActive)
        flags |= penUp(context, strokeInput.strokePointAt(x, y, pressure, eventTool.button == 2 ? -1.0 : 0.0));
    if (!eventTool.pressAccepted) {
        // A release without its press: the input starts afresh, the stroke input too, so that
        // the points of a stroke abandoned part-way do not lead the next one.
        resetInput(false);
        return flags;
    }
    if (tool && redudState && tool->isBucketTool() && canEditActiveLayer() && keysAllowTool() && eventTool.button == 1
        && !eventTool.spaceAtPress) {
        const uint32_t colour = redudState->transparentColorSelected ? 0 : redudState->getForeColor();
        fillBucket(int32_t(eventTool.pressCanvasX), int32_t(eventTool.pressCanvasY), colour);
        if (view)
            view->update(context);
        flags |= RefreshFlag::LAYER | RefreshFlag::CONTENT | RefreshFlag::NAVI_R;
    }
    if (tool && redudState) {
        shapeStroke.shapeBrushRelease(context);
        flags |= pointer.releaseBoxOrWand(context);
        flags |= pointer.releaseLineTools(context);
    }
    if (view && view->floatingTransform.isActive()) {
        CMangaTransform& floating = view->floatingTransform;
        if (floating.isMeshMode() && transformGesture.hit().dragScale)
            floating.truncateMeshPoint(transformGesture.hit().handle);
        view->update(context);
    }
    if (eventTool.navigationMode() != 0)
        flags |= RefreshFlag::NAVI;
    flags |= navigationGesture.endBrushSizeDrag(context);
    if (tool && tool->isMoveGroup() && canEditActiveLayer())
        flags |= eventTool.commitPendingMove();
    flags |= textGesture.objectMoveRelease(x, y);
    flags |= vectorGesture.vectorPathRelease(context, x, y);
    flags |= materialGesture.materialRelease(context);
    flags |= navigationGesture.zoomByClick(context);
    flags |= pointer.rightButtonPick();
    transformGesture.hit() = TTransformHit();
    eventTool.resetPointer();
    eventTool.zoomStepped = 0;
    // No key mode outlives its keys.
    if (keyGesture.table().isNoKeyHeld())
        keyGesture.setMode(KeyMode::none);
    return flags;
}

RefreshFlags CMangaEventPointer::rightButtonPick()
{
    if (!owner_.tool || !owner_.redudState || !owner_.rightButtonPicksColour() || owner_.eventTool.button != 2
        || owner_.brush.strokeActive || owner_.eventTool.hadPathPoints
        || !owner_.multiClickGesture.shape().clickPoints.empty() || owner_.tool->isCurveShapeBrush(*owner_.redudState))
        return RefreshFlag::NONE;
    if (owner_.tool->isMultiClickTool(*owner_.redudState)) {
        const bool counts = owner_.tool->isFillGroup() ? owner_.canEditActiveLayer()
            : owner_.tool->isSelectGroup()             ? owner_.canRedud()
                                                       : true;
        if (counts)
            return RefreshFlag::NONE;
    }
    if (!owner_.isPointerOnCanvas()) {
        owner_.redudState->transparentColorSelected = 1;
        return RefreshFlag::COLOR_R;
    }
    return owner_.pickColor(int32_t(owner_.eventTool.moveCanvasX), int32_t(owner_.eventTool.moveCanvasY), true);
}

void CMangaEvent::snapCanvasPoint(double x, double y, double& outX, double& outY) const
{
    outX = x;
    outY = y;
    const CMangaDocument* document = getDocument();
    if (!document || !document->settings)
        return;
    const double zoom = view ? view->transform.zoom : 1.0;
    snapPoint(document->snapState, &document->settings->grid, zoom, int32_t(document->getDpi()), x, y, outX, outY);
}

void CMangaEventPointer::notePress(int32_t button, double x, double y)
{
    CMangaEventTool& t = owner_.eventTool;
    t.pointerDown = 1;
    t.button = button == 2 || button == 4 ? uint32_t(button) : 1u;
    t.zoomStepped = 0;
    t.zoomOriginX = int32_t(x);
    t.zoomOriginY = int32_t(y);
    t.pressViewX = x;
    t.pressViewY = y;
    t.pressCanvasX = x;
    t.pressCanvasY = y;
    if (owner_.view)
        owner_.view->screenToCanvas(x, y, t.pressCanvasX, t.pressCanvasY);
    owner_.snapCanvasPoint(t.pressCanvasX, t.pressCanvasY, t.pressSnappedX, t.pressSnappedY);
    t.pressSnappedViewX = x;
    t.pressSnappedViewY = y;
    if (owner_.view)
        owner_.view->canvasToScreen(t.pressSnappedX, t.pressSnappedY, t.pressSnappedViewX, t.pressSnappedViewY);
}

void CMangaEventPointer::noteMove(double x, double y)
{
    CMangaEventTool& t = owner_.eventTool;
    t.lastViewX = x;
    t.lastViewY = y;
    t.moveCanvasX = x;
    t.moveCanvasY = y;
    if (owner_.view)
        owner_.view->screenToCanvas(x, y, t.moveCanvasX, t.moveCanvasY);
    owner_.snapCanvasPoint(t.moveCanvasX, t.moveCanvasY, t.moveSnappedX, t.moveSnappedY);
    t.moveSnappedViewX = x;
    t.moveSnappedViewY = y;
    if (owner_.view)
        owner_.view->canvasToScreen(t.moveSnappedX, t.moveSnappedY, t.moveSnappedViewX, t.moveSnappedViewY);
}

RefreshFlags CMangaEvent::zoomInStep(TPaintContext* context)
{
    (void)context;
    if (view)
        view->control.zoomInAt(lastX, lastY);
    return zoomStepFlags;
}

RefreshFlags CMangaEvent::zoomOutStep(TPaintContext* context)
{
    (void)context;
    if (view)
        view->control.zoomOutAt(lastX, lastY);
    return zoomStepFlags;
}

RefreshFlags CMangaEventPointer::releaseBoxOrWand(TPaintContext* context)
{
    const bool fillBox =
        owner_.tool->isFillRectTool() || owner_.tool->isFillRectFrameTool() || owner_.tool->isFillEllipseTool();
    const bool selectBox = owner_.tool->isSelectRectTool() || owner_.tool->isSelectEllipseTool();
    const int32_t mode = owner_.selectionCombineMode();
    RefreshFlags flags;
    if ((fillBox || selectBox) && (owner_.eventTool.button == 1 || !selectBox) && !owner_.curvePointReleased
        && owner_.keysAllowTool() && owner_.allowsShapeOnLayer()) {
        const bool square = fillBox ? owner_.redudState->fillSquare != 0 : owner_.redudState->selectSquare != 0;
        const bool fromCentre =
            fillBox ? owner_.redudState->fillFromCenter != 0 : owner_.redudState->selectFromCenter != 0;
        double bx = 0.0, by = 0.0, bw = 0.0, bh = 0.0, viewW = 0.0, viewH = 0.0;
        owner_.eventTool.dragRect(bx, by, bw, bh, viewW, viewH, square, fromCentre);
        const bool ellipse = owner_.tool->isFillEllipseTool() || owner_.tool->isSelectEllipseTool();
        if (fillBox && owner_.canEditActiveLayer() && (bw * bh != 0.0 || viewW * viewH != 0.0)) {
            const uint32_t colour = owner_.redudState->transparentColorSelected ? 0 : owner_.redudState->getForeColor();
            const uint8_t opacity = uint8_t(owner_.redudState->shapeOpacity & 0xFF);
            if (ellipse)
                owner_.fillEllipse(bx, by, bw, bh, viewW, viewH, colour, opacity);
            else if (owner_.tool->isFillRectFrameTool())
                owner_.fillRectFrame(bx, by, bw, bh, viewW, viewH, colour, opacity);
            else
                owner_.fillRect(bx, by, bw, bh, viewW, viewH, colour, opacity);
            flags |= RefreshFlag::LAYER | RefreshFlag::LAYER_IMAGE | RefreshFlag::VECTOR;
        } else if (selectBox && owner_.canRedud()) {
            const bool outlineMoved = owner_.eventTool.selectionOutlineDrag
                && (std::fabs(owner_.eventTool.lastViewX - owner_.eventTool.pressViewX) >= 1.0
                    || std::fabs(owner_.eventTool.lastViewY - owner_.eventTool.pressViewY) >= 1.0);
            if (!outlineMoved) {
                if (ellipse)
                    owner_.selectEllipse(bx, by, bw, bh, viewW, viewH, mode);
                else
                    owner_.selectRect(bx, by, bw, bh, viewW, viewH, mode);
            }
        }
        if (owner_.view)
            owner_.view->update(context);
    }
    if ((owner_.tool->isLassoTool() || owner_.tool->isLassoEraserTool()) && owner_.canRedud())
        flags |= owner_.applyPointPath(context);
    if (owner_.tool->isSelectGroup() && owner_.eventTool.selectionOutlineDrag) {
        const int32_t dx = int32_t(std::floor(owner_.outlineDragDX() + 0.5));
        const int32_t dy = int32_t(std::floor(owner_.outlineDragDY() + 0.5));
        if (dx != 0 || dy != 0) {
            owner_.selectMove(dx, dy);
            if (owner_.view)
                owner_.view->update(context);
        }
        owner_.eventTool.selectionOutlineDrag = 0;
    }
    if (owner_.tool->isWandTool() && owner_.canRedud() && owner_.keysAllowTool()
        && !owner_.eventTool.selectionOutlineDrag && owner_.eventTool.button == 1 && !owner_.eventTool.spaceAtPress) {
        owner_.selectAuto(int32_t(owner_.eventTool.pressCanvasX), int32_t(owner_.eventTool.pressCanvasY), mode,
                          owner_.redudState->wandExtend, nullptr);
        flags |= RefreshFlag::NAVI_R | RefreshFlag::CHILD_R;
    }
    return flags;
}

// Forgets the input in progress: the tool state's pointer, the stroke flag, the paint state's
// stroke input and the clicked points, then resetToolPointer. resetToolPointer drops the tool
// state's pending operations and, with clearKeys, the key mode and the key table.
void CMangaEvent::resetInput(bool clearKeys)
{
    eventTool.resetPointer();
    brush.strokeActive = 0;
    if (redudState)
        redudState->strokeInput.reset();
    multiClickGesture.shape().clickPoints.clear();
    resetToolPointer(clearKeys);
}

void CMangaEvent::resetToolPointer(bool clearKeys)
{
    eventTool.reset();
    if (!clearKeys)
        return;
    keyGesture.setMode(KeyMode::none);
    keyGesture.table().reset();
}

} // namespace tolv
