#include <cmath>
#include <cstdlib>

#include "engine/base/edit_busy.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/polygon.h"
#include "engine/geometry/polygon_points.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/vector/manga_vector.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

bool pickIsBoxKind(uint32_t kind)
{
    return kind == CMangaVector::kindRect || kind == CMangaVector::kindEllipse || kind == CMangaVector::kindFrameRect
        || kind == CMangaVector::kindScene3D;
}

bool pickIsPictureKind(uint32_t kind)
{
    return kind == CMangaVector::kindImage || kind == CMangaVector::kindText;
}

// The object's outline points, then the middle of each pair of neighbours (the last with the
// first): a box's four turned corners, a path's own points.
TPointList pickHandlePoints(const CMangaVector& object)
{
    TPointList outline;
    const uint32_t kind = object.prop.kind;
    if (pickIsBoxKind(kind) || pickIsPictureKind(kind)) {
        TPolygon frame;
        const TRect& r = object.rect;
        frame.setRectHandlesRotated(r.x + r.w * 0.5, r.y + r.h * 0.5, r.w, r.h, object.rotation);
        for (size_t k = 0; k < frame.points.size(); k += 2)
            outline.push_back(frame.points[k]);
    } else if (kind == CMangaVector::kindStroke) {
        for (const TVectorStrokePoint& p : object.strokePoints)
            outline.push_back(TPoint2{p.x, p.y});
    } else {
        outline = object.points;
    }
    const size_t n = outline.size();
    for (size_t k = 0; k < n && n > 1; ++k) {
        const TPoint2& a = outline[k];
        const TPoint2& b = outline[(k + 1) % n];
        outline.push_back(TPoint2{(a.x + b.x) * 0.5, (a.y + b.y) * 0.5});
    }
    return outline;
}

// Whether a click at the canvas point picks the object by its kind's rule.
bool pickClickHits(const CMangaVector& object, double x, double y)
{
    const uint32_t kind = object.prop.kind;
    const TRect& r = object.rect;
    if (pickIsBoxKind(kind))
        return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
    if (pickIsPictureKind(kind)) {
        // The displayed rectangle from its top-left to its bottom-right handle.
        TPolygon frame;
        frame.setRectHandlesRotated(r.x + r.w * 0.5, r.y + r.h * 0.5, r.w, r.h, object.rotation);
        const TPoint2& a = frame.points[0];
        const TPoint2& b = frame.points[4];
        return x >= std::min(a.x, b.x) && x < std::max(a.x, b.x) && y >= std::min(a.y, b.y) && y < std::max(a.y, b.y);
    }
    if (kind == CMangaVector::kindPolygon || kind == CMangaVector::kindFramePolygon)
        return pointInConvexPolygon(object.points, x, y) == 1;
    return false;
}

// The flagged object becomes the current object and the current flag, the flags kept.
void pickMakeCurrent(CMangaVectorList& objects, int32_t index)
{
    objects.objects.setCurrent(index);
    objects.flags.setCurrent(index);
}

} // namespace

// The object tool's pick on the active vector layer:
// the drag rectangle in view pixels (corner and signed size, zoom and pan only) flags every
// object with an outline point or edge middle inside it (mode 0 replaces, 1 adds, 2
// toggles); with nothing flagged, or adding, the topmost object under the rectangle's corner
// is flagged; with still nothing, the object whose point lies nearest the rectangle's centre.
// Nothing is recorded; nothing happens while busy.
void CMangaEventSelection::selectVectorObjects(int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (isEditBusy() || !layer || !state_.view || !layer->isVectorLayer() || layer->vectors.count() == 0)
        return;
    CMangaVectorList& objects = layer->vectors;
    const int32_t left = w < 0 ? x + w : x;
    const int32_t top = h < 0 ? y + h : y;
    const int32_t width = std::abs(w);
    const int32_t height = std::abs(h);
    const int32_t centreX = left + width / 2;
    const int32_t centreY = top + height / 2;
    if (mode == 0) {
        if (!layer->hasVisibleObject())
            return;
        objects.clearSelection();
    }
    const CMangaViewTransform& transform = state_.view->transform;
    int32_t nearest = -1;
    double nearestDistance = 999999.0;
    for (int32_t k = objects.count() - 1; k >= 0; --k) {
        const CMangaVector* object = objects.at(k);
        if (!object)
            continue;
        for (const TPoint2& p : pickHandlePoints(*object)) {
            double px = 0.0;
            double py = 0.0;
            transform.canvasToScreenPlain(p.x, p.y, px, py);
            const double distance = std::hypot(px - centreX, py - centreY);
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = k;
            }
            if (px >= left && px < left + width && py >= top && py < top + height) {
                const bool set = mode == 2 ? !objects.isSelected(k) : true;
                objects.setSelected(k, set);
                if (set)
                    pickMakeCurrent(objects, k);
                objects.ensureSelection();
                break;
            }
        }
    }
    if (objects.countSelected() > 0 && mode != 1)
        return;
    double cx = 0.0;
    double cy = 0.0;
    transform.screenToCanvasPlain(left, top, cx, cy);
    for (int32_t k = objects.count() - 1; k >= 0; --k) {
        const CMangaVector* object = objects.at(k);
        if (object && pickClickHits(*object, cx, cy)) {
            objects.setSelected(k, true);
            pickMakeCurrent(objects, k);
            objects.ensureSelection();
            break;
        }
    }
    if (objects.countSelected() == 0 && nearest >= 0)
        objects.setCurrentAndSelectOnly(nearest);
}

} // namespace tolv
