#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/document/shown_scenes.h"
#include "engine/gesture/ruler_projection.h"
#include "engine/paint/manga_snap.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_brush.h"
#include "engine/vector/manga_vector.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// Box centres farther than this from the view's centre are never chosen.
constexpr double kPerspectiveNearestBound = 999999.99;

} // namespace

const CMangaVector* CMangaEventBrush::perspectiveGuideObject(const CMangaSnap& snap) const
{
    const CMangaDocument* document = controller_ ? controller_->getDocument() : nullptr;
    if (!document || snap.perspectiveChosen != 0)
        return nullptr;
    const CMangaLayer* layer = document->getLayer(snap.perspectiveLayer);
    if (!layer || !layer->isVectorLayer())
        return nullptr;
    const CMangaVector* object = layer->vectors.at(snap.perspectiveObject);
    return object && object->prop.kind == CMangaVector::kindScene3D ? object : nullptr;
}

void CMangaEventBrush::projectOnPerspectiveRuler(double& x, double& y) const
{
    const CMangaDocument* document = controller_ ? controller_->getDocument() : nullptr;
    const CMangaSnap* snap = document ? document->snapState : nullptr;
    const CMangaVector* object = snap ? perspectiveGuideObject(*snap) : nullptr;
    if (!object)
        return;
    const CMangaCamera3D& camera = object->camera3D;
    const double qx = controller_->toolState().pressCanvasX;
    const double qy = controller_->toolState().pressCanvasY;
    const int32_t vanishing = snap->perspectiveVanishing;
    const int32_t direction = snap->perspectiveDirection;
    double px = x;
    double py = y;
    if (vanishing >= 0 && size_t(vanishing) < camera.vanishingPoints.size()) {
        const TVector2& v = camera.vanishingPoints[size_t(vanishing)];
        projectOntoRulerRay(v.x, v.y, qx, qy, px, py);
    } else if (direction >= 0 && size_t(direction) < camera.parallelAngles.size()) {
        projectAlongRulerAngle(qx, qy, camera.parallelAngles[size_t(direction)], px, py);
    }
    // A scene read from a file can put a guide at infinity or nowhere (a degenerate camera): the
    // point then stays rather than reach the brush as a position that is no number.
    if (std::isfinite(px) && std::isfinite(py)) {
        x = px;
        y = py;
    }
}

void CMangaEventBrush::choosePerspectiveGuide(CMangaSnap& snap, double lastX, double lastY)
{
    snap.perspectiveChosen = -1;
    snap.perspectiveLayer = -1;
    snap.perspectiveObject = -1;
    snap.perspectiveGuide = -1;
    snap.perspectiveVanishing = -1;
    snap.perspectiveDirection = -1;
    CMangaDocument* document = controller_ ? controller_->getDocument() : nullptr;
    CMangaView* view = controller_ ? controller_->getView() : nullptr;
    if (!document || !view)
        return;
    double cx = 0.0;
    double cy = 0.0;
    view->getCenterOnCanvas(cx, cy);
    int32_t insideLayer = -1;
    int32_t insideObject = -1;
    int32_t nearLayer = -1;
    int32_t nearObject = -1;
    double nearest = kPerspectiveNearestBound;
    forEachShownScene(*document, [&](int32_t i, int32_t j, const CMangaVector& object) {
        const TRect& box = object.rect;
        if (rulerBoxHolds(box, cx, cy)) {
            insideLayer = i;
            insideObject = j;
        }
        const double d = std::hypot(box.x + box.w / 2.0 - cx, box.y + box.h / 2.0 - cy);
        if (d < nearest) {
            nearest = d;
            nearLayer = i;
            nearObject = j;
        }
    });
    const bool inside = insideLayer >= 0;
    if (!inside && nearLayer < 0)
        return;
    snap.perspectiveChosen = 0;
    snap.perspectiveLayer = inside ? insideLayer : nearLayer;
    snap.perspectiveObject = inside ? insideObject : nearObject;
    const CMangaCamera3D& camera = perspectiveGuideObject(snap)->camera3D;
    // The guide that runs most nearly along the stroke: a vanishing point by the line from it to
    // the stroke's end, a fixed direction by its own angle. A tie keeps the earlier guide, so a
    // direction must do strictly better than a vanishing point.
    double best = -1.0;
    for (size_t k = 0; k < camera.vanishingPoints.size(); ++k) {
        double ux = lastX - camera.vanishingPoints[k].x;
        double uy = lastY - camera.vanishingPoints[k].y;
        const double length = std::hypot(ux, uy);
        if (length > 0.0) {
            ux /= length;
            uy /= length;
        }
        const double score = std::fabs(ux * rulerDirectionX + uy * rulerDirectionY);
        if (score > best) {
            best = score;
            snap.perspectiveVanishing = int32_t(k);
        }
    }
    for (size_t k = 0; k < camera.parallelAngles.size(); ++k) {
        const double a = camera.parallelAngles[k];
        const double score = std::fabs(std::cos(a) * rulerDirectionX + std::sin(a) * rulerDirectionY);
        if (score > best) {
            best = score;
            snap.perspectiveDirection = int32_t(k);
            snap.perspectiveVanishing = -1;
        }
    }
}

} // namespace tolv
