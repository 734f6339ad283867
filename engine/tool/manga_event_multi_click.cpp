#include <cmath>
#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_multi_click.h"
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

int32_t CMangaEventMultiClick::shapePointAtPointer() const
{
    if (!owner_.view)
        return -1;
    const TPointList& points = shapeInput.points;
    for (size_t i = 0; i < points.size(); ++i) {
        double sx = 0.0, sy = 0.0;
        owner_.view->canvasToScreen(points[i].x, points[i].y, sx, sy);
        if (owner_.eventTool.lastViewX >= sx - multiClickGrabHalf
            && owner_.eventTool.lastViewX < sx + multiClickGrabHalf
            && owner_.eventTool.lastViewY >= sy - multiClickGrabHalf
            && owner_.eventTool.lastViewY < sy + multiClickGrabHalf)
            return int32_t(i);
    }
    return -1;
}

bool CMangaEventMultiClick::removeShapePointAtPointer()
{
    if (!owner_.view)
        return false;
    TPointList& points = shapeInput.points;
    const int32_t px = int32_t(owner_.eventTool.lastViewX);
    const int32_t py = int32_t(owner_.eventTool.lastViewY);
    for (size_t i = 0; i < points.size(); ++i) {
        double sx = 0.0, sy = 0.0;
        owner_.view->canvasToScreen(points[i].x, points[i].y, sx, sy);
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

bool CMangaEventMultiClick::multiClickLayerAllows() const
{
    if (owner_.tool && owner_.tool->isSelectGroup())
        return true;
    const CMangaDocument* document = owner_.getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    return layer && !layer->attributes.locked;
}

bool CMangaEventMultiClick::multiClickKeysAllow() const
{
    return owner_.tool && owner_.tool->isFillGroup() ? owner_.keyGesture.table().isNoKeyHeld() : owner_.keysAllowTool();
}

RefreshFlags CMangaEventMultiClick::multiClickPress(TPaintContext* target)
{
    if (!owner_.tool || !owner_.redudState || !owner_.keysAllowTool())
        return RefreshFlag::NONE;
    if (owner_.tool->isBrushGroup() && owner_.keyGesture.table().heldKeys(0)[multiClickKeyShift])
        return RefreshFlag::NONE;
    TShapeInput& input = shapeInput;
    if (owner_.eventTool.button == 1) {
        if (input.grabbedIndex == -2 && owner_.eventTool.lastViewX == input.lastClickX
            && owner_.eventTool.lastViewY == input.lastClickY)
            return RefreshFlag::NONE;
        input.lastClickX = owner_.eventTool.lastViewX;
        input.lastClickY = owner_.eventTool.lastViewY;
        const bool removed = removeShapePointAtPointer();
        bool grabbed = false;
        if (!removed && !input.points.empty()) {
            const int32_t hit = shapePointAtPointer();
            if (hit >= 0) {
                input.grabbedIndex = hit;
                owner_.eventTool.pathPressPointX = owner_.eventTool.pressCanvasX;
                owner_.eventTool.pathPressPointY = owner_.eventTool.pressCanvasY;
                grabbed = true;
            }
        }
        if (input.points.empty()) {
            input.grabbedIndex = -1;
            input.secondIndex = -1;
            input.thirdIndex = -1;
            input.hover = 0;
        }
        const double px = owner_.eventTool.pressSnappedX;
        const double py = owner_.eventTool.pressSnappedY;
        if (!removed && !grabbed) {
            const bool due = (input.points.empty() && !owner_.eventTool.selectionOutlineDrag)
                || (!input.points.empty() && !multiClickSamePoint(input.points.back(), px, py));
            if (due && multiClickKeysAllow() && multiClickLayerAllows()) {
                owner_.eventTool.pathPressPointX = owner_.eventTool.pressCanvasX;
                owner_.eventTool.pathPressPointY = owner_.eventTool.pressCanvasY;
            }
        }
        const TPoint2 rounded = multiClickRounded(px, py);
        const bool due = (input.clickPoints.empty() && !owner_.eventTool.selectionOutlineDrag)
            || (!input.clickPoints.empty() && !multiClickSamePoint(input.clickPoints.back(), px, py));
        if (due && multiClickKeysAllow() && multiClickLayerAllows())
            input.clickPoints.push_back(rounded);
    } else if (owner_.eventTool.button == 2) {
        if (!input.points.empty()) {
            input.points.pop_back();
            if (input.points.empty()) {
                input.grabbedIndex = -1;
                input.secondIndex = -1;
                input.thirdIndex = -1;
                input.hover = 0;
            }
            if (owner_.view)
                owner_.view->update(target);
            return RefreshFlag::NONE;
        }
        if (!input.clickPoints.empty()) {
            input.clickPoints.pop_back();
            if (input.clickPoints.empty() && owner_.view)
                owner_.view->update(target);
        }
    }
    return multiClickMove(target);
}

RefreshFlags CMangaEventMultiClick::multiClickMove(TPaintContext* target)
{
    if (!owner_.tool || !owner_.redudState)
        return RefreshFlag::NONE;
    const bool multiClick = owner_.tool->isMultiClickTool(*owner_.redudState);
    const bool curve = owner_.tool->isCurveShapeBrush(*owner_.redudState);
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
    const int32_t mode = owner_.redudState->shapeMode;
    const bool shapeMode = mode == 2 || mode == 3 || mode == 6;
    if (!shapeMode || !(multiClick || curve) || !owner_.keysAllowTool() || !owner_.keysAllowPreview())
        return RefreshFlag::NONE;
    if (input.grabbedIndex == -2 && owner_.eventTool.lastViewX == input.lastClickX
        && owner_.eventTool.lastViewY == input.lastClickY)
        return RefreshFlag::NONE;
    const int32_t hovered = shapePointAtPointer();
    input.hover = hovered >= 0 ? 1 : 0;
    if (owner_.eventTool.pointerDown && owner_.eventTool.button == 1) {
        if (input.grabbedIndex < 0) {
            const bool moved = owner_.eventTool.pathPressPointX != owner_.eventTool.moveCanvasX
                || owner_.eventTool.pathPressPointY != owner_.eventTool.moveCanvasY;
            if (hovered >= 0) {
                input.grabbedIndex = hovered;
            } else if (!moved) {
                const TPoint2 p = multiClickRounded(owner_.eventTool.pressSnappedX, owner_.eventTool.pressSnappedY);
                if (input.points.empty() || !multiClickSamePoint(input.points.back(), p.x, p.y))
                    input.points.push_back(p);
                input.grabbedIndex = int32_t(input.points.size()) - 1;
            }
        }
        if (input.grabbedIndex >= 0 && size_t(input.grabbedIndex) < input.points.size())
            input.points[size_t(input.grabbedIndex)] = {owner_.eventTool.moveCanvasX, owner_.eventTool.moveCanvasY};
        if (owner_.eventTool.selectionOutlineDrag)
            owner_.showMoveOffset();
        if (owner_.view)
            owner_.view->update(target);
    } else {
        input.grabbedIndex = -1;
        if (!input.points.empty() && owner_.view)
            owner_.view->update(target);
    }
    return RefreshFlag::NONE;
}

void CMangaEventMultiClick::lassoMove()
{
    if (!owner_.tool || !(owner_.tool->isLassoTool() || owner_.tool->isLassoEraserTool()))
        return;
    if (owner_.eventTool.pointerDown && owner_.eventTool.button == 1 && owner_.eventTool.pressAccepted
        && owner_.keysAllowTool())
        shapeInput.clickPoints.push_back({owner_.eventTool.moveSnappedX, owner_.eventTool.moveSnappedY});
}

} // namespace tolv
