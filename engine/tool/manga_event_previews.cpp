/*
 * Draws temporary outlines over the view's screen image while a tool is in use. The draw methods
 * share one path: beginPreview puts back the last clean render and hands out the image, document
 * positions become view pixels through canvasToScreen, lines are drawn, and presentScreen shows
 * the result. As a redraw starts from the clean image, an old outline never has to be erased.
 * livePreview picks the outline from the tool, the press and the layer, and asks the owner for the
 * status text. Positions, clicked points and key modes come from the shared event state, which
 * must be current before a call.
 */
#include <cmath>
#include <cstdint>

#include "engine/base/key_state.h"
#include "engine/curve/spline_point.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/polygon.h"
#include "engine/image/make_square.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_previews.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr uint32_t previewBlack = 0xFF000000u;
constexpr uint32_t previewWhite = 0xFFFFFFFFu;
// Outlines of previewed ellipses get one point per this many view pixels of the longer radius.
constexpr int32_t previewEllipseMinSteps = 32;

void previewLine(CImage32& image, double x0, double y0, double x1, double y1)
{
    image.drawLineTwoTone(x0, y0, x1, y1, previewBlack, previewWhite, 255);
}

// Joins each point to the one before it, so an empty or one-point list draws nothing. Closing
// needs more than two points: with two, the closing edge would run back over the only line.
void previewOutline(CImage32& image, const TPointList& points, bool closed, double shift, uint32_t colour)
{
    for (size_t i = 1; i < points.size(); ++i)
        image.drawLine(points[i - 1].x + shift, points[i - 1].y + shift, points[i].x + shift, points[i].y + shift,
                       colour, 255);
    if (closed && points.size() > 2)
        image.drawLine(points.back().x + shift, points.back().y + shift, points.front().x + shift,
                       points.front().y + shift, colour, 255);
}

// A polygon: white one pixel right and down, then black.
void previewPolygon(CImage32& image, const TPointList& points, bool closed)
{
    // The black pass comes second, so it stays whole where both passes cover a pixel, and it marks
    // the true position.
    previewOutline(image, points, closed, 1.0, previewWhite);
    previewOutline(image, points, closed, 0.0, previewBlack);
}

// The ellipse in the box from (x0, y0) to (x1, y1): white in the box, black in the box moved by
// one pixel right and down; nothing for a box without width or height.
void previewEllipse(CImage32& image, double x0, double y0, double x1, double y1)
{
    const double rx = std::fabs(x1 - x0) / 2.0;
    const double ry = std::fabs(y1 - y0) / 2.0;
    if (rx == 0.0 || ry == 0.0)
        return;
    const double cx = (x0 + x1) / 2.0;
    const double cy = (y0 + y1) / 2.0;
    const double pi = std::acos(-1.0);
    // A radius of 20 gives 32 points, a radius of 300 gives 300. A circumference is about 6.28
    // radii, so large circles keep edges of about 6 pixels at any size.
    const int32_t steps = std::max(previewEllipseMinSteps, int32_t(std::max(rx, ry)));
    TPointList points;
    for (int32_t i = 0; i < steps; ++i) {
        const double t = 2.0 * pi * double(i) / double(steps);
        points.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    previewOutline(image, points, true, 0.0, previewWhite);
    previewOutline(image, points, true, 1.0, previewBlack);
}

constexpr int livePreviewKeySpace = 32;

constexpr uint32_t kBaseCrossRed = 0xFFFF0000u;
constexpr uint32_t kBaseCrossWhite = 0xFFFFFFFFu;
constexpr uint8_t kBaseCrossOpacity = 128;

} // namespace

// Must succeed before anything is drawn: the image pointer is set only when this returns true. It
// is the address of the view's own screenImage, not a copy, so the callers draw straight into the
// view and free nothing.
bool CMangaEventPreviews::beginPreview(CImage32*& image)
{
    if (!state_.view)
        return false;
    state_.view->restoreClean();
    image = &state_.view->screenImage;
    return true;
}

// The press and move points of a box drag in view pixels, squared and centred by the options.
bool CMangaEventPreviews::previewBox(double& ax, double& ay, double& dx, double& dy, int32_t squareShapeMode)
{
    if (!state_.tool || !state_.redudState || !state_.view || !owner_.allowsShapeOnLayer())
        return false;
    // Positions are cut to whole document pixels before the conversion, so zoomed in the corners
    // step from pixel to pixel: 12.7 becomes 12. The path tool replaces them with the unsnapped,
    // fractional positions.
    double px = std::trunc(state_.eventTool.pressSnappedX), py = std::trunc(state_.eventTool.pressSnappedY);
    double mx = std::trunc(state_.eventTool.moveSnappedX), my = std::trunc(state_.eventTool.moveSnappedY);
    if (state_.tool->isPathTool()) {
        px = state_.eventTool.pressCanvasX;
        py = state_.eventTool.pressCanvasY;
        mx = state_.eventTool.moveCanvasX;
        my = state_.eventTool.moveCanvasY;
    }
    double bx = 0.0, by = 0.0;
    state_.view->canvasToScreen(px, py, ax, ay);
    state_.view->canvasToScreen(mx, my, bx, by);
    if (state_.eventTool.selectionOutlineDrag)
        return false;
    dx = bx - ax;
    dy = by - ay;
    const bool fill = state_.tool->isFillGroup();
    const bool select = state_.tool->isSelectGroup();
    // Squaring comes before centring, since the doubling below keeps a square box square.
    if ((fill && state_.redudState->fillSquare) || (select && state_.redudState->selectSquare))
        makeSquare(dx, dy);
    // The press point becomes the centre: a press at 100 and a move to 130 give ax 100 and dx 30,
    // which turn into ax 70 and dx 60, a box from 70 to 130.
    if ((select && state_.redudState->selectFromCenter) || (fill && state_.redudState->fillFromCenter)) {
        ax -= dx;
        ay -= dy;
        dx *= 2.0;
        dy *= 2.0;
    }
    // The caller passes the shape mode it stands for, 4 from the rectangle and 5 from the ellipse,
    // so a brush squares the box only in that mode.
    if (state_.redudState->shapeMode == squareShapeMode && state_.tool->isBrushGroup()
        && (state_.redudState->shapeAspect || (owner_.getDocument() && owner_.getDocument()->isShiftHeld())))
        makeSquare(dx, dy);
    return true;
}

void CMangaEventPreviews::drawRectanglePreview(TPaintContext* target)
{
    (void)target;
    CImage32* image = nullptr;
    double ax = 0.0, ay = 0.0, dx = 0.0, dy = 0.0;
    if (!beginPreview(image) || !previewBox(ax, ay, dx, dy, 4))
        return;
    const bool rounded = (state_.tool->isSelectRectTool() && state_.redudState->selectionRoundCorners)
        || (state_.tool->isFillRectTool() && state_.redudState->shapeRoundCorners);
    // dx and dy are negative for a drag to the left or up. The rounded shape is therefore given
    // the middle and absolute sizes, while the four plain lines join the same corners in any drag
    // direction.
    if (rounded) {
        TPolygon shape;
        shape.setRoundRectRotated(ax + dx / 2.0, ay + dy / 2.0, std::fabs(dx), std::fabs(dy), 0.0,
                                  state_.tool->isSelectGroup() ? state_.redudState->selectionCornerRatio
                                                               : state_.redudState->shapeCornerRatio);
        previewPolygon(*image, shape.points, true);
    } else {
        previewLine(*image, ax, ay, ax + dx, ay);
        previewLine(*image, ax + dx, ay, ax + dx, ay + dy);
        previewLine(*image, ax + dx, ay + dy, ax, ay + dy);
        previewLine(*image, ax, ay + dy, ax, ay);
    }
    state_.view->presentScreen();
}

void CMangaEventPreviews::drawEllipsePreview(TPaintContext* target)
{
    (void)target;
    CImage32* image = nullptr;
    double ax = 0.0, ay = 0.0, dx = 0.0, dy = 0.0;
    if (!beginPreview(image) || !previewBox(ax, ay, dx, dy, 5))
        return;
    previewEllipse(*image, ax, ay, ax + dx, ay + dy);
    state_.view->presentScreen();
}

void CMangaEventPreviews::drawLinePreview(TPaintContext* target)
{
    (void)target;
    CImage32* image = nullptr;
    if (!state_.tool || !beginPreview(image))
        return;
    double ax = 0.0, ay = 0.0;
    // The press is converted from document coordinates, while the move position is already stored
    // in view pixels. The angle is thus snapped in view pixels, and the 45 degree steps are those
    // seen on the screen even in a rotated view.
    state_.view->canvasToScreen(state_.eventTool.pressSnappedX, state_.eventTool.pressSnappedY, ax, ay);
    double bx = state_.eventTool.moveSnappedViewX;
    double by = state_.eventTool.moveSnappedViewY;
    const CMangaDocument* document = owner_.getDocument();
    const bool shiftLatched = document && document->isShiftHeld();
    if (state_.tool->isDivTool() ? !shiftLatched : shiftLatched)
        snapLineTo45(ax, ay, bx, by);
    previewLine(*image, ax, ay, bx, by);
    state_.view->presentScreen();
}

void CMangaEventPreviews::drawPolylinePreview(TPaintContext* target, bool closing)
{
    (void)target;
    CImage32* image = nullptr;
    if (!beginPreview(image) || state_.eventTool.selectionOutlineDrag)
        return;
    TPointList points;
    // The clicked points are kept in document coordinates and converted afresh at each redraw, so
    // they stay in place when the view has moved since the click.
    for (const TPoint2& p : state_.multiClickGesture.shape().clickPoints) {
        TPoint2 v;
        state_.view->canvasToScreen(p.x, p.y, v.x, v.y);
        points.push_back(v);
    }
    if (!points.empty()) {
        for (size_t i = 1; i < points.size(); ++i)
            previewLine(*image, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
        previewLine(*image, points.back().x, points.back().y, state_.eventTool.moveSnappedViewX,
                    state_.eventTool.moveSnappedViewY);
        if (closing)
            previewLine(*image, state_.eventTool.moveSnappedViewX, state_.eventTool.moveSnappedViewY, points.front().x,
                        points.front().y);
    }
    state_.view->presentScreen();
}

void CMangaEventPreviews::drawCurvePreview(TPaintContext* target)
{
    (void)target;
    CImage32* image = nullptr;
    if (!beginPreview(image))
        return;
    TPointList points;
    for (const TPoint2& p : state_.multiClickGesture.shape().clickPoints) {
        TPoint2 v;
        state_.view->canvasToScreen(p.x, p.y, v.x, v.y);
        points.push_back(v);
    }
    // The curve is worked out in view pixels and only from points already clicked; the pointer
    // takes no part in it.
    TPointList curve;
    makeSplinePoints(points, curve, false);
    for (size_t i = 1; i < curve.size(); ++i)
        previewLine(*image, curve[i - 1].x, curve[i - 1].y, curve[i].x, curve[i].y);
    state_.view->presentScreen();
}

void CMangaEventPreviews::drawShiftLinePreview(TPaintContext* target)
{
    drawStraightLinePreview(target, {state_.eventTool.lastStrokePointX, state_.eventTool.lastStrokePointY},
                            {state_.eventTool.moveCanvasX, state_.eventTool.moveCanvasY});
}

void CMangaEventPreviews::drawStraightLinePreview(TPaintContext* target, const TPoint2& from, const TPoint2& to)
{
    (void)target;
    CImage32* image = nullptr;
    if (!beginPreview(image))
        return;
    const CMangaDocument* document = owner_.getDocument();
    // While a snap guide is being edited the line is left out, but the clean image is still
    // presented, which takes an earlier line off the screen.
    if (!(document && document->snapState && document->snapState->editing)) {
        double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
        state_.view->canvasToScreen(from.x, from.y, ax, ay);
        state_.view->canvasToScreen(to.x, to.y, bx, by);
        previewLine(*image, ax, ay, bx, by);
    }
    state_.view->presentScreen();
}

// Chooses by a chain of tests whose order matters: a tool that fits several branches is served by
// the earliest one that returns. The outline methods restore the clean image themselves, so two
// calls in one move would leave only the second outline on it.
void CMangaEventPreviews::livePreview(TPaintContext* target)
{
    CMangaDocument* document = owner_.getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!state_.tool || !state_.redudState || !state_.view || !layer)
        return;
    const CMangaEventTool& t = state_.eventTool;
    // Rotating the view, sizing the brush or holding Space shows no outline; the positions are
    // kept all the same.
    const bool allowed = !t.rotateMode && !t.brushSizeDrag && !isKeyDown(livePreviewKeySpace);
    const bool keysOk = owner_.keysAllowPreview();
    const bool pressed = t.pressAccepted != 0;
    const bool canEdit = owner_.canEditActiveLayer();
    const bool canSelect = owner_.canRedud();
    const bool buttonOk = state_.tool->isFillGroup() || t.button == 1;
    const bool multiClick = state_.tool->isMultiClickTool(*state_.redudState);
    const bool curve = state_.tool->isCurveShapeBrush(*state_.redudState);

    // The path tool counts as a rectangle tool only while its vector gesture has no active drag
    // and the view is neither rotated nor mirrored.
    const bool rectangleTool = state_.tool->isFillRectTool() || state_.tool->isFillRectFrameTool()
        || state_.tool->isSelectRectTool()
        || (state_.tool->isPathTool() && !state_.vectorGesture.drag().active()
            && !state_.view->transform.isRotatedOrMirrored());
    const bool ellipseTool = state_.tool->isFillEllipseTool() || state_.tool->isSelectEllipseTool();
    // The path tool is turned away on a pixel layer. Past this test the allowed flag decides just
    // the outline: the status text is still updated and the method still returns when the outline
    // is held back.
    if ((rectangleTool || ellipseTool) && canSelect && keysOk && pressed && buttonOk
        && !(state_.tool->isPathTool() && layer->isPixelKind())) {
        if (allowed && rectangleTool)
            drawRectanglePreview(target);
        else if (allowed)
            drawEllipsePreview(target);
        if (t.selectionOutlineDrag)
            owner_.showMoveOffset();
        else
            owner_.showRectangleText();
        return;
    }
    if (state_.tool->isDivTool() && canEdit && keysOk && pressed) {
        drawLinePreview(target);
        return;
    }
    if (state_.tool->isBrushGroup() && canEdit && !layer->isVectorLayer() && allowed) {
        const int32_t mode = state_.redudState->shapeMode;
        // Mode 0 needs no press, only the straight line key mode: its line runs from the last
        // stroke point to the pointer. The other modes show a drag and so need the press.
        if (mode == 0 && state_.keyGesture.mode() == KeyMode::straightLine)
            drawShiftLinePreview(target);
        else if (pressed && mode == 1)
            drawLinePreview(target);
        else if (pressed && mode == 4)
            drawRectanglePreview(target);
        else if (pressed && mode == 5)
            drawEllipsePreview(target);
        // Modes 2, 3 and 6 go on to the tests below; the other modes end here even when they drew
        // nothing.
        if (mode != 2 && mode != 3 && mode != 6)
            return;
    }
    if (state_.tool->isExtraTool(0) && canEdit && pressed) {
        drawLinePreview(target);
        return;
    }
    const bool lasso = state_.tool->isLassoTool() || state_.tool->isLassoEraserTool();
    if (t.selectionOutlineDrag && (state_.tool->isWandTool() || state_.tool->isSelectPolygonTool())) {
        state_.view->restoreClean();
        state_.view->presentScreen();
        owner_.showMoveOffset();
        return;
    }
    if (lasso && canSelect && pressed && keysOk) {
        if (allowed)
            drawPolylinePreview(target, false);
        if (t.selectionOutlineDrag && state_.tool->isLassoTool())
            owner_.showMoveOffset();
        return;
    }
    // No press is asked for, so from the first clicked point on the outline follows the pointer
    // between clicks.
    if (multiClick && !state_.tool->isBrushGroup() && canSelect && !state_.multiClickGesture.shape().clickPoints.empty()
        && allowed) {
        drawPolylinePreview(target, false);
        return;
    }
    // The gradation tool is left out when Space was down at the press or on a vector layer; the
    // view line tool has neither limit.
    if ((state_.tool->isGradationTool() && canEdit && pressed && keysOk && !t.spaceAtPress && !layer->isVectorLayer())
        || (state_.tool->isViewLineTool() && canEdit && pressed && keysOk)) {
        if (allowed)
            drawLinePreview(target);
        owner_.clearStatusText();
        return;
    }
    const bool picking = state_.tool->isSpoitTool()
        || (state_.keyGesture.mode() == KeyMode::eyedropper && !state_.tool->isCloneBrushTool());
    if (picking && !multiClick && !curve)
        owner_.showColourText();
}

void CMangaEventPreviews::drawBaseCross(TPaintContext* target)
{
    drawCrosshair(target, state_.eventTool.lastViewX, state_.eventTool.lastViewY);
}

void CMangaEventPreviews::drawCrosshair(TPaintContext* target, double x, double y)
{
    (void)target;
    CImage32* image = nullptr;
    if (!beginPreview(image))
        return;
    const double right = double(image->width - 1);
    const double bottom = double(image->height - 1);
    image->drawLineTwoTone(0.0, y, right, y, kBaseCrossRed, kBaseCrossWhite, kBaseCrossOpacity);
    image->drawLineTwoTone(x, 0.0, x, bottom, kBaseCrossRed, kBaseCrossWhite, kBaseCrossOpacity);
    state_.view->presentScreen();
}

// scriptCursor is set again at each press, so it drops to 0 once the tool or script no longer asks
// for a base point. Placing the origin needs more than showing it: a snap state, only Ctrl held
// and no active floating transform.
void CMangaEventPreviews::scriptBasePress(TPaintContext* target)
{
    if (!state_.view)
        return;
    if (!state_.tool || !state_.tool->isBrushTool() || !state_.scriptBaseBrush()) {
        state_.view->scriptCursor = 0;
        return;
    }
    state_.view->scriptCursor = 1;
    CMangaDocument* document = owner_.getDocument();
    CMangaSnap* snap = document ? document->snapState : nullptr;
    if (!snap || !owner_.onlyCtrlHeld() || state_.view->floatingTransform.isActive())
        return;
    // The press's own position: no move need have reached this point before the click.
    snap->scriptOriginX = state_.eventTool.pressCanvasX;
    snap->scriptOriginY = state_.eventTool.pressCanvasY;
    state_.view->update(target);
}

bool CMangaEventPreviews::scriptBaseMove(TPaintContext* target)
{
    if (!state_.view)
        return false;
    if (!state_.tool || !state_.tool->isBrushTool() || !state_.scriptBaseBrush()) {
        state_.view->scriptCursor = 0;
        return false;
    }
    state_.view->scriptCursor = 1;
    if (CMangaSnap* snap = owner_.getDocument() ? owner_.getDocument()->snapState : nullptr) {
        snap->scriptPointerX = state_.eventTool.moveCanvasX;
        snap->scriptPointerY = state_.eventTool.moveCanvasY;
    }
    // The snap state has the pointer by now, even if no cross-hair is drawn; false tells the
    // caller that the move did not end here.
    if (!state_.keyGesture.crossHairShown() || state_.view->floatingTransform.isActive())
        return false;
    drawBaseCross(target);
    return true;
}

// Turns the end point about (ax, ay) onto a multiple of 45 degrees when it is at most 5 degrees
// off, keeping its distance. From (0, 0), the end (100, 5) lies at about 2.9 degrees, so k = 0
// matches and it becomes about (100.1, 0). The end (100, 20), at about 11.3 degrees, matches
// nothing and stays. With both points equal the length is 0 and nothing moves.
void snapLineTo45(double ax, double ay, double& bx, double& by)
{
    const double pi = std::acos(-1.0);
    const double dx = bx - ax;
    const double dy = by - ay;
    const double degrees = std::atan2(dy, dx) * 180.0 / pi;
    const double length = std::hypot(dx, dy);
    for (int32_t k = -360; k <= 360; k += 45) {
        if (std::fabs(degrees - double(k)) <= 5.0) {
            const double a = double(k) * pi / 180.0;
            bx = ax + length * std::cos(a);
            by = ay + length * std::sin(a);
            return;
        }
    }
}

} // namespace tolv
