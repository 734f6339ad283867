#include <cmath>

#include "engine/base/key_state.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/geometry/polygon.h"
#include "engine/geometry/rotate_points.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr int shapeStrokeKeyShift = 16;

// Half away from zero, then moved onto the pixel's middle.
double shapeStrokeDotEdge(double v)
{
    return std::round(v) + 0.5;
}

} // namespace

void CMangaEvent::strokeShapePath(TPointList& points)
{
    if (!redudState || points.empty())
        return;
    const bool taper = redudState->isTaperOn();
    switch (redudState->shapeMode) {
    case 2:
        strokePath(points, taper, false, false);
        break;
    case 3:
        points.push_back(points.front());
        strokePath(points, false, false, false);
        break;
    case 6:
        strokePath(points, taper, true, redudState->closedCurve != 0);
        break;
    default:
        break;
    }
}

void CMangaEvent::shiftLinePress(TPaintContext* target, double fromX, double fromY)
{
    const CMangaDocument* document = getDocument();
    const bool editingRuler = document && document->snapState && document->snapState->editing;
    if (!tool || !redudState || !tool->isBrushGroup() || keyGesture.mode() != KeyMode::straightLine
        || redudState->shapeMode != 0 || editingRuler)
        return;
    {
        CWaitCursorScope wait;
        strokePath({{fromX, fromY}, {eventTool.pressCanvasX, eventTool.pressCanvasY}}, redudState->isTaperOn(), true,
                   false);
    }
    if (view)
        view->update(target);
    eventTool.lastStrokePointX = eventTool.pressCanvasX;
    eventTool.lastStrokePointY = eventTool.pressCanvasY;
}

void CMangaEvent::shapeBrushRelease(TPaintContext* target)
{
    if (!tool || !redudState || !view || !canEditActiveLayer() || !brush.canRedudActiveLayer())
        return;
    const int32_t mode = redudState->shapeMode;
    const bool line = (tool->isBrushGroup() && mode == 1) || tool->isExtraTool(0);
    if (!line && !(tool->isBrushGroup() && (mode == 4 || mode == 5)))
        return;
    TPointList path;
    if (line) {
        double bx = eventTool.moveCanvasX, by = eventTool.moveCanvasY;
        if (isKeyDown(shapeStrokeKeyShift))
            snapLineTo45(eventTool.pressCanvasX, eventTool.pressCanvasY, bx, by);
        strokePath({{eventTool.pressCanvasX, eventTool.pressCanvasY}, {bx, by}}, redudState->isTaperOn(), true, false);
        view->update(target);
        return;
    }
    double x = 0, y = 0, w = 0, h = 0;
    eventTool.shapeRect(x, y, w, h);
    const double angle = view->transform.angle;
    if (mode == 4) {
        if (tool->isDotTool()) {
            // The dot pen's rectangle lies on whole pixels, its far edges inside by the dot.
            const double left = shapeStrokeDotEdge(x), top = shapeStrokeDotEdge(y);
            double right = shapeStrokeDotEdge(x + w), bottom = shapeStrokeDotEdge(y + h);
            if (right != left && bottom != top) {
                right -= redudState->dotSize;
                bottom -= redudState->dotSize;
            }
            x = left;
            y = top;
            w = right - left;
            h = bottom - top;
        }
        path = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
        if (angle != 0.0)
            rotatePointsAround(path, x + w / 2.0, y + h / 2.0, angle);
    } else {
        TPolygon ellipse;
        ellipse.setEllipse(x + w / 2.0, y + h / 2.0, w, h, angle);
        path = ellipse.points;
        if (!path.empty())
            path.push_back(path.front());
        brush.strokeActive = 0;
    }
    strokePath(path, false, false, false);
    view->update(target);
}

} // namespace tolv
