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

bool CMangaEventPreviews::beginPreview(CImage32*& image)
{
    if (!owner_.view)
        return false;
    owner_.view->restoreClean();
    image = &owner_.view->screenImage;
    return true;
}

// The press and move points of a box drag in view pixels, squared and centred by the options.
bool CMangaEventPreviews::previewBox(double& ax, double& ay, double& dx, double& dy, int32_t squareShapeMode)
{
    if (!owner_.tool || !owner_.redudState || !owner_.view || !owner_.allowsShapeOnLayer())
        return false;
    double px = std::trunc(owner_.eventTool.pressSnappedX), py = std::trunc(owner_.eventTool.pressSnappedY);
    double mx = std::trunc(owner_.eventTool.moveSnappedX), my = std::trunc(owner_.eventTool.moveSnappedY);
    if (owner_.tool->isPathTool()) {
        px = owner_.eventTool.pressCanvasX;
        py = owner_.eventTool.pressCanvasY;
        mx = owner_.eventTool.moveCanvasX;
        my = owner_.eventTool.moveCanvasY;
    }
    double bx = 0.0, by = 0.0;
    owner_.view->canvasToScreen(px, py, ax, ay);
    owner_.view->canvasToScreen(mx, my, bx, by);
    if (owner_.eventTool.selectionOutlineDrag)
        return false;
    dx = bx - ax;
    dy = by - ay;
    const bool fill = owner_.tool->isFillGroup();
    const bool select = owner_.tool->isSelectGroup();
    if ((fill && owner_.redudState->fillSquare) || (select && owner_.redudState->selectSquare))
        makeSquare(dx, dy);
    if ((select && owner_.redudState->selectFromCenter) || (fill && owner_.redudState->fillFromCenter)) {
        ax -= dx;
        ay -= dy;
        dx *= 2.0;
        dy *= 2.0;
    }
    if (owner_.redudState->shapeMode == squareShapeMode && owner_.tool->isBrushGroup()
        && (owner_.redudState->shapeAspect || (owner_.getDocument() && owner_.getDocument()->isShiftHeld())))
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
    const bool rounded = (owner_.tool->isSelectRectTool() && owner_.redudState->selectionRoundCorners)
        || (owner_.tool->isFillRectTool() && owner_.redudState->shapeRoundCorners);
    if (rounded) {
        TPolygon shape;
        shape.setRoundRectRotated(ax + dx / 2.0, ay + dy / 2.0, std::fabs(dx), std::fabs(dy), 0.0,
                                  owner_.tool->isSelectGroup() ? owner_.redudState->selectionCornerRatio
                                                               : owner_.redudState->shapeCornerRatio);
        previewPolygon(*image, shape.points, true);
    } else {
        previewLine(*image, ax, ay, ax + dx, ay);
        previewLine(*image, ax + dx, ay, ax + dx, ay + dy);
        previewLine(*image, ax + dx, ay + dy, ax, ay + dy);
        previewLine(*image, ax, ay + dy, ax, ay);
    }
    owner_.view->presentScreen();
}

void CMangaEventPreviews::drawEllipsePreview(TPaintContext* target)
{
    (void)target;
    CImage32* image = nullptr;
    double ax = 0.0, ay = 0.0, dx = 0.0, dy = 0.0;
    if (!beginPreview(image) || !previewBox(ax, ay, dx, dy, 5))
        return;
    previewEllipse(*image, ax, ay, ax + dx, ay + dy);
    owner_.view->presentScreen();
}

void CMangaEventPreviews::drawLinePreview(TPaintContext* target)
{
    (void)target;
    CImage32* image = nullptr;
    if (!owner_.tool || !beginPreview(image))
        return;
    double ax = 0.0, ay = 0.0;
    owner_.view->canvasToScreen(owner_.eventTool.pressSnappedX, owner_.eventTool.pressSnappedY, ax, ay);
    double bx = owner_.eventTool.moveSnappedViewX;
    double by = owner_.eventTool.moveSnappedViewY;
    const CMangaDocument* document = owner_.getDocument();
    const bool shiftLatched = document && document->isShiftHeld();
    if (owner_.tool->isDivTool() ? !shiftLatched : shiftLatched)
        snapLineTo45(ax, ay, bx, by);
    previewLine(*image, ax, ay, bx, by);
    owner_.view->presentScreen();
}

void CMangaEventPreviews::drawPolylinePreview(TPaintContext* target, bool closing)
{
    (void)target;
    CImage32* image = nullptr;
    if (!beginPreview(image) || owner_.eventTool.selectionOutlineDrag)
        return;
    TPointList points;
    for (const TPoint2& p : owner_.multiClickGesture.shape().clickPoints) {
        TPoint2 v;
        owner_.view->canvasToScreen(p.x, p.y, v.x, v.y);
        points.push_back(v);
    }
    if (!points.empty()) {
        for (size_t i = 1; i < points.size(); ++i)
            previewLine(*image, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
        previewLine(*image, points.back().x, points.back().y, owner_.eventTool.moveSnappedViewX,
                    owner_.eventTool.moveSnappedViewY);
        if (closing)
            previewLine(*image, owner_.eventTool.moveSnappedViewX, owner_.eventTool.moveSnappedViewY, points.front().x,
                        points.front().y);
    }
    owner_.view->presentScreen();
}

void CMangaEventPreviews::drawCurvePreview(TPaintContext* target)
{
    (void)target;
    CImage32* image = nullptr;
    if (!beginPreview(image))
        return;
    TPointList points;
    for (const TPoint2& p : owner_.multiClickGesture.shape().clickPoints) {
        TPoint2 v;
        owner_.view->canvasToScreen(p.x, p.y, v.x, v.y);
        points.push_back(v);
    }
    TPointList curve;
    makeSplinePoints(points, curve, false);
    for (size_t i = 1; i < curve.size(); ++i)
        previewLine(*image, curve[i - 1].x, curve[i - 1].y, curve[i].x, curve[i].y);
    owner_.view->presentScreen();
}

void CMangaEventPreviews::drawShiftLinePreview(TPaintContext* target)
{
    drawStraightLinePreview(target, {owner_.eventTool.lastStrokePointX, owner_.eventTool.lastStrokePointY},
                            {owner_.eventTool.moveCanvasX, owner_.eventTool.moveCanvasY});
}

void CMangaEventPreviews::drawStraightLinePreview(TPaintContext* target, const TPoint2& from, const TPoint2& to)
{
    (void)target;
    CImage32* image = nullptr;
    if (!beginPreview(image))
        return;
    const CMangaDocument* document = owner_.getDocument();
    if (!(document && document->snapState && document->snapState->editing)) {
        double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
        owner_.view->canvasToScreen(from.x, from.y, ax, ay);
        owner_.view->canvasToScreen(to.x, to.y, bx, by);
        previewLine(*image, ax, ay, bx, by);
    }
    owner_.view->presentScreen();
}

void CMangaEventPreviews::livePreview(TPaintContext* target)
{
    CMangaDocument* document = owner_.getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!owner_.tool || !owner_.redudState || !owner_.view || !layer)
        return;
    const CMangaEventTool& t = owner_.eventTool;
    // Rotating the view, sizing the brush or holding Space shows no outline; the positions are
    // kept all the same.
    const bool allowed = !t.rotateMode && !t.brushSizeDrag && !isKeyDown(livePreviewKeySpace);
    const bool keysOk = owner_.keysAllowPreview();
    const bool pressed = t.pressAccepted != 0;
    const bool canEdit = owner_.canEditActiveLayer();
    const bool canSelect = owner_.canRedud();
    const bool buttonOk = owner_.tool->isFillGroup() || t.button == 1;
    const bool multiClick = owner_.tool->isMultiClickTool(*owner_.redudState);
    const bool curve = owner_.tool->isCurveShapeBrush(*owner_.redudState);

    const bool rectangleTool = owner_.tool->isFillRectTool() || owner_.tool->isFillRectFrameTool()
        || owner_.tool->isSelectRectTool()
        || (owner_.tool->isPathTool() && !owner_.vectorGesture.drag().active()
            && !owner_.view->transform.isRotatedOrMirrored());
    const bool ellipseTool = owner_.tool->isFillEllipseTool() || owner_.tool->isSelectEllipseTool();
    if ((rectangleTool || ellipseTool) && canSelect && keysOk && pressed && buttonOk
        && !(owner_.tool->isPathTool() && layer->isPixelKind())) {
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
    if (owner_.tool->isDivTool() && canEdit && keysOk && pressed) {
        drawLinePreview(target);
        return;
    }
    if (owner_.tool->isBrushGroup() && canEdit && !layer->isVectorLayer() && allowed) {
        const int32_t mode = owner_.redudState->shapeMode;
        if (mode == 0 && owner_.keyGesture.mode() == KeyMode::straightLine)
            drawShiftLinePreview(target);
        else if (pressed && mode == 1)
            drawLinePreview(target);
        else if (pressed && mode == 4)
            drawRectanglePreview(target);
        else if (pressed && mode == 5)
            drawEllipsePreview(target);
        if (mode != 2 && mode != 3 && mode != 6)
            return;
    }
    if (owner_.tool->isExtraTool(0) && canEdit && pressed) {
        drawLinePreview(target);
        return;
    }
    const bool lasso = owner_.tool->isLassoTool() || owner_.tool->isLassoEraserTool();
    if (t.selectionOutlineDrag && (owner_.tool->isWandTool() || owner_.tool->isSelectPolygonTool())) {
        owner_.view->restoreClean();
        owner_.view->presentScreen();
        owner_.showMoveOffset();
        return;
    }
    if (lasso && canSelect && pressed && keysOk) {
        if (allowed)
            drawPolylinePreview(target, false);
        if (t.selectionOutlineDrag && owner_.tool->isLassoTool())
            owner_.showMoveOffset();
        return;
    }
    if (multiClick && !owner_.tool->isBrushGroup() && canSelect && !owner_.multiClickGesture.shape().clickPoints.empty()
        && allowed) {
        drawPolylinePreview(target, false);
        return;
    }
    if ((owner_.tool->isGradationTool() && canEdit && pressed && keysOk && !t.spaceAtPress && !layer->isVectorLayer())
        || (owner_.tool->isViewLineTool() && canEdit && pressed && keysOk)) {
        if (allowed)
            drawLinePreview(target);
        owner_.clearStatusText();
        return;
    }
    const bool picking = owner_.tool->isSpoitTool()
        || (owner_.keyGesture.mode() == KeyMode::eyedropper && !owner_.tool->isCloneBrushTool());
    if (picking && !multiClick && !curve)
        owner_.showColourText();
}

void CMangaEventPreviews::drawBaseCross(TPaintContext* target)
{
    drawCrosshair(target, owner_.eventTool.lastViewX, owner_.eventTool.lastViewY);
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
    owner_.view->presentScreen();
}

void CMangaEventPreviews::scriptBasePress(TPaintContext* target)
{
    if (!owner_.view)
        return;
    if (!owner_.tool || !owner_.tool->isBrushTool() || !owner_.scriptBaseBrush()) {
        owner_.view->scriptCursor = 0;
        return;
    }
    owner_.view->scriptCursor = 1;
    CMangaDocument* document = owner_.getDocument();
    CMangaSnap* snap = document ? document->snapState : nullptr;
    if (!snap || !owner_.onlyCtrlHeld() || owner_.view->floatingTransform.isActive())
        return;
    // The press's own position: no move need have reached this point before the click.
    snap->scriptOriginX = owner_.eventTool.pressCanvasX;
    snap->scriptOriginY = owner_.eventTool.pressCanvasY;
    owner_.view->update(target);
}

bool CMangaEventPreviews::scriptBaseMove(TPaintContext* target)
{
    if (!owner_.view)
        return false;
    if (!owner_.tool || !owner_.tool->isBrushTool() || !owner_.scriptBaseBrush()) {
        owner_.view->scriptCursor = 0;
        return false;
    }
    owner_.view->scriptCursor = 1;
    if (CMangaSnap* snap = owner_.getDocument() ? owner_.getDocument()->snapState : nullptr) {
        snap->scriptPointerX = owner_.eventTool.moveCanvasX;
        snap->scriptPointerY = owner_.eventTool.moveCanvasY;
    }
    if (!owner_.keyGesture.crossHairShown() || owner_.view->floatingTransform.isActive())
        return false;
    drawBaseCross(target);
    return true;
}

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
