/*
 * Lets the pointer move, rotate, scale, flip, close and reshape the curve ruler. A press sets one
 * or more drag flags in the document's snap state, the drag reads them to change the control
 * points, and the release clears them. Rotation and scaling are worked out from curveBackup, the
 * copy taken at the press, so the press has to come first. Finishing an edit either accepts the
 * new points or restores that backup.
 */
#include <cmath>
#include <cstddef>

#include "engine/base/elapsed_clock.h"
#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/manga_snap.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_curve_ruler.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr int curveRulerKeyCtrl = 17;
constexpr int curveRulerKeySpace = 32;

// Right and bottom edges are excluded and an empty rectangle holds nothing, the same test the
// cursor code uses, so the cursor and the press agree at the edges.
bool curveRulerRectHolds(const TRect& r, double x, double y)
{
    return r.w > 0 && r.h > 0 && x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

// The centre for rotating and scaling: (0,0), (4,0) and (2,6) give (2,2). An empty list gives
// (0,0) instead of dividing by zero.
TPoint2 curveRulerMean(const TPointList& points)
{
    TPoint2 c{0.0, 0.0};
    for (const TPoint2& p : points) {
        c.x += p.x;
        c.y += p.y;
    }
    if (!points.empty()) {
        c.x /= double(points.size());
        c.y /= double(points.size());
    }
    return c;
}

} // namespace

// Null unless the ruler is in curve mode and not being edited, so press and drag do nothing in any
// other state.
CMangaSnap* CMangaEventCurveRuler::curveRuler() const
{
    CMangaDocument* document = owner_.getDocument();
    CMangaSnap* snap = document ? document->snapState : nullptr;
    return snap && !snap->editing && snap->mode == CMangaSnap::modeCurve ? snap : nullptr;
}

// Returns true when the press landed on the control box or a scale handle. A press on a curve
// point only sets pointDrag and returns false unless it also hits one of those.
bool CMangaEventCurveRuler::curveRulerPress(TPaintContext* target, RefreshFlags& flags)
{
    CMangaSnap* snap = curveRuler();
    if (!snap || isKeyDown(curveRulerKeySpace))
        return false;
    if (isKeyDown(curveRulerKeyCtrl) && snap->curveForm != CMangaSnap::formEllipse) {
        const int32_t index = owner_.curvePointNearPointer();
        if (index >= 0) {
            snap->pointDrag = 1;
            snap->draggedIndex = index;
        }
    }
    double distance = 0.0;
    // Recorded before the box tests, so it is set even when the method then returns false.
    snap->nearCurve = state_.brush.nearestCurveRulerPoint(distance) >= 0 ? 1 : 0;
    const double x = state_.eventTool.pressViewX;
    const double y = state_.eventTool.pressViewY;
    const bool onScale[3] = {curveRulerRectHolds(snap->rightHandleRect, x, y),
                             curveRulerRectHolds(snap->bottomHandleRect, x, y),
                             curveRulerRectHolds(snap->cornerHandleRect, x, y)};
    if (curveRulerRectHolds(snap->titleRect, x, y)) {
        if (curveRulerRectHolds(snap->closeRect, x, y)) {
            snap->forgetCurveRuler();
            snap->controlPoints.clear();
            snap->mode = CMangaSnap::modeOff;
            flags |= RefreshFlag::SNAP;
        } else if (curveRulerRectHolds(snap->flipRect, x, y)) {
            snap->flipCurveVertical();
            snap->storeRuler();
            flags |= RefreshFlag::CHILD;
        } else if (curveRulerRectHolds(snap->mirrorRect, x, y)) {
            snap->flipCurveHorizontal();
            snap->storeRuler();
            flags |= RefreshFlag::CHILD;
        } else if (curveRulerRectHolds(snap->rotateRect, x, y)) {
            snap->rotateScale = 1;
            // Rotation adds up small steps, so it has to start from zero and from a fresh copy of
            // the points.
            snap->accumulatedAngle = 0.0;
            snap->curveBackup = snap->controlPoints;
        } else if (x >= snap->mirrorRect.x + snap->mirrorRect.w) {
            snap->moveAll = 1;
        }
    } else if (onScale[0] || onScale[1] || onScale[2]) {
        for (int32_t i = 0; i < 3; ++i)
            snap->scaleDrag[i] = onScale[i] ? 1 : 0;
        snap->curveBackup = snap->controlPoints;
    } else {
        return false;
    }
    if (state_.view)
        state_.view->update(target);
    return true;
}

bool CMangaEventCurveRuler::curveRulerDrag(TPaintContext* target, double dx, double dy, double previousX,
                                           double previousY)
{
    CMangaSnap* snap = curveRuler();
    if (!snap || !state_.view)
        return false;
    const bool scaling = snap->scaleDrag[0] || snap->scaleDrag[1] || snap->scaleDrag[2];
    // Without a drag flag from the press, the movement is not the ruler's.
    if (!snap->moveAll && !snap->pointDrag && !snap->rotateScale && !scaling)
        return false;
    TPointList& points = snap->controlPoints;
    double cx = 0.0, cy = 0.0;
    owner_.viewDeltaToCanvas(dx, dy, cx, cy);
    // The flags are tested in a fixed order, so if a press set both moveAll and pointDrag, the
    // whole ruler moves.
    if (snap->moveAll) {
        for (TPoint2& p : points) {
            p.x += cx;
            p.y += cy;
        }
        snap->storeRuler();
    } else if (snap->pointDrag) {
        // The index is checked against the current list because it is -1 when no point is held.
        if (snap->draggedIndex >= 0 && size_t(snap->draggedIndex) < points.size()) {
            points[size_t(snap->draggedIndex)].x += cx;
            points[size_t(snap->draggedIndex)].y += cy;
        }
    } else {
        // Taken from the backup, so the centre stays put while the points change.
        const TPoint2 centre = curveRulerMean(snap->curveBackup);
        const double pressDistance =
            std::hypot(centre.x - state_.eventTool.pressCanvasX, centre.y - state_.eventTool.pressCanvasY);
        // Ratio of the pointer's distance from the centre now to that at the press: 50 then and 75
        // now give 1.5. A press exactly on the centre keeps the size.
        double scale = pressDistance > 0.0
            ? std::hypot(centre.x - state_.eventTool.moveCanvasX, centre.y - state_.eventTool.moveCanvasY)
                / pressDistance
            : 1.0;
        // Restarts from the backup on each move because scale and angle are totals since the
        // press; applying them to points already changed would compound them.
        points = snap->curveBackup;
        if (snap->rotateScale) {
            double vx = 0.0, vy = 0.0;
            state_.view->canvasToScreen(centre.x, centre.y, vx, vy);
            // Adds the turn between the previous and current pointer positions, seen from the
            // centre in view pixels. A step across the half turn, from 179 to -179 degrees, adds
            // -358, which sine and cosine treat like +2.
            snap->accumulatedAngle += std::atan2(state_.eventTool.lastViewY - vy, state_.eventTool.lastViewX - vx)
                - std::atan2(previousY - vy, previousX - vx);
            // Ctrl turns the ruler without resizing it.
            if (isKeyDown(curveRulerKeyCtrl))
                scale = 1.0;
            const double c = std::cos(snap->accumulatedAngle);
            const double s = std::sin(snap->accumulatedAngle);
            for (TPoint2& p : points) {
                const double px = p.x - centre.x;
                const double py = p.y - centre.y;
                // With a quarter turn and scale 2, a point 10 to the right of the centre ends 20
                // along positive y.
                p.x = centre.x + (px * c - py * s) * scale;
                p.y = centre.y + (px * s + py * c) * scale;
            }
        } else {
            // The right handle stretches x, the bottom one y and the corner both.
            const bool alongX = snap->scaleDrag[0] || snap->scaleDrag[2];
            const bool alongY = snap->scaleDrag[1] || snap->scaleDrag[2];
            for (TPoint2& p : points) {
                if (alongX)
                    p.x = centre.x + (p.x - centre.x) * scale;
                if (alongY)
                    p.y = centre.y + (p.y - centre.y) * scale;
            }
            snap->storeRuler();
        }
    }
    state_.view->update(target);
    return true;
}

// Takes the snap state straight from the document, not through curveRuler, so drag flags are
// cleared even if the mode has changed since the press.
bool CMangaEventCurveRuler::curveRulerRelease(TPaintContext* target)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaSnap* snap = document ? document->snapState : nullptr;
    if (!snap)
        return false;
    // Read before the flag is cleared below, as it is the return value: true for a point drag,
    // false after moving, rotating or scaling.
    const bool pointDragged = snap->pointDrag != 0;
    const bool settled =
        snap->moveAll || snap->rotateScale || snap->scaleDrag[0] || snap->scaleDrag[1] || snap->scaleDrag[2];
    if (settled) {
        snap->moveAll = 0;
        snap->rotateScale = 0;
        snap->accumulatedAngle = 0.0;
        snap->scaleDrag[0] = snap->scaleDrag[1] = snap->scaleDrag[2] = 0;
        // The result becomes the new starting copy.
        snap->curveBackup = snap->controlPoints;
        if (state_.view)
            state_.view->update(target);
        snap->storeRuler();
    }
    snap->pointDrag = 0;
    snap->draggedIndex = -1;
    state_.rulerGesture.dropEllipseDrag();
    return pointDragged;
}

RefreshFlags CMangaEventCurveRuler::finishCurveRulerEditing(TPaintContext* target)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaSnap* snap = document ? document->snapState : nullptr;
    // Editing ends only once no key is held, so a call with a key still down changes nothing and
    // returns NONE.
    if (!snap || !snap->editing || snap->mode != CMangaSnap::modeCurve || !owner_.keyTable().isNoKeyHeld()
        || isKeyDown(curveRulerKeyCtrl))
        return RefreshFlag::NONE;
    snap->editing = 0;
    snap->moveAll = 0;
    // Too few points for a curve: the last good one comes back.
    if (snap->controlPoints.size() < 3) {
        snap->controlPoints = snap->curveBackup;
    } else {
        // Three or more points are accepted and become the copy to fall back on. Two points would
        // have been replaced by the earlier copy.
        snap->curveBackup = snap->controlPoints;
        snap->lastChangeTime = elapsedMsec();
        snap->closed = 0;
        snap->closedBackup = 0;
        snap->storeRuler();
    }
    if (state_.view)
        state_.view->update(target);
    return RefreshFlag::SNAP;
}

} // namespace tolv
