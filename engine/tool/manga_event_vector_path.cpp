/*
 * Edits the current object of the active vector layer by press, drag and release. The press reads
 * the shared hit record, which an earlier hit test must have filled, stores the object for undo
 * and then either changes the path at once (insert, remove) or saves starting geometry in the drag
 * record. Drag steps combine that record with the pointer position and write into the live object.
 * Release resets the record, renders the layer again and repeats the hit test. All three look the
 * object up anew instead of keeping a pointer between events.
 */
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/path_drag.h"
#include "engine/history/manga_undo.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/tool/manga_event_vector_path.h"
#include "engine/vector/manga_vector.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr uint32_t vectorPathKeyShift = 16;
constexpr uint32_t vectorPathKeyCtrl = 17;
constexpr RefreshFlags vectorPathEditFlags = RefreshFlag::LAYER | RefreshFlag::CONTENT | RefreshFlag::NAVI;

bool vectorPathIsPointPath(const CMangaVector& object)
{
    const uint32_t kind = object.prop.kind;
    return kind == CMangaVector::kindPolygon || kind == CMangaVector::kindFramePolygon
        || kind == CMangaVector::kindStroke || kind == CMangaVector::kindLine;
}

// Number of vertices of a point path.
size_t vectorPathCount(const CMangaVector& object)
{
    // A stroke keeps its points, which carry a z beside x and y, in a list of its own, so an index
    // is valid only against the list of the object's kind.
    return object.prop.kind == CMangaVector::kindStroke ? object.strokePoints.size() : object.points.size();
}

// The vertex the path may lose: a stroke keeps at least two points, a line two, a polygon three.
bool vectorPathCanLoseVertex(const CMangaVector& object)
{
    const size_t n = vectorPathCount(object);
    // The count is taken before the removal: a stroke or line of 3 points may drop to 2, a polygon
    // of 4 to 3, and a polygon of 3 keeps all.
    switch (object.prop.kind) {
    case CMangaVector::kindStroke:
        return n >= 3;
    case CMangaVector::kindLine:
        return n > 2;
    default:
        return n > 3;
    }
}

// Whether the hit's point index names a handle of a box (0..7), a vertex of a path, or the
// middle of an edge of a frame polygon; indices read from a file may name nothing.
bool vectorPathNamesPoint(const CMangaVector& object, int32_t point)
{
    // Without this test a box would accept -1, since only the upper bound is checked below.
    if (point < 0)
        return false;
    if (!vectorPathIsPointPath(object))
        return point < 8;
    const size_t n = vectorPathCount(object);
    // A frame polygon numbers its edge middles after its vertices: with n = 4, 0 to 3 are vertices
    // and 4 to 7 the middles of the edges starting at vertices 0 to 3.
    const size_t limit = object.prop.kind == CMangaVector::kindFramePolygon ? 2 * n : n;
    return size_t(point) < limit;
}

} // namespace

CMangaVector* CMangaEventVectorPath::currentVectorObject(int32_t& layerIndex, int32_t& objectIndex) const
{
    // Both indices are written on every path, -1 standing for no document or no vector layer, so
    // callers may read them even when the result is null.
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    layerIndex = document ? document->getActiveIndex() : -1;
    objectIndex = layer && layer->isVectorLayer() ? layer->vectors.currentIndex() : -1;
    return layer && layer->isVectorLayer() ? layer->vectors.at(objectIndex) : nullptr;
}

RefreshFlags CMangaEventVectorPath::vectorPathPress(TPaintContext* target)
{
    if (!state_.tool || !state_.tool->isPathTool() || !state_.view || !state_.undo)
        return RefreshFlag::NONE;
    int32_t layerIndex = -1, objectIndex = -1;
    CMangaVector* object = currentVectorObject(layerIndex, objectIndex);
    if (!object)
        return RefreshFlag::NONE;
    TVectorHit& hit = vectorHit;
    TVectorDrag& drag = vectorDrag;
    const bool upright = !state_.view->transform.isRotatedOrMirrored();
    const bool addMode =
        state_.tool->isPathSubTool1() || (owner_.keyTable().isOnlyKeyHeld(vectorPathKeyShift) && upright);
    const bool segmentNamed = hit.segment >= 0 && size_t(hit.segment) < vectorPathCount(*object);
    if (addMode && hit.segmentHit && segmentNamed && vectorPathIsPointPath(*object)) {
        state_.undo->pushVectorObject(*object, layerIndex, objectIndex, "Anchor (Add)");
        // The new vertex follows the segment's start: a hit on segment 1 inserts at index 2. On
        // the closing edge of a 4-vertex polygon, segment 3, at is 4 and the vertex is appended,
        // which still puts it between the last and the first.
        const size_t at = size_t(hit.segment) + 1;
        if (object->prop.kind == CMangaVector::kindStroke) {
            TVectorStrokePointList& points = object->strokePoints;
            if (at <= points.size()) {
                // The inserted stroke point takes the mean z of its neighbours: 0.4 and 0.8 give
                // 0.6. After the last point there is no next neighbour, so the previous z is used
                // alone.
                const double before = points[at - 1].z;
                const double after = at < points.size() ? points[at].z : before;
                points.insert(points.begin() + std::ptrdiff_t(at),
                              {hit.segmentX, hit.segmentY, (before + after) / 2.0});
            }
        } else if (at <= object->points.size()) {
            object->points.insert(object->points.begin() + std::ptrdiff_t(at), {hit.segmentX, hit.segmentY});
        }
        drag.vectorChanged = 1;
        // The record describes the path before the insertion; clearing both flags keeps a further
        // press from using outdated indices until the next hit test.
        hit.pointHit = 0;
        hit.segmentHit = 0;
        state_.view->update(target);
        return RefreshFlag::NONE;
    }
    // The hit may stem from another object, so its point index is used only when it names the
    // current object and lies in range.
    if (!hit.pointHit || !upright || hit.object != objectIndex || !vectorPathNamesPoint(*object, hit.point))
        return RefreshFlag::NONE;
    const size_t n = vectorPathCount(*object);
    if (state_.tool->isPathSubTool0() && owner_.keysAllowTool()) {
        drag.anchorDrag = 1;
        drag.point = hit.point;
        const char* name = "Anchor (Move)";
        if (!vectorPathIsPointPath(*object)) {
            // Each drag step computes the box from these starting sides, so cutting it to whole
            // numbers does not add up over the steps.
            drag.left = object->rect.x;
            drag.top = object->rect.y;
            drag.right = double(object->rect.x) + object->rect.w;
            drag.bottom = double(object->rect.y) + object->rect.h;
            name = "Anchor (Rect)";
        } else if (object->prop.kind == CMangaVector::kindStroke) {
            drag.strokePoints = object->strokePoints;
        } else if (size_t(hit.point) < n) {
            drag.vertexX = int32_t(object->points[size_t(hit.point)].x);
            drag.vertexY = int32_t(object->points[size_t(hit.point)].y);
        } else if (size_t(hit.point) < 2 * n) {
            // Point 7 with n = 4 gives k = 3: the edge from vertex 3 to vertex (3 + 1) % 4 = 0, so
            // the closing edge is grabbed like the others. Both ends are saved since the drag
            // shifts them together.
            const size_t k = size_t(hit.point) - n;
            drag.vertexX = int32_t(object->points[k].x);
            drag.vertexY = int32_t(object->points[k].y);
            drag.secondX = int32_t(object->points[(k + 1) % n].x);
            drag.secondY = int32_t(object->points[(k + 1) % n].y);
        }
        // The object is still unchanged here, and the drag steps push nothing, so this one entry
        // covers the whole drag.
        state_.undo->pushVectorObject(*object, layerIndex, objectIndex, name);
        drag.vectorChanged = 1;
        return RefreshFlag::NONE;
    }
    const bool removal = state_.tool->isPathSubTool2() || owner_.keyTable().isOnlyKeyHeld(vectorPathKeyCtrl);
    if (removal && vectorPathIsPointPath(*object)) {
        if (size_t(hit.point) < n && vectorPathCanLoseVertex(*object)) {
            state_.undo->pushVectorObject(*object, layerIndex, objectIndex, "Remove Vertex");
            if (object->prop.kind == CMangaVector::kindStroke)
                object->strokePoints.erase(object->strokePoints.begin() + hit.point);
            else
                object->points.erase(object->points.begin() + hit.point);
            drag.vectorChanged = 1;
            state_.view->update(target);
        }
        return RefreshFlag::NONE;
    }
    const bool bendable = object->prop.kind == CMangaVector::kindStroke || object->prop.kind == CMangaVector::kindLine;
    if (state_.tool->isPathSubTool3() && bendable && size_t(hit.point) < n) {
        drag.strokeTransform = 1;
        drag.point = hit.point;
        // Each bending step starts from these copies and writes into the live lists, so the copies
        // must stay as they were at the press.
        drag.points = object->points;
        drag.strokePoints = object->strokePoints;
        state_.undo->pushVectorObject(*object, layerIndex, objectIndex,
                                      object->prop.kind == CMangaVector::kindStroke ? "Transform (Stroke)"
                                                                                    : "Transform (Line)");
        drag.vectorChanged = 1;
    }
    return RefreshFlag::NONE;
}

void CMangaEventVectorPath::vectorPathDrag(TPaintContext* target)
{
    TVectorDrag& drag = vectorDrag;
    if (!drag.active() || !state_.view || state_.view->transform.isRotatedOrMirrored())
        return;
    int32_t layerIndex = -1, objectIndex = -1;
    CMangaVector* object = currentVectorObject(layerIndex, objectIndex);
    if (!object)
        return;
    const CMangaDocument* document = owner_.getDocument();
    const bool snapping = document->snapState && document->snapState->getGridSnap() == 1;
    const double tx = snapping ? state_.eventTool.moveSnappedX : state_.eventTool.moveCanvasX;
    const double ty = snapping ? state_.eventTool.moveSnappedY : state_.eventTool.moveCanvasY;
    const size_t k = size_t(drag.point);
    if (drag.anchorDrag) {
        if (!owner_.keysAllowTool())
            return;
        const bool shift = isKeyDown(int(vectorPathKeyShift));
        // Whole-unit offset from the press, cut toward zero: a pointer moved from 50.0 to 57.8
        // gives 7. With Shift only the larger part stays: (7, -3) becomes (7, 0), and equal parts
        // keep dx.
        double dx = std::trunc(state_.eventTool.moveSnappedX - state_.eventTool.pressSnappedX);
        double dy = std::trunc(state_.eventTool.moveSnappedY - state_.eventTool.pressSnappedY);
        if (shift && std::fabs(dx) < std::fabs(dy))
            dx = 0.0;
        else if (shift)
            dy = 0.0;
        if (!vectorPathIsPointPath(*object)) {
            double x = 0, y = 0, w = 0, h = 0;
            dragBoxHandle(drag.left, drag.top, drag.right, drag.bottom, drag.point, state_.eventTool.moveSnappedX,
                          state_.eventTool.moveSnappedY, x, y, w, h);
            object->rect = TRect(int32_t(x), int32_t(y), int32_t(w), int32_t(h));
        } else if (object->prop.kind == CMangaVector::kindStroke) {
            if (k < object->strokePoints.size()) {
                object->strokePoints[k].x = tx;
                object->strokePoints[k].y = ty;
            }
        } else {
            TPointList& points = object->points;
            const size_t n = points.size();
            if (k < n) {
                points[k] = shift ? TPoint2{drag.vertexX + dx, drag.vertexY + dy}
                                  : TPoint2{state_.eventTool.moveSnappedX, state_.eventTool.moveSnappedY};
            } else if (k < 2 * n) {
                // Both ends move by the same offset from their saved places, so the edge keeps its
                // length and direction: ends at x 100 and 180 with dx 7 go to 107 and 187.
                points[k - n] = {drag.vertexX + dx, drag.vertexY + dy};
                points[(k - n + 1) % n] = {drag.secondX + dx, drag.secondY + dy};
            }
        }
    } else {
        if (!owner_.keyTable().isNoKeyHeld())
            return;
        if (object->prop.kind == CMangaVector::kindStroke)
            dragPathPoint(drag.strokePoints, k, tx, ty, object->strokePoints);
        else
            dragPathPoint(drag.points, k, tx, ty, object->points);
    }
    owner_.getDocument()->setModified();
    state_.view->update(target);
}

RefreshFlags CMangaEventVectorPath::vectorPathRelease(TPaintContext* target, double x, double y)
{
    TVectorDrag& drag = vectorDrag;
    // Read before the reset below, which runs on every release, so the next press starts from an
    // empty record even when nothing was edited.
    const bool edited = drag.active();
    drag = TVectorDrag();
    if (!edited)
        return RefreshFlag::NONE;
    CMangaDocument* document = owner_.getDocument();
    int32_t layerIndex = -1, objectIndex = -1;
    if (CMangaVector* object = currentVectorObject(layerIndex, objectIndex))
        owner_.refreshVectorLayer(*document->getLayer(layerIndex), object);
    if (state_.view)
        state_.view->update(target);
    // The edit may have moved points, so the hit record is filled again from the changed path at
    // the release position.
    owner_.hitTestVectorPoints(int32_t(x), int32_t(y), vectorHit);
    return vectorPathEditFlags;
}

} // namespace tolv
