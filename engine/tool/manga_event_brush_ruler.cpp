/*
 * Holds a brush stroke to the document's active ruler. Incoming points pass through guidePoint,
 * which projects them in canvas coordinates and stores them back less the stroke offset. Parallel,
 * axis and 3D rulers first let the stroke run free; once it is long enough, redrawAlongRuler picks
 * the guide from the stroke's direction, moves the buffered points onto it and repaints them. The
 * choice is kept in the document's snap state and in the rulerDirection members, so later points
 * follow the same guide.
 */
#include "engine/tool/manga_event_brush.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/gesture/ruler_projection.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr double kRulerSettleDistance = 15.0; // view pixels
// Compared with a squared distance: this is 99999 squared, so a curve point 99999 or more canvas
// units away is never taken.
constexpr double kRulerCurveSearchBound = 9999800001.0;
constexpr int32_t kRulerCurveWindow = 9;

CMangaSnap* rulerSnapOf(const CMangaEvent* controller)
{
    CMangaDocument* document = controller ? controller->getDocument() : nullptr;
    return document ? document->snapState : nullptr;
}

// These modes offer several guides, so the stroke's own direction has to choose one before
// anything can be projected.
bool rulerSettlesDirection(int32_t mode)
{
    return mode == CMangaSnap::modeParallel || mode == CMangaSnap::modeVerticalHorizontal || mode == CMangaSnap::mode3D;
}

} // namespace

bool CMangaEventBrush::isRulerActive() const
{
    // A null controller gives a null snap, so the controller is dereferenced only after that test.
    const CMangaSnap* snap = rulerSnapOf(controller_);
    return snap && snap->getMode() != CMangaSnap::modeOff && controller_->getRedudState()
        && controller_->getRedudState()->shapeMode == 0;
}

void CMangaEventBrush::projectOnParallelRuler(double& x, double& y) const
{
    const CMangaSnap* snap = rulerSnapOf(controller_);
    if (!snap)
        return;
    double a = snap->angle;
    // The guide perpendicular to the ruler is a quarter turn back, wrapped to stay non-negative:
    // 0.5 becomes -1.07, then 5.21 radians.
    if (snap->across == 1) {
        a -= std::numbers::pi / 2.0;
        if (a < 0.0)
            a += 2.0 * std::numbers::pi;
    }
    projectAlongRulerAngle(controller_->toolState().pressCanvasX, controller_->toolState().pressCanvasY, a, x, y);
}

void CMangaEventBrush::projectOnAxisRuler(double& x, double& y) const
{
    const CMangaSnap* snap = rulerSnapOf(controller_);
    if (!snap)
        return;
    // Axis 0 is a horizontal guide through the press point, so y is held; otherwise x is held.
    if (snap->axis == 0)
        y = controller_->toolState().pressCanvasY;
    else
        x = controller_->toolState().pressCanvasX;
}

template <class Project>
void CMangaEventBrush::reprojectPoints(const CMangaLayer& layer, Project project)
{
    // Buffered points are stored without the stroke offset while projections work on the canvas,
    // so it is added before and removed after. Points are edited in place.
    StrokeSmoother& smoother = controller_->getRedudState()->strokeInput;
    const double ox = strokeOffsetX(layer);
    const double oy = strokeOffsetY(layer);
    for (int32_t i = 0; i < smoother.pointCount(); ++i) {
        TStrokePoint& p = smoother.pointAt(i);
        double x = p.x + ox;
        double y = p.y + oy;
        project(x, y);
        p.x = x - ox;
        p.y = y - oy;
    }
}

void CMangaEventBrush::guidePoint(TStrokePoint& point, const CMangaLayer& layer)
{
    CMangaSnap* snap = rulerSnapOf(controller_);
    CMangaView* view = controller_->getView();
    if (!snap || !isRulerActive())
        return;
    StrokeSmoother& smoother = controller_->getRedudState()->strokeInput;
    const double ox = strokeOffsetX(layer);
    const double oy = strokeOffsetY(layer);
    const int32_t mode = snap->getMode();
    if (rulerSettlesDirection(mode) && !rulerDirectionFixed && smoother.pointCount() > 2 && view) {
        const TStrokePoint first = smoother.pointClamped(0);
        double ax = 0.0;
        double ay = 0.0;
        double bx = 0.0;
        double by = 0.0;
        // Measured on screen, so the distance needed to settle is the same at any zoom.
        view->canvasToScreen(first.x + ox, first.y + oy, ax, ay);
        view->canvasToScreen(point.x + ox, point.y + oy, bx, by);
        if (std::hypot(bx - ax, by - ay) >= kRulerSettleDistance) {
            // The buffered points are moved and the guide chosen here first; the switch below then
            // projects the current point with that choice.
            redrawAlongRuler(nullptr);
            rulerDirectionFixed = 1;
        }
    }
    double x = point.x + ox;
    double y = point.y + oy;
    const double qx = controller_->toolState().pressCanvasX;
    const double qy = controller_->toolState().pressCanvasY;
    switch (mode) {
    case CMangaSnap::modeParallel:
        if (rulerDirectionFixed)
            projectOnParallelRuler(x, y);
        break;
    case CMangaSnap::modeVerticalHorizontal:
        if (rulerDirectionFixed)
            projectOnAxisRuler(x, y);
        break;
    case CMangaSnap::modeFourPoint:
        projectOntoRulerRay(snap->vanishingX, snap->vanishingY, qx, qy, x, y);
        break;
    case CMangaSnap::modeRadial:
        projectOntoRulerRay(snap->centerX, snap->centerY, qx, qy, x, y);
        break;
    case CMangaSnap::modeConcentric: {
        // Keeps the point's angle about the centre and replaces its distance by the radius. With
        // centre (100, 100) and radius 50, (100, 180) becomes (100, 150).
        const double a = std::atan2(y - snap->centerY, x - snap->centerX);
        x = snap->centerX + snap->radius * std::cos(a);
        y = snap->centerY + snap->radius * std::sin(a);
        smoother.curveMode = StrokeSmoother::curveArc;
        // The smoother's points lack the stroke offset, so the arc centre is given without it too.
        smoother.arcCenterX = snap->centerX - ox;
        smoother.arcCenterY = snap->centerY - oy;
        smoother.arcRadius = snap->radius;
        break;
    }
    case CMangaSnap::modeCurve: {
        const int32_t n = int32_t(snap->curveCache.size());
        const int32_t k = snap->lastNearestIndex;
        int32_t best = -1;
        double bestDistance = kRulerCurveSearchBound;
        for (int32_t i = 0; i < n && view; ++i) {
            // After the first hit only indices up to 8 away are searched, which keeps the stroke
            // from jumping to another part of the curve passing nearby. A closed curve wraps: with
            // n = 100 and k = 2, index 97 counts as 5 away.
            const bool near = k == -1 || std::abs(i - k) < kRulerCurveWindow
                || (snap->closed
                    && (std::abs(i - k - n) < kRulerCurveWindow || std::abs(i - k + n) < kRulerCurveWindow));
            if (!near)
                continue;
            double cx = 0.0;
            double cy = 0.0;
            view->screenToCanvas(snap->curveCache[size_t(i)].x, snap->curveCache[size_t(i)].y, cx, cy);
            const double d = (cx - x) * (cx - x) + (cy - y) * (cy - y);
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
                point.x = cx - ox;
                point.y = cy - oy;
            }
        }
        // If nothing was found this is -1: the point stays unchanged and the next one searches the
        // whole curve.
        snap->lastNearestIndex = best;
        return;
    }
    case CMangaSnap::mode3D:
        if (rulerDirectionFixed)
            projectOnPerspectiveRuler(x, y);
        break;
    default:
        return;
    }
    point.x = x - ox;
    point.y = y - oy;
}

void CMangaEventBrush::redrawAlongRuler(TPaintContext*)
{
    CMangaSnap* snap = rulerSnapOf(controller_);
    CMangaDocument* document = controller_ ? controller_->getDocument() : nullptr;
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!snap || !layer || !controller_->getRedudState())
        return;
    StrokeSmoother& smoother = controller_->getRedudState()->strokeInput;
    const int32_t count = smoother.pointCount();
    if (count == 0)
        return;
    // Taken before the points move, so it covers the unguided stroke that has to be removed.
    TRect rect = smoother.dirtyRect();
    rect.inflate(8, 8);
    const TStrokePoint first = smoother.pointClamped(0);
    const TStrokePoint last = smoother.pointClamped(count - 1);
    double dx = last.x - first.x;
    double dy = last.y - first.y;
    const double length = std::hypot(dx, dy);
    // A stroke ending where it began keeps direction (0, 0) instead of dividing by zero.
    if (length > 0.0) {
        dx /= length;
        dy /= length;
    }
    // Must be set before choosePerspectiveGuide, which scores its guides against this direction.
    rulerDirectionX = dx;
    rulerDirectionY = dy;
    const int32_t mode = snap->getMode();
    if (mode == CMangaSnap::modeVerticalHorizontal) {
        snap->axis = std::fabs(dx) > std::fabs(dy) ? 0 : 1;
        reprojectPoints(*layer, [this](double& x, double& y) { projectOnAxisRuler(x, y); });
    } else if (mode == CMangaSnap::modeParallel) {
        // The sum is the cosine between stroke and ruler; below 0.5 they are over 60 degrees apart
        // and the perpendicular guide is used. For angle 0, a stroke at 70 degrees gives 0.34, so
        // across is 1.
        snap->across = std::fabs(std::sin(snap->angle) * dy + std::cos(snap->angle) * dx) < 0.5 ? 1 : 0;
        reprojectPoints(*layer, [this](double& x, double& y) { projectOnParallelRuler(x, y); });
    } else if (mode == CMangaSnap::mode3D) {
        choosePerspectiveGuide(*snap, last.x + strokeOffsetX(*layer), last.y + strokeOffsetY(*layer));
        reprojectPoints(*layer, [this](double& x, double& y) { projectOnPerspectiveRuler(x, y); });
    } else {
        return;
    }
    TStrokeParam param = strokeParam();
    param.wholeStroke = 1;
    param.documentStroke = 0;
    document->clearStrokeBuffers();
    // The free stroke's pixels must be restored before drawing, or both strokes would show.
    if (!putBackFromUndoCopy(*document, *layer, rect))
        return;
    const TBrushInfo* brush = strokeBrush();
    if (brush && !brush->isBuildUpKind() && bindActiveLayer()) {
        TRect drawn;
        // The refresh must cover the restored area and also wherever the guided stroke landed.
        if (engine_.drawSegment(smoother, drawn, param, 0, count) && !drawn.isNull())
            rect.unite(drawn);
    }
    refreshLayerRect(*document, *layer, rect, ELayerRefresh::segment);
}

// Compares in screen coordinates, as the curve cache is stored, so the cursor is converted first.
// Only points under 100 pixels away count; otherwise it returns -1 and leaves distance untouched.
int32_t CMangaEventBrush::nearestCurveRulerPoint(double& distance) const
{
    const CMangaSnap* snap = rulerSnapOf(controller_);
    if (!snap || snap->getMode() != CMangaSnap::modeCurve || snap->editing || !controller_->getView())
        return -1;
    double limit = 100.0;
    double rx = 0.0;
    double ry = 0.0;
    controller_->getView()->canvasToScreen(snap->cursorX, snap->cursorY, rx, ry);
    int32_t index = -1;
    for (size_t i = 0; i < snap->curveCache.size(); ++i) {
        const double d = std::hypot(snap->curveCache[i].x - rx, snap->curveCache[i].y - ry);
        if (d < limit) {
            limit = d;
            index = int32_t(i);
        }
    }
    if (index >= 0)
        distance = limit;
    return index;
}

} // namespace tolv
