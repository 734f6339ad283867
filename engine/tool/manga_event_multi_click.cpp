/*
 * Collects the points of a shape entered click by click, keeping two lists in shapeInput: points,
 * whose entries can be grabbed, dragged and deleted, and clickPoints, which a press or a lasso
 * drag extends at the end. A press settles deletion, grabbing and the clickPoints entry, then
 * hands over to the move, which adds a new entry to points and drags it. Pointer positions are
 * read from state_.eventTool, so the press or move has to be noted there first. Hits are tested in
 * view pixels, while the points are stored in canvas coordinates.
 */
#include <cmath>
#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_multi_click.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr uint32_t multiClickKeyShift = 16;
// Each point is grabbed within a 30 x 30 box around its view position; its delete box is the
// 18 x 18 box up and to the right of it, where the view draws the remove icon.
constexpr int32_t multiClickGrabHalf = 15;
constexpr int32_t multiClickDeleteSide = 18;

// Adding 0.5 and cutting off the fraction rounds a coordinate from zero up to the nearest whole
// pixel, halves upwards: 10.49 gives 10 and 10.5 gives 11.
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
    if (!state_.view)
        return -1;
    const TPointList& points = shapeInput.points;
    for (size_t i = 0; i < points.size(); ++i) {
        double sx = 0.0, sy = 0.0;
        state_.view->canvasToScreen(points[i].x, points[i].y, sx, sy);
        // The box is half open: for a point shown at x = 100 it takes 85 up to, but not including,
        // 115. Where boxes overlap, the point entered first wins.
        if (state_.eventTool.lastViewX >= sx - multiClickGrabHalf
            && state_.eventTool.lastViewX < sx + multiClickGrabHalf
            && state_.eventTool.lastViewY >= sy - multiClickGrabHalf
            && state_.eventTool.lastViewY < sy + multiClickGrabHalf)
            return int32_t(i);
    }
    return -1;
}

bool CMangaEventMultiClick::removeShapePointAtPointer()
{
    if (!state_.view)
        return false;
    TPointList& points = shapeInput.points;
    const int32_t px = int32_t(state_.eventTool.lastViewX);
    const int32_t py = int32_t(state_.eventTool.lastViewY);
    for (size_t i = 0; i < points.size(); ++i) {
        double sx = 0.0, sy = 0.0;
        state_.view->canvasToScreen(points[i].x, points[i].y, sx, sy);
        // A point shown at (100, 100) has its delete box at x 101 to 118 and y 69 to 86. The top
        // rows of its grab box overlap that, so a press at (105, 85) lies in both; the press
        // handler therefore tries deletion before grabbing.
        const int32_t bx = int32_t(sx) + 1;
        const int32_t by = int32_t(sy) - 31;
        if (px < bx || px >= bx + multiClickDeleteSide || py < by || py >= by + multiClickDeleteSide)
            continue;
        const int32_t removed = int32_t(i);
        points.erase(points.begin() + ptrdiff_t(i));
        shapeInput.hover = 0;
        shapeInput.grabbedIndex = -1;
        // Indices behind the erased entry move down by one to keep naming the same point: with
        // secondIndex 4, erasing entry 2 leaves 3. If secondIndex named the erased point itself,
        // it becomes -1.
        if (shapeInput.secondIndex == removed)
            shapeInput.secondIndex = -1;
        else if (removed < shapeInput.secondIndex)
            --shapeInput.secondIndex;
        shapeInput.thirdIndex = -1;
        // Leaving right after the erase means one press deletes at most one point, and the loop
        // never goes on over the shortened list.
        return true;
    }
    return false;
}

// Selection tools pass even with no document or a locked layer; other tools need an active layer
// that is not locked.
bool CMangaEventMultiClick::multiClickLayerAllows() const
{
    if (state_.tool && state_.tool->isSelectGroup())
        return true;
    const CMangaDocument* document = owner_.getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    return layer && !layer->attributes.locked;
}

bool CMangaEventMultiClick::multiClickKeysAllow() const
{
    // The && binds tighter than the ?:, so a null tool takes the owner's general key check, as
    // does a tool outside the fill group.
    return state_.tool && state_.tool->isFillGroup() ? state_.keyGesture.table().isNoKeyHeld() : owner_.keysAllowTool();
}

RefreshFlags CMangaEventMultiClick::multiClickPress(TPaintContext* target)
{
    if (!state_.tool || !state_.redudState || !owner_.keysAllowTool())
        return RefreshFlag::NONE;
    if (state_.tool->isBrushGroup() && state_.keyGesture.table().heldKeys(0)[multiClickKeyShift])
        return RefreshFlag::NONE;
    TShapeInput& input = shapeInput;
    if (state_.eventTool.button == 1) {
        // While grabbedIndex is -2, a left press at exactly the last click position is ignored;
        // multiClickMove makes the same test, so lastClickX and lastClickY must be stored on each
        // press that gets through.
        if (input.grabbedIndex == -2 && state_.eventTool.lastViewX == input.lastClickX
            && state_.eventTool.lastViewY == input.lastClickY)
            return RefreshFlag::NONE;
        input.lastClickX = state_.eventTool.lastViewX;
        input.lastClickY = state_.eventTool.lastViewY;
        const bool removed = removeShapePointAtPointer();
        bool grabbed = false;
        if (!removed && !input.points.empty()) {
            const int32_t hit = shapePointAtPointer();
            if (hit >= 0) {
                input.grabbedIndex = hit;
                state_.eventTool.pathPressPointX = state_.eventTool.pressCanvasX;
                state_.eventTool.pathPressPointY = state_.eventTool.pressCanvasY;
                grabbed = true;
            }
        }
        // An empty list, perhaps because the deletion above took its last point, must leave no
        // index behind that names an entry.
        if (input.points.empty()) {
            input.grabbedIndex = -1;
            input.secondIndex = -1;
            input.thirdIndex = -1;
            input.hover = 0;
        }
        const double px = state_.eventTool.pressSnappedX;
        const double py = state_.eventTool.pressSnappedY;
        if (!removed && !grabbed) {
            // A new point is due for the first click, unless a selection outline is being dragged,
            // or when the snapped press differs from the last point. Here just the press position
            // is recorded; multiClickMove compares it with the move position before it adds the
            // point.
            const bool due = (input.points.empty() && !state_.eventTool.selectionOutlineDrag)
                || (!input.points.empty() && !multiClickSamePoint(input.points.back(), px, py));
            if (due && multiClickKeysAllow() && multiClickLayerAllows()) {
                state_.eventTool.pathPressPointX = state_.eventTool.pressCanvasX;
                state_.eventTool.pathPressPointY = state_.eventTool.pressCanvasY;
            }
        }
        const TPoint2 rounded = multiClickRounded(px, py);
        // The same test is made separately for clickPoints, whatever was deleted or grabbed in
        // points.
        const bool due = (input.clickPoints.empty() && !state_.eventTool.selectionOutlineDrag)
            || (!input.clickPoints.empty() && !multiClickSamePoint(input.clickPoints.back(), px, py));
        if (due && multiClickKeysAllow() && multiClickLayerAllows())
            input.clickPoints.push_back(rounded);
    } else if (state_.eventTool.button == 2) {
        if (!input.points.empty()) {
            input.points.pop_back();
            if (input.points.empty()) {
                input.grabbedIndex = -1;
                input.secondIndex = -1;
                input.thirdIndex = -1;
                input.hover = 0;
            }
            if (state_.view)
                state_.view->update(target);
            // Returning here limits a right click to one list: clickPoints is shortened only once
            // points is empty.
            return RefreshFlag::NONE;
        }
        if (!input.clickPoints.empty()) {
            input.clickPoints.pop_back();
            if (input.clickPoints.empty() && state_.view)
                state_.view->update(target);
        }
    }
    return multiClickMove(target);
}

RefreshFlags CMangaEventMultiClick::multiClickMove(TPaintContext* target)
{
    if (!state_.tool || !state_.redudState)
        return RefreshFlag::NONE;
    const bool multiClick = state_.tool->isMultiClickTool(*state_.redudState);
    const bool curve = state_.tool->isCurveShapeBrush(*state_.redudState);
    TShapeInput& input = shapeInput;
    // The input belongs to one kind of tool: a change between the two kinds starts afresh.
    if (multiClick && input.inputKind == 0) {
        // The kind is brought up to date before the mode and key checks below, so a tool change
        // discards old points even when this move then does nothing more. A tool of neither kind
        // sets -1 and leaves the points alone.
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
    const int32_t mode = state_.redudState->shapeMode;
    const bool shapeMode = mode == 2 || mode == 3 || mode == 6;
    if (!shapeMode || !(multiClick || curve) || !owner_.keysAllowTool() || !owner_.keysAllowPreview())
        return RefreshFlag::NONE;
    if (input.grabbedIndex == -2 && state_.eventTool.lastViewX == input.lastClickX
        && state_.eventTool.lastViewY == input.lastClickY)
        return RefreshFlag::NONE;
    const int32_t hovered = shapePointAtPointer();
    input.hover = hovered >= 0 ? 1 : 0;
    if (state_.eventTool.pointerDown && state_.eventTool.button == 1) {
        if (input.grabbedIndex < 0) {
            // Without a grabbed point, the move grabs the hovered one; failing that, it adds a
            // point only while the pointer is still where the press was recorded, so a drag that
            // began elsewhere adds none.
            const bool moved = state_.eventTool.pathPressPointX != state_.eventTool.moveCanvasX
                || state_.eventTool.pathPressPointY != state_.eventTool.moveCanvasY;
            if (hovered >= 0) {
                input.grabbedIndex = hovered;
            } else if (!moved) {
                const TPoint2 p = multiClickRounded(state_.eventTool.pressSnappedX, state_.eventTool.pressSnappedY);
                if (input.points.empty() || !multiClickSamePoint(input.points.back(), p.x, p.y))
                    input.points.push_back(p);
                // The last entry becomes the grabbed one whether it was just added or already lay
                // at this position: adding to three points gives index 3.
                input.grabbedIndex = int32_t(input.points.size()) - 1;
            }
        }
        // The size check is needed because a right click can take away the last point while
        // grabbedIndex still names it.
        if (input.grabbedIndex >= 0 && size_t(input.grabbedIndex) < input.points.size())
            input.points[size_t(input.grabbedIndex)] = {state_.eventTool.moveCanvasX, state_.eventTool.moveCanvasY};
        if (state_.eventTool.selectionOutlineDrag)
            owner_.showMoveOffset();
        if (state_.view)
            state_.view->update(target);
    } else {
        // With the left button up the grab ends, which also clears the -2 mark, so the next press
        // at the same place counts again.
        input.grabbedIndex = -1;
        if (!input.points.empty() && state_.view)
            state_.view->update(target);
    }
    return RefreshFlag::NONE;
}

void CMangaEventMultiClick::lassoMove()
{
    if (!state_.tool || !(state_.tool->isLassoTool() || state_.tool->isLassoEraserTool()))
        return;
    // Each accepted drag move appends the snapped position as it is, without rounding or a test
    // for repeats.
    if (state_.eventTool.pointerDown && state_.eventTool.button == 1 && state_.eventTool.pressAccepted
        && owner_.keysAllowTool())
        shapeInput.clickPoints.push_back({state_.eventTool.moveSnappedX, state_.eventTool.moveSnappedY});
}

} // namespace tolv
