/*
 * Starts and carries out pointer drags on the floating transform. transformPress runs the hit test
 * and sets a flag in the hit record for scaling, moving or turning; transformToolPointer reads the
 * owner's last hit and changes the transform in the way its mode needs. Moves and point drags add
 * the canvas delta, turns use angles measured on screen, and the box handles of normal mode are
 * computed anew from the pointer's position. Movement with no move or turn flag and no handle
 * changes nothing.
 */
#include <cmath>
#include <cstddef>

#include "engine/base/key_state.h"
#include "engine/geometry/point2.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/tool/manga_event_tool.h"
#include "engine/tool/manga_event_transform.h"
#include "engine/view/manga_transform.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// The turn of the pointer's direction seen from the view point (cx, cy); reversed on a
// mirrored view, where a turn on screen is the opposite turn on the canvas.
double transformPointerTurn(const CMangaView& view, double cx, double cy, double x, double y, double px, double py)
{
    // Crossing the half turn gives a difference one full turn off, which rotates points to the
    // same place: from 170 to -170 degrees is -340, equal to +20.
    const double turn = std::atan2(y - cy, x - cx) - std::atan2(py - cy, px - cx);
    return view.transform.isMirrored() ? -turn : turn;
}

// Normal mode, the box scaled from the anchor: a corner keeps the box's aspect (both scales the
// pointer's distance from the opposite corner over the box's diagonal), an edge sets the scale
// of its axis from the opposite edge's middle; the centre follows.
void transformDragNormalHandle(CMangaTransform& t, int32_t handle, double px, double py)
{
    // The sides are divisors below and the handle indexes tables of eight, so both are checked
    // before use.
    if (t.w <= 0 || t.h <= 0 || handle < 0 || handle > 7)
        return;
    TPointList outline;
    t.getOutline(outline);
    if (outline.size() < 8)
        return;
    // Handles run around the box with corners at even numbers, so the one four further on lies
    // opposite: 1 faces 5, and 6 faces 2.
    const TPoint2 anchor = outline[size_t((handle + 4) % 8)];
    const double c = std::cos(t.angle);
    const double s = std::sin(t.angle);
    // Signs of the handle along the box's x and y axes, seen from the anchor.
    const int32_t signX[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
    const int32_t signY[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
    const double distance = std::hypot(px - anchor.x, py - anchor.y);
    double cx = anchor.x;
    double cy = anchor.y;
    if (handle % 2 == 0) {
        // A 300 x 400 box has a diagonal of 500, so a pointer 250 from the anchor gives 0.5 for
        // both scales. A distance is never negative, so the box does not flip when the pointer
        // passes the anchor.
        const double factor = distance / std::hypot(double(t.w), double(t.h));
        const double along = signX[handle] * t.w * factor;
        const double across = signY[handle] * t.h * factor;
        // Half of the scaled sides, turned by the angle, leads from the anchor to the new centre.
        cx += (along * c - across * s) / 2.0;
        cy += (along * s + across * c) / 2.0;
        t.scaleX = factor;
        t.scaleY = factor;
    } else if (handle == 1 || handle == 5) {
        t.scaleY = distance / t.h;
        // The box's y axis turned by the angle is (-s, c), hence the minus sign in x.
        cx += -signY[handle] * distance / 2.0 * s;
        cy += signY[handle] * distance / 2.0 * c;
    } else {
        t.scaleX = distance / t.w;
        cx += signX[handle] * distance / 2.0 * c;
        cy += signX[handle] * distance / 2.0 * s;
    }
    // The translation is counted from the centre of the unscaled box. Changing the scale without
    // this step would leave the centre in place and let the anchor drift.
    t.translateX = cx - (t.x + t.w * 0.5);
    t.translateY = cy - (t.y + t.h * 0.5);
}

// Normal mode with centre scaling: the pointer's distance from the centre along the box's axes
// over the half sides.
void transformDragCentreScaled(CMangaTransform& t, int32_t handle, double px, double py)
{
    if (t.w <= 0 || t.h <= 0 || handle < 0 || handle > 7)
        return;
    const double qx = px - (t.getOffsetX() + t.x + t.w * 0.5);
    const double qy = py - (t.getOffsetY() + t.y + t.h * 0.5);
    const double c = std::cos(t.angle);
    const double s = std::sin(t.angle);
    // With w = 200, a pointer 150 along the box's x axis gives u = 1.5. The translation is left
    // alone, as the centre is the fixed point.
    const double u = std::fabs(qx * c + qy * s) / (t.w / 2.0);
    const double v = std::fabs(qy * c - qx * s) / (t.h / 2.0);
    if (handle % 2 == 0) {
        // A corner takes the mean of both axes to scale evenly: u = 1.5 and v = 0.5 give 1.
        t.scaleX = (u + v) / 2.0;
        t.scaleY = t.scaleX;
    } else if (handle == 3 || handle == 7) {
        t.scaleX = u;
    } else {
        t.scaleY = v;
    }
}

void transformMovePoint(TPoint2& p, double dx, double dy)
{
    p.x += dx;
    p.y += dy;
}

constexpr int transformPressKeyCtrl = 17;

} // namespace

void transformToolPointer(CMangaEventTool& state, TPaintContext* target, double x, double y, double previousX,
                          double previousY, double dx, double dy)
{
    CMangaEvent* owner = state.owner;
    CMangaView* view = owner ? owner->getView() : nullptr;
    if (!view || !view->floatingTransform.isActive())
        return;
    CMangaTransform& t = view->floatingTransform;
    const TTransformHit& hit = owner->lastTransformHit();
    double cx = 0.0, cy = 0.0;
    // Translation, corners and mesh points are kept in canvas coordinates, so the view delta has
    // to be converted before it is added.
    owner->viewDeltaToCanvas(dx, dy, cx, cy);
    if (hit.dragMove) {
        if (t.mode == CMangaTransform::modeNormal) {
            t.translateX += cx;
            t.translateY += cy;
        } else if (t.mode == CMangaTransform::modeFree) {
            for (TPoint2& corner : t.corners)
                transformMovePoint(corner, cx, cy);
        } else {
            t.offsetMesh(cx, cy);
        }
    } else if (hit.dragRotate) {
        double centreX = 0.0, centreY = 0.0;
        if (t.mode == CMangaTransform::modeNormal) {
            centreX = t.getOffsetX() + t.x + t.w * 0.5;
            centreY = t.getOffsetY() + t.y + t.h * 0.5;
        } else if (t.mode == CMangaTransform::modeFree) {
            t.cornerCentroid(centreX, centreY);
        } else {
            t.meshCentroid(centreX, centreY);
        }
        double vx = 0.0, vy = 0.0;
        // The pointer positions are view pixels, so the centre must be converted too before
        // directions from it are compared.
        view->canvasToScreen(centreX, centreY, vx, vy);
        const double turn = transformPointerTurn(*view, vx, vy, x, y, previousX, previousY);
        if (turn == 0.0)
            return;
        // In free and mesh mode the points carry the shape, so they are turned along with the
        // stored angle; in normal mode the angle alone is enough.
        t.setAngle(t.angle + turn);
        if (t.mode == CMangaTransform::modeFree)
            t.rotateCorners(centreX, centreY, turn);
        else if (t.mode == CMangaTransform::modeMesh)
            t.rotateMesh(centreX, centreY, turn);
    } else if (hit.handle >= 0) {
        if (t.mode == CMangaTransform::modeNormal) {
            double px = 0.0, py = 0.0;
            view->screenToCanvas(x, y, px, py);
            if (t.isCentreScaling())
                transformDragCentreScaled(t, hit.handle, px, py);
            else
                transformDragNormalHandle(t, hit.handle, px, py);
        } else if (t.mode == CMangaTransform::modeFree) {
            if (hit.handle < 4) {
                transformMovePoint(t.corners[hit.handle], cx, cy);
            } else if (hit.handle < 8) {
                // An edge middle takes both its corners along: 5 moves corners 1 and 2, while 7
                // moves 3 and, through the modulo, 0.
                transformMovePoint(t.corners[hit.handle - 4], cx, cy);
                transformMovePoint(t.corners[(hit.handle - 3) % 4], cx, cy);
            }
        } else if (hit.handle < t.meshColumns * t.meshRows && size_t(hit.handle) < t.meshPoints.size()) {
            // Undoes the row by row numbering of the hit test: with 4 columns, handle 6 is column
            // 2 of row 1. A column link then moves points 2, 6, 10 and so on; it wins when both
            // links are set.
            const int32_t column = hit.handle % t.meshColumns;
            const int32_t row = hit.handle / t.meshColumns;
            for (int32_t i = 0; i < t.meshColumns * t.meshRows; ++i) {
                const bool moves = t.columnLink ? i % t.meshColumns == column
                    : t.rowLink                 ? i / t.meshColumns == row
                                                : i == hit.handle;
                if (moves)
                    transformMovePoint(t.meshPoints[size_t(i)], cx, cy);
            }
        }
    } else {
        // Leaves without a view update, since nothing has changed.
        return;
    }
    view->update(target);
}

void CMangaEventTransform::transformPress(TPaintContext* target)
{
    if (!state_.view || !state_.view->floatingTransform.isActive())
        return;
    CMangaTransform& transform = state_.view->floatingTransform;
    // The hit test clears the three drag flags, so at most one is set below, and a result of -1
    // sets none. Passing true also stores the handle positions in normal mode.
    const int32_t result = owner_.hitTestTransformHandles(int32_t(state_.eventTool.pressViewX),
                                                          int32_t(state_.eventTool.pressViewY), transformHit, true);
    if (result == 0) {
        transformHit.dragScale = 1;
        // Ctrl on a handle drags the corners one by one.
        if (isKeyDown(transformPressKeyCtrl) && transform.mode != CMangaTransform::modeFree) {
            transform.mode = CMangaTransform::modeFree;
            state_.view->update(target);
        }
        noteTransformStateChanged();
    } else if (result == 1) {
        transformHit.dragMove = 1;
    } else if (result == 2) {
        transformHit.dragRotate = 1;
    }
}

void CMangaEventTransform::noteTransformStateChanged()
{
    // The hook is optional, so it is tested before the call.
    if (transformStateHook)
        transformStateHook();
}

} // namespace tolv
