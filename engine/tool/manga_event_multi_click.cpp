#include <cmath>
#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr uint32_t multiClickKeyShift = 16;
// Each point is grabbed within a 30 x 30 box around its view position; its delete box is the
// 18 x 18 box up and to the right of it, where the view draws the remove icon.
constexpr int32_t multiClickGrabHalf = 15;
constexpr int32_t multiClickDeleteSide = 18;

TPoint2 multiClickRounded(double x, double y)
{
    return {double(int64_t(x + 0.5)), double(int64_t(y + 0.5))};
}

bool multiClickSamePoint(const TPoint2& a, double x, double y)
{
    return a.x == x && a.y == y;
}

} // namespace

int32_t CMangaEvent::shapePointAtPointer() const
{
    if (!view)
        return -1;
    const TPointList& points = shapeInput.points;
    for (size_t i = 0; i < points.size(); ++i) {
        double sx = 0.0, sy = 0.0;
        view->canvasToScreen(points[i].x, points[i].y, sx, sy);
        if (eventTool.lastViewX >= sx - multiClickGrabHalf && eventTool.lastViewX < sx + multiClickGrabHalf &&
            eventTool.lastViewY >= sy - multiClickGrabHalf && eventTool.lastViewY < sy + multiClickGrabHalf)
            return int32_t(i);
    }
    return -1;
}

bool CMangaEvent::removeShapePointAtPointer()
{
    if (!view)
        return false;
    TPointList& points = shapeInput.points;
    const int32_t px = int32_t(eventTool.lastViewX);
    const int32_t py = int32_t(eventTool.lastViewY);
    for (size_t i = 0; i < points.size(); ++i) {
        double sx = 0.0, sy = 0.0;
        view->canvasToScreen(points[i].x, points[i].y, sx, sy);
        const int32_t bx = int32_t(sx) + 1;
        const int32_t by = int32_t(sy) - 31;
        if (px < bx || px >= bx + multiClickDeleteSide || py < by || py >= by + multiClickDeleteSide)
            continue;
        const int32_t removed = int32_t(i);
        points.erase(points.begin() + ptrdiff_t(i));
        shapeInput.hover = 0;
        shapeInput.grabbedIndex = -1;
        if (shapeInput.secondIndex == removed)
            shapeInput.secondIndex = -1;
        else if (removed < shapeInput.secondIndex)
            --shapeInput.secondIndex;
        shapeInput.thirdIndex = -1;
        return true;
    }
    return false;
}

bool CMangaEvent::multiClickLayerAllows() const
{
    if (tool && tool->isSelectGroup())
        return true;
    const CMangaDocument* document = getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    return layer && !layer->attributes.locked;
}

bool CMangaEvent::multiClickKeysAllow() const
{
    return tool && tool->isFillGroup() ? keyGesture.table().isNoKeyHeld() : keysAllowTool();
}

uint32_t CMangaEvent::multiClickPress(TPaintContext* target)
{
    if (!tool || !redudState || !keysAllowTool())
        return 0;
    if (tool->isBrushGroup() && keyGesture.table().heldKeys(0)[multiClickKeyShift])
        return 0;
    TShapeInput& input = shapeInput;
    if (eventTool.button == 1) {
        if (input.grabbedIndex == -2 && eventTool.lastViewX == input.lastClickX &&
            eventTool.lastViewY == input.lastClickY)
            return 0;
        input.lastClickX = eventTool.lastViewX;
        input.lastClickY = eventTool.lastViewY;
        const bool removed = removeShapePointAtPointer();
        bool grabbed = false;
        if (!removed && !input.points.empty()) {
            const int32_t hit = shapePointAtPointer();
            if (hit >= 0) {
                input.grabbedIndex = hit;
                eventTool.pathPressPointX = eventTool.pressCanvasX;
                eventTool.pathPressPointY = eventTool.pressCanvasY;
                grabbed = true;
            }
        }
        if (input.points.empty()) {
            input.grabbedIndex = -1;
            input.secondIndex = -1;
            input.thirdIndex = -1;
            input.hover = 0;
        }
        const double px = eventTool.pressSnappedX;
        const double py = eventTool.pressSnappedY;
        if (!removed && !grabbed) {
            const bool due = (input.points.empty() && !eventTool.selectionOutlineDrag) ||
                             (!input.points.empty() && !multiClickSamePoint(input.points.back(), px, py));
            if (due && multiClickKeysAllow() && multiClickLayerAllows()) {
                eventTool.pathPressPointX = eventTool.pressCanvasX;
                eventTool.pathPressPointY = eventTool.pressCanvasY;
            }
        }
        const TPoint2 rounded = multiClickRounded(px, py);
        const bool due = (input.clickPoints.empty() && !eventTool.selectionOutlineDrag) ||
                         (!input.clickPoints.empty() && !multiClickSamePoint(input.clickPoints.back(), px, py));
        if (due && multiClickKeysAllow() && multiClickLayerAllows())
            input.clickPoints.push_back(rounded);
    } else if (eventTool.button == 2) {
        if (!input.points.empty()) {
            input.points.pop_back();
            if (input.points.empty()) {
                input.grabbedIndex = -1;
                input.secondIndex = -1;
                input.thirdIndex = -1;
                input.hover = 0;
            }
            if (view)
                view->update(target);
            return 0;
        }
        if (!input.clickPoints.empty()) {
            input.clickPoints.pop_back();
            if (input.clickPoints.empty() && view)
                view->update(target);
        }
    }
    return multiClickMove(target);
}

uint32_t CMangaEvent::multiClickMove(TPaintContext* target)
{
    if (!tool || !redudState)
        return 0;
    const bool multiClick = tool->isMultiClickTool(*redudState);
    const bool curve = tool->isCurveShapeBrush(*redudState);
    TShapeInput& input = shapeInput;
    // The input belongs to one kind of tool: a change between the two kinds starts afresh.
    if (multiClick && input.inputKind == 0) {
        input.clearPoints();
        input.clickPoints.clear();
        input.inputKind = 1;
    } else if (curve && input.inputKind == 1) {
        input.clearPoints();
        input.clickPoints.clear();
        input.inputKind = 0;
    } else {
        input.inputKind = curve ? 0 : multiClick ? 1 : -1;
    }
    const int32_t mode = redudState->shapeMode;
    const bool shapeMode = mode == 2 || mode == 3 || mode == 6;
    if (!shapeMode || !(multiClick || curve) || !keysAllowTool() || !keysAllowPreview())
        return 0;
    if (input.grabbedIndex == -2 && eventTool.lastViewX == input.lastClickX &&
        eventTool.lastViewY == input.lastClickY)
        return 0;
    const int32_t hovered = shapePointAtPointer();
    input.hover = hovered >= 0 ? 1 : 0;
    if (eventTool.pointerDown && eventTool.button == 1) {
        if (input.grabbedIndex < 0) {
            const bool moved = eventTool.pathPressPointX != eventTool.moveCanvasX ||
                               eventTool.pathPressPointY != eventTool.moveCanvasY;
            if (hovered >= 0) {
                input.grabbedIndex = hovered;
            } else if (!moved) {
                const TPoint2 p = multiClickRounded(eventTool.pressSnappedX, eventTool.pressSnappedY);
                if (input.points.empty() || !multiClickSamePoint(input.points.back(), p.x, p.y))
                    input.points.push_back(p);
                input.grabbedIndex = int32_t(input.points.size()) - 1;
            }
        }
        if (input.grabbedIndex >= 0 && size_t(input.grabbedIndex) < input.points.size())
            input.points[size_t(input.grabbedIndex)] = {eventTool.moveCanvasX, eventTool.moveCanvasY};
        if (eventTool.selectionOutlineDrag)
            showMoveOffset();
        if (view)
            view->update(target);
    } else {
        input.grabbedIndex = -1;
        if (!input.points.empty() && view)
            view->update(target);
    }
    return 0;
}

void CMangaEvent::lassoMove()
{
    if (!tool || !(tool->isLassoTool() || tool->isLassoEraserTool()))
        return;
    if (eventTool.pointerDown && eventTool.button == 1 && eventTool.pressAccepted && keysAllowTool())
        shapeInput.clickPoints.push_back({eventTool.moveSnappedX, eventTool.moveSnappedY});
}

} // namespace tolv
