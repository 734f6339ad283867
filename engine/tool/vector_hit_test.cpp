/*
 * Finds what the pointer touches on the active vector layer, working from view pixels while the
 * objects hold document coordinates. A first pass lets the selected, visible objects offer their
 * handles and anchors, the nearest of which wins, and measures the pointer against the current
 * object's edges. Unless an anchor was taken, a second pass looks for the topmost body under the
 * pointer. The last step settles anchor against edge and derives the sizing handle, so the passes
 * have to run in this order on the same hit record.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/nearest_edge.h"
#include "engine/geometry/polygon.h"
#include "engine/geometry/polygon_points.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/vector/manga_vector_list.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// The eight handles of a box-shaped object: corners and edge middles of its turned rectangle.
TPointList vectorHitHandles(const CMangaVector& object)
{
    TPolygon frame;
    const TRect& r = object.rect;
    frame.setRectHandlesRotated(r.x + r.w * 0.5, r.y + r.h * 0.5, r.w, r.h, object.rotation);
    return frame.points;
}

bool vectorHitHasHandles(uint32_t kind)
{
    return kind == CMangaVector::kindRect || kind == CMangaVector::kindEllipse || kind == CMangaVector::kindFrameRect
        || kind == CMangaVector::kindScene3D;
}

bool vectorHitIsImage(uint32_t kind)
{
    return kind == CMangaVector::kindImage || kind == CMangaVector::kindText;
}

bool vectorHitHasPointList(uint32_t kind)
{
    return kind == CMangaVector::kindPolygon || kind == CMangaVector::kindFramePolygon
        || kind == CMangaVector::kindLine;
}

// A stroke keeps its path in strokePoints, which carry more than a position, so their x and y are
// copied out; the other kinds return their point list as it is. Indices match the object's own
// points either way.
TPointList vectorHitPathPoints(const CMangaVector& object)
{
    if (object.prop.kind != CMangaVector::kindStroke)
        return object.points;
    TPointList points;
    points.reserve(object.strokePoints.size());
    for (const TVectorStrokePoint& p : object.strokePoints)
        points.push_back(TPoint2{p.x, p.y});
    return points;
}

// The document point lies in the object's body.
bool vectorHitContains(const CMangaVector& object, double px, double py)
{
    const uint32_t kind = object.prop.kind;
    // floor, not a plain cast, picks the pixel: -0.5 belongs to pixel -1, while a cast would give
    // 0.
    if (vectorHitHasHandles(kind))
        return object.getBounds().contains(int32_t(std::floor(px)), int32_t(std::floor(py)));
    if (vectorHitIsImage(kind)) {
        // Handles 0 and 4 are opposite corners. Turning can swap which of them is left or upper,
        // hence min and max. The right and bottom sides are exclusive.
        const TPointList handles = vectorHitHandles(object);
        const double x0 = std::min(handles[0].x, handles[4].x);
        const double x1 = std::max(handles[0].x, handles[4].x);
        const double y0 = std::min(handles[0].y, handles[4].y);
        const double y1 = std::max(handles[0].y, handles[4].y);
        return px >= x0 && px < x1 && py >= y0 && py < y1;
    }
    if (kind == CMangaVector::kindPolygon || kind == CMangaVector::kindFramePolygon)
        return pointInConvexPolygon(object.points, px, py) == 1;
    // Lines and strokes have no body; they can be reached only through their points and edges.
    return false;
}

// The handle that sizes across an edge running (dx, dy) in view pixels: a flat edge moves up and
// down (1), an upright one sideways (3); an edge running down to the right moves along the
// rising diagonal (2), one running up to the right along the falling diagonal (0). Flat and
// upright take everything within 22.5 degrees.
int32_t vectorHitEdgeSizingHandle(double dx, double dy)
{
    // The tangent of 22.5 degrees compares slopes without computing an angle. For (10, 4), 4 <=
    // 4.14 gives 1; for (10, 5) neither test holds and the positive product gives 2. A zero-length
    // edge gives 1.
    constexpr double tan22_5 = 0.41421356237309503;
    if (std::fabs(dy) <= std::fabs(dx) * tan22_5)
        return 1;
    if (std::fabs(dx) <= std::fabs(dy) * tan22_5)
        return 3;
    return dx * dy > 0.0 ? 2 : 0;
}

} // namespace

// The anchor, handle, segment or selected object of the active vector layer under the view
// point (x, y) (see vector_hit_test.cpp): true for a point, a handle or a selected object.
bool CMangaEvent::hitTestVectorPoints(int32_t x, int32_t y, TVectorHit& hit) const
{
    hit.pointHit = hit.segmentHit = hit.objectHit = hit.midpointHit = 0;
    hit.layer = -1;
    hit.object = -1;
    hit.sizingHandle = -1;
    CMangaDocument* document = getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !layer->isVectorLayer())
        return false;
    const int32_t layerIndex = document->getActiveIndex();
    const CMangaVectorList& list = layer->vectors;
    double best = 99999999.0;
    int32_t segmentSizing = -1;
    // A nearer candidate replaces the best one; what it is decides the flags.
    const auto consider = [&](const TPoint2& p, int32_t object, int32_t point, bool asObject, bool midpoint) {
        // An equal distance does not replace the best, so on a tie the object visited first, the
        // one with the higher index, keeps the hit.
        double distance = 0.0;
        if (!isNearScreenPoint(x, y, p.x, p.y, distance) || distance >= best)
            return;
        best = distance;
        hit.pointHit = asObject ? 0 : 1;
        hit.objectHit = asObject ? 1 : 0;
        hit.midpointHit = midpoint ? 1 : 0;
        hit.setTarget(layerIndex, object, point);
    };
    for (int32_t o = list.count() - 1; o >= 0; --o) {
        const CMangaVector* object = list.at(o);
        if (!object || !list.isSelected(o) || !object->prop.visible)
            continue;
        const uint32_t kind = object->prop.kind;
        // Handles of images and text count as hits on the object, those of the other box kinds as
        // point hits. That difference decides below whether the body pass still runs.
        if (vectorHitHasHandles(kind) || vectorHitIsImage(kind)) {
            const TPointList handles = vectorHitHandles(*object);
            for (int32_t i = 0; i < 8; ++i)
                consider(handles[size_t(i)], o, i, vectorHitIsImage(kind), false);
            continue;
        }
        if (!vectorHitHasPointList(kind) && kind != CMangaVector::kindStroke)
            continue;
        const TPointList points = vectorHitPathPoints(*object);
        const int32_t n = int32_t(points.size());
        for (int32_t i = 0; i < n; ++i)
            consider(points[size_t(i)], o, i, false, false);
        // Edge middles are numbered after the corners: with four corners, the middle between
        // corners 3 and 0 is point 7.
        if (kind == CMangaVector::kindFramePolygon)
            for (int32_t k = 0; k < n; ++k)
                consider(midPoint(points[size_t(k)], points[size_t((k + 1) % n)]), o, n + k, false, true);
        // Only the current object offers its edges, and an edge needs two points.
        if (o != list.currentIndex() || n < 2)
            continue;
        // Distances are measured in view pixels, so the hit radius stays the same on screen at any
        // zoom. The foot point is converted back to document coordinates for the caller.
        TPointList onView(points.size());
        for (size_t i = 0; i < points.size(); ++i)
            impl->view->canvasToScreen(points[i].x, points[i].y, onView[i].x, onView[i].y);
        const bool closed = kind == CMangaVector::kindPolygon || kind == CMangaVector::kindFramePolygon;
        int32_t segment = -1;
        double footX = 0.0;
        double footY = 0.0;
        const double distance = nearestEdge(onView, closed, TPoint2{double(x), double(y)}, segment, footX, footY);
        if (segment >= 0 && distance < impl->hitRadius) {
            hit.segmentHit = 1;
            hit.segment = segment;
            impl->view->screenToCanvas(footX, footY, hit.segmentX, hit.segmentY);
            const TPoint2& from = onView[size_t(segment)];
            // The wrap serves the closing edge of a polygon, which runs from the last point to
            // point 0.
            const TPoint2& to = onView[size_t(segment + 1) % onView.size()];
            segmentSizing = vectorHitEdgeSizingHandle(to.x - from.x, to.y - from.y);
        }
    }
    // An anchor under the pointer wins over a body. Otherwise the topmost visible body containing
    // the pointer decides: an unselected one ends the search, so a selected object beneath it is
    // not taken through it. A body hit sets objectHit and leaves the target as the first pass left
    // it.
    if (!hit.pointHit) {
        double px = 0.0;
        double py = 0.0;
        impl->view->screenToCanvas(x, y, px, py);
        for (int32_t o = list.count() - 1; o >= 0; --o) {
            const CMangaVector* object = list.at(o);
            if (!object || !object->prop.visible || !vectorHitContains(*object, px, py))
                continue;
            if (!list.isSelected(o))
                break;
            hit.objectHit = 1;
            hit.sizingHandle = hit.segmentHit ? segmentSizing : -1;
            return true;
        }
    }
    // An anchor also wins over an edge. With several objects selected, it stands for the object
    // instead of a single point.
    if (hit.pointHit) {
        hit.segmentHit = 0;
        if (list.countSelected() > 1) {
            hit.pointHit = 0;
            hit.objectHit = 1;
        }
    }
    // An edge alone fills segmentHit and the sizing handle, yet the method still returns false;
    // callers interested in edges must read the record.
    if (hit.segmentHit) {
        hit.sizingHandle = segmentSizing;
    } else if ((hit.pointHit || hit.objectHit) && hit.point >= 0 && hit.point < 8) {
        // Point numbers below 8 also occur in polygons and strokes, where they are plain anchors,
        // so the kind is checked before the number is used as a handle.
        const CMangaVector* object = list.at(hit.object);
        if (object && (vectorHitHasHandles(object->prop.kind) || vectorHitIsImage(object->prop.kind)))
            hit.sizingHandle = hit.point;
    }
    return hit.pointHit || hit.objectHit;
}

} // namespace tolv
