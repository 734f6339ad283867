/*
 * Holds the pointer state of one canvas and answers questions about it: whether an operation is
 * pending, what a drag does to the view, and which box the press and the last move span. The box
 * methods only read the stored points, so the press and move fields must be filled in first.
 * Cancelling drops pending moves, while finishing a path hands the entered points to the owner and
 * resets the entry state. The owner supplies the tool, view and document, and the pending flags
 * tie the calls together.
 */
#include "engine/tool/manga_event_tool.h"

#include <cmath>
#include <utility>

#include "engine/base/elapsed_clock.h"
#include "engine/base/key_state.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/image/make_square.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr int eventToolKeyShift = 16;
constexpr int eventToolKeyCtrl = 17;

// The box from (x0, y0) spanning (w, h), either sign, as a top-left corner and a positive size.
void eventToolNormaliseBox(double x0, double y0, double w, double h, double& x, double& y, double& outW, double& outH)
{
    // A drag to the left or up gives a negative span, so the corner moves by it: x0 = 50 with w =
    // -20 gives x = 30 and a width of 20.
    x = w < 0.0 ? x0 + w : x0;
    y = h < 0.0 ? y0 + h : y0;
    outW = std::fabs(w);
    outH = std::fabs(h);
}

} // namespace

CMangaEventTool::CMangaEventTool(CMangaEvent* owner, TMangaEventState& state) : owner(owner), ownerState(state)
{
}

// The button, the accepted press, the outline drag and the clone source are left alone here;
// resetPointer handles those.
RefreshFlags CMangaEventTool::reset()
{
    movePending = 0;
    rotatePending = 0;
    selectionMovePending = 0;
    scrollMode = 0;
    rotateMode = 0;
    rotateCenterX = 0.0;
    rotateCenterY = 0.0;
    materialMoveDrag = 0;
    materialRotateDrag = 0;
    materialFlipped = 0;
    brushSizeDrag = 0;
    brushSizeChanged = 0;
    return RefreshFlag::NONE;
}

void CMangaEventTool::resetPointer()
{
    pointerDown = 0;
    pressAccepted = 0;
    button = 1;
    selectionOutlineDrag = 0;
    pathFinished = 0;
    cloneSourceSet = 0;
}

bool CMangaEventTool::isIdle() const
{
    // The view navigation modes and a held button do not count, so a canvas that is being scrolled
    // is still idle.
    return movePending == 0 && rotatePending == 0 && selectionMovePending == 0 && selectionOutlineDrag == 0;
}

int32_t CMangaEventTool::navigationMode() const
{
    // A pending operation or a held Ctrl comes before everything else, so the view does not move
    // under an unfinished move or rotation.
    if (!isIdle() || isKeyDown(eventToolKeyCtrl))
        return 0;
    // The stored mode alone is not enough: the owner's current key mode must still agree and the
    // press must have been accepted. These two checks come before the tool is looked at, so a held
    // key navigates with any tool, even during a free transform.
    if (scrollMode && owner->currentKeyMode() == KeyMode::scroll && pressAccepted)
        return 1;
    if (rotateMode && owner->currentKeyMode() == KeyMode::rotateView && pressAccepted)
        return 2;
    const CMangaTool* tool = owner->getTool();
    if (!tool || !pressAccepted)
        return 0;
    const bool transforming = owner->getView() && owner->getView()->floatingTransform.isActive();
    if (tool->isHandTool()) {
        if (transforming)
            return 0;
        // The hand tool scrolls, and with Shift it rotates the view.
        return isKeyDown(eventToolKeyShift) ? 2 : 1;
    }
    if (tool->isRotateViewTool() && !transforming)
        return 2;
    return 0;
}

void CMangaEventTool::shapeRect(double& x, double& y, double& w, double& h) const
{
    const CMangaRedudState* state = owner->getRedudState();
    // The shape is forced square by its own aspect setting or by holding Shift, and only in these
    // two shape modes.
    const bool squareShape = state && (state->shapeMode == 4 || state->shapeMode == 5)
        && (state->shapeAspect != 0 || isKeyDown(eventToolKeyShift));
    double dx = moveCanvasX - pressCanvasX;
    double dy = moveCanvasY - pressCanvasY;
    if (squareShape)
        makeSquare(dx, dy);
    eventToolNormaliseBox(pressCanvasX, pressCanvasY, dx, dy, x, y, w, h);
    const CMangaView* view = owner->getView();
    // On an unturned view the canvas box is already the one seen on screen, so the work below is
    // needed only when the view has an angle.
    if (!view || view->transform.angle == 0.0)
        return;
    double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
    view->canvasToScreen(pressCanvasX, pressCanvasY, ax, ay);
    view->canvasToScreen(moveCanvasX, moveCanvasY, bx, by);
    // On a turned view the canvas axes no longer run along the screen, so the sides are measured
    // between the screen points and divided by the zoom. At zoom 2, points (100, 100) and (300,
    // 200) give 100 by 50. If their midpoint maps to canvas (80, 60), the box starts at (30, 35).
    double sw = std::fabs(bx - ax) / view->transform.zoom;
    double sh = std::fabs(by - ay) / view->transform.zoom;
    if (squareShape)
        makeSquare(sw, sh);
    sw = std::fabs(sw);
    sh = std::fabs(sh);
    double cx = 0.0, cy = 0.0;
    view->screenToCanvas((ax + bx) / 2.0, (ay + by) / 2.0, cx, cy);
    x = cx - sw / 2.0;
    y = cy - sh / 2.0;
    w = sw;
    h = sh;
}

void CMangaEventTool::dragRect(double& x, double& y, double& w, double& h, double& viewW, double& viewH, bool square,
                               bool fromCentre) const
{
    const CMangaView* view = owner->getView();
    const double zoom = view ? view->transform.zoom : 1.0;
    // Without a view the canvas points double as screen points and the zoom is 1, so viewW and
    // viewH are still filled in.
    double ax = pressSnappedX, ay = pressSnappedY, bx = moveSnappedX, by = moveSnappedY;
    if (view) {
        view->canvasToScreen(pressSnappedX, pressSnappedY, ax, ay);
        view->canvasToScreen(moveSnappedX, moveSnappedY, bx, by);
    }
    double dx = moveSnappedX - pressSnappedX;
    double dy = moveSnappedY - pressSnappedY;
    viewW = std::fabs(bx - ax) / zoom;
    viewH = std::fabs(by - ay) / zoom;
    if (square) {
        // The canvas span and the screen size are squared separately, because on a turned view
        // they differ. The screen size is made positive again afterwards.
        makeSquare(dx, dy);
        makeSquare(viewW, viewH);
        viewW = std::fabs(viewW);
        viewH = std::fabs(viewH);
    }
    eventToolNormaliseBox(pressSnappedX, pressSnappedY, dx, dy, x, y, w, h);
    const bool turned = view && view->transform.angle != 0.0;
    if (turned) {
        double cx = 0.0, cy = 0.0;
        view->screenToCanvas((ax + bx) / 2.0, (ay + by) / 2.0, cx, cy);
        x = cx - viewW / 2.0;
        y = cy - viewH / 2.0;
        w = viewW;
        h = viewH;
    }
    // The press point becomes the centre and both sides double. On an unturned view, a press at
    // (100, 100) and a move to (130, 120) give 60 by 40 from (70, 80). On a turned view the sizes
    // doubled just above are used, so they are not doubled a second time.
    if (fromCentre) {
        viewW *= 2.0;
        viewH *= 2.0;
        w = turned ? viewW : 2.0 * w;
        h = turned ? viewH : 2.0 * h;
        x = pressSnappedX - w / 2.0;
        y = pressSnappedY - h / 2.0;
    }
}

RefreshFlags CMangaEventTool::cancelPendingMove()
{
    CMangaDocument* document = owner->getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer)
        return RefreshFlag::NONE;
    RefreshFlags flags;
    // The move so far exists only as an offset on the layer, so setting it to zero undoes it.
    if (movePending) {
        layer->setMoveOffset(0.0, 0.0);
        flags = RefreshFlag::NAVI_R | RefreshFlag::LAYER_IMAGE | RefreshFlag::CHILD_R;
    }
    if (selectionMovePending && owner->getView()) {
        owner->getView()->floatingTransform.cancel();
        flags = RefreshFlag::NAVI_R | RefreshFlag::LAYER_IMAGE | RefreshFlag::CHILD_R;
    }
    // Reached only with an active layer; without one the flags stay set. A pending rotation is not
    // dropped here.
    movePending = 0;
    selectionMovePending = 0;
    return flags;
}

RefreshFlags CMangaEventTool::finishPath(TPaintContext* target)
{
    // Set before the early exits, so it holds even when there is no tool or view. resetPointer
    // clears it.
    pathFinished = 1;
    RefreshFlags flags;
    const CMangaTool* tool = owner->getTool();
    CMangaView* view = owner->getView();
    if (!tool || !view)
        return flags;
    const CMangaRedudState* state = owner->getRedudState();
    const bool shapeBrush =
        tool->isBrushGroup() && state && (state->shapeMode == 2 || state->shapeMode == 3 || state->shapeMode == 6);
    if (shapeBrush) {
        // The shape brush strokes its entered points (the stroke closes a polygon); a closed
        // curve repeats its first three points so that the smoothed curve wraps round.
        TShapeInput& input = owner->enteredShape();
        TPointList points = input.points;
        if (state->shapeMode == 6 && state->closedCurve && points.size() >= 3) {
            const TPoint2 first = points[0], second = points[1], third = points[2];
            points.insert(points.end(), {first, second, third});
        }
        // The points are handed over through clickPoints for the length of the stroke only. The
        // entered shape is emptied after applyPointPath has run, as clearing it sooner would leave
        // nothing to stroke.
        input.clickPoints = std::move(points);
        flags |= owner->applyPointPath(target);
        input.clickPoints.clear();
        input.clearPoints();
        input.hover = 0;
        input.grabbedIndex = -2;
        input.secondIndex = -1;
        input.thirdIndex = -1;
        // The last click is set to the current pointer position, in view pixels.
        input.lastClickX = lastViewX;
        input.lastClickY = lastViewY;
        view->update(target);
        // The shape brush ends here, so it neither finishes a curve ruler nor turns the view
        // upright.
        return flags;
    }
    if (owner->keysAllowTool()) {
        flags |= owner->applyPointPath(target);
        flags |= ownerState.curveGesture.finishCurveRulerEditing(target);
        // During a free transform the lasso's points and selection are kept.
        if ((tool->isLassoTool() || tool->isLassoEraserTool()) && !view->floatingTransform.isActive()) {
            owner->enteredShape().clickPoints.clear();
            owner->selectClear();
            view->update(target);
        }
    }
    // This stands outside the key check above, so the view can be put upright even when the held
    // keys block the tool.
    const bool turnUpright =
        tool->isRotateViewTool() || rotateMode || (tool->isHandTool() && isKeyDown(eventToolKeyShift));
    if (turnUpright) {
        {
            CWaitCursorScope wait;
            // The rotation is set before the scroll bars are updated, so that they are worked out
            // for the upright view.
            view->transform.setRotation(0.0);
            view->updateScrollBars();
        }
        view->update(target);
        rotateStartTime = uint64_t(elapsedMsec());
        flags |= RefreshFlag::NAVI;
    }
    return flags;
}

} // namespace tolv
