#include <cmath>
#include <cstdint>

#include "engine/curve/spline_point.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/polygon.h"
#include "engine/image/make_square.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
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

} // namespace

bool CMangaEvent::beginPreview(CImage32*& image)
{
    if (!view)
        return false;
    view->restoreClean();
    image = &view->screenImage;
    return true;
}

// The press and move points of a box drag in view pixels, squared and centred by the options.
bool CMangaEvent::previewBox(double& ax, double& ay, double& dx, double& dy, int32_t squareShapeMode)
{
    if (!tool || !redudState || !view || !allowsShapeOnLayer())
        return false;
    double px = std::trunc(eventTool.pressSnappedX), py = std::trunc(eventTool.pressSnappedY);
    double mx = std::trunc(eventTool.moveSnappedX), my = std::trunc(eventTool.moveSnappedY);
    if (tool->isPathTool()) {
        px = eventTool.pressCanvasX;
        py = eventTool.pressCanvasY;
        mx = eventTool.moveCanvasX;
        my = eventTool.moveCanvasY;
    }
    double bx = 0.0, by = 0.0;
    view->canvasToScreen(px, py, ax, ay);
    view->canvasToScreen(mx, my, bx, by);
    if (eventTool.selectionOutlineDrag)
        return false;
    dx = bx - ax;
    dy = by - ay;
    const bool fill = tool->isFillGroup();
    const bool select = tool->isSelectGroup();
    if ((fill && redudState->fillSquare) || (select && redudState->selectSquare))
        makeSquare(dx, dy);
    if ((select && redudState->selectFromCenter) || (fill && redudState->fillFromCenter)) {
        ax -= dx;
        ay -= dy;
        dx *= 2.0;
        dy *= 2.0;
    }
    if (redudState->shapeMode == squareShapeMode && tool->isBrushGroup()
        && (redudState->shapeAspect || (getDocument() && getDocument()->isShiftHeld())))
        makeSquare(dx, dy);
    return true;
}

// Outlines of the shape being entered, drawn two-tone over the last clean render in view
// pixels: the rectangle and ellipse of a box drag (squared, centred and rounded by the tool's
// options; the shape brush squares with its aspect option or the latched Shift), the line of
// a line drag (held to 45 degree steps within 5 degrees while Shift is latched, the division
// tool the other way round), the corner points joined up to the pointer, their smooth curve,
// and the Shift line from the last stroke point.
void CMangaEvent::drawRectanglePreview(TPaintContext* target)
{
    (void)target;
    CImage32* image = nullptr;
    double ax = 0.0, ay = 0.0, dx = 0.0, dy = 0.0;
    if (!beginPreview(image) || !previewBox(ax, ay, dx, dy, 4))
        return;
    const bool rounded = (tool->isSelectRectTool() && redudState->selectionRoundCorners)
        || (tool->isFillRectTool() && redudState->shapeRoundCorners);
    if (rounded) {
        TPolygon shape;
        shape.setRoundRectRotated(ax + dx / 2.0, ay + dy / 2.0, std::fabs(dx), std::fabs(dy), 0.0,
                                  tool->isSelectGroup() ? redudState->selectionCornerRatio
                                                        : redudState->shapeCornerRatio);
        previewPolygon(*image, shape.points, true);
    } else {
        previewLine(*image, ax, ay, ax + dx, ay);
        previewLine(*image, ax + dx, ay, ax + dx, ay + dy);
        previewLine(*image, ax + dx, ay + dy, ax, ay + dy);
        previewLine(*image, ax, ay + dy, ax, ay);
    }
    view->presentScreen();
}

void CMangaEvent::drawEllipsePreview(TPaintContext* target)
{
    (void)target;
    CImage32* image = nullptr;
    double ax = 0.0, ay = 0.0, dx = 0.0, dy = 0.0;
    if (!beginPreview(image) || !previewBox(ax, ay, dx, dy, 5))
        return;
    previewEllipse(*image, ax, ay, ax + dx, ay + dy);
    view->presentScreen();
}

void CMangaEvent::drawLinePreview(TPaintContext* target)
{
    (void)target;
    CImage32* image = nullptr;
    if (!tool || !beginPreview(image))
        return;
    double ax = 0.0, ay = 0.0;
    view->canvasToScreen(eventTool.pressSnappedX, eventTool.pressSnappedY, ax, ay);
    double bx = eventTool.moveSnappedViewX;
    double by = eventTool.moveSnappedViewY;
    const CMangaDocument* document = getDocument();
    const bool shiftLatched = document && document->isShiftHeld();
    if (tool->isDivTool() ? !shiftLatched : shiftLatched)
        snapLineTo45(ax, ay, bx, by);
    previewLine(*image, ax, ay, bx, by);
    view->presentScreen();
}

void CMangaEvent::drawPolylinePreview(TPaintContext* target, bool closing)
{
    (void)target;
    CImage32* image = nullptr;
    if (!beginPreview(image) || eventTool.selectionOutlineDrag)
        return;
    TPointList points;
    for (const TPoint2& p : multiClickGesture.shape().clickPoints) {
        TPoint2 v;
        view->canvasToScreen(p.x, p.y, v.x, v.y);
        points.push_back(v);
    }
    if (!points.empty()) {
        for (size_t i = 1; i < points.size(); ++i)
            previewLine(*image, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
        previewLine(*image, points.back().x, points.back().y, eventTool.moveSnappedViewX, eventTool.moveSnappedViewY);
        if (closing)
            previewLine(*image, eventTool.moveSnappedViewX, eventTool.moveSnappedViewY, points.front().x,
                        points.front().y);
    }
    view->presentScreen();
}

void CMangaEvent::drawCurvePreview(TPaintContext* target)
{
    (void)target;
    CImage32* image = nullptr;
    if (!beginPreview(image))
        return;
    TPointList points;
    for (const TPoint2& p : multiClickGesture.shape().clickPoints) {
        TPoint2 v;
        view->canvasToScreen(p.x, p.y, v.x, v.y);
        points.push_back(v);
    }
    TPointList curve;
    makeSplinePoints(points, curve, false);
    for (size_t i = 1; i < curve.size(); ++i)
        previewLine(*image, curve[i - 1].x, curve[i - 1].y, curve[i].x, curve[i].y);
    view->presentScreen();
}

void CMangaEvent::drawShiftLinePreview(TPaintContext* target)
{
    drawStraightLinePreview(target, {eventTool.lastStrokePointX, eventTool.lastStrokePointY},
                            {eventTool.moveCanvasX, eventTool.moveCanvasY});
}

void CMangaEvent::drawStraightLinePreview(TPaintContext* target, const TPoint2& from, const TPoint2& to)
{
    (void)target;
    CImage32* image = nullptr;
    if (!beginPreview(image))
        return;
    const CMangaDocument* document = getDocument();
    if (!(document && document->snapState && document->snapState->editing)) {
        double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
        view->canvasToScreen(from.x, from.y, ax, ay);
        view->canvasToScreen(to.x, to.y, bx, by);
        previewLine(*image, ax, ay, bx, by);
    }
    view->presentScreen();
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
