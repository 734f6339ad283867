/*
 * Finds which part of the floating transform lies under the pointer and answers with a code: 0 for
 * a handle, 1 for inside, 2 for outside, -1 when undecided or without a view.
 * hitTestTransformHandles clears the drag flags of the hit record, then picks the test by the
 * transform's mode: rectangle, four corners or mesh. Handles come before the area tests, which map
 * the pointer to canvas coordinates. In mesh mode with Ctrl held, the corner test runs first and
 * its code is passed on to the mesh test.
 */
#include <cmath>
#include <cstddef>

#include "engine/base/key_state.h"
#include "engine/geometry/polygon.h"
#include "engine/geometry/polygon_points.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_transform.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr int transformHitKeyCtrl = 0x11;

// Normal mode: the eight handles of the turned, scaled rectangle, the last near one winning
// (so overlapping handles of a tiny rectangle give the highest index); without one, inside
// when the pointer lies within the rectangle in its own turned frame.
int32_t transformHitNormal(const CMangaEvent& event, const CMangaTransform& t, int32_t x, int32_t y, TTransformHit& hit,
                           bool storeHandles)
{
    double ox = 0.0;
    double oy = 0.0;
    t.getTranslation(ox, oy);
    const double halfW = t.w * 0.5 * t.scaleX;
    const double halfH = t.h * 0.5 * t.scaleY;
    const double cx = ox + t.x + t.w * 0.5;
    const double cy = oy + t.y + t.h * 0.5;
    TPolygon frame;
    frame.setRectHandlesRotated(cx, cy, 2.0 * halfW, 2.0 * halfH, t.angle);
    hit.handle = -1;
    for (int32_t i = 0; i < 8; ++i) {
        double distance = 0.0;
        if (event.isNearScreenPoint(x, y, frame.points[size_t(i)].x, frame.points[size_t(i)].y, distance)) {
            hit.handle = i;
            hit.x = x;
            hit.y = y;
        }
    }
    // Stored whether or not the pointer is near a handle.
    if (storeHandles)
        hit.handles = frame.points;
    if (hit.handle >= 0)
        return 0;
    // A rectangle scaled to nothing has no inside, and the divisions below need half sides other
    // than zero.
    if (halfW == 0.0 || halfH == 0.0)
        return 2;
    double px = 0.0;
    double py = 0.0;
    event.getView()->screenToCanvas(x, y, px, py);
    // Turning the offset from the centre back by the angle puts it on the rectangle's own axes,
    // and dividing by the half sides places the border at 1. With w = 100, scaleX = 2 and no turn,
    // a pointer 50 right of the centre gives u = 0.5; one 120 away gives 1.2 and counts as
    // outside.
    const double c = std::cos(t.angle);
    const double s = std::sin(t.angle);
    const double u = ((px - cx) * c + (py - cy) * s) / halfW;
    const double v = ((py - cy) * c - (px - cx) * s) / halfH;
    return std::fabs(u) <= 1.0 && std::fabs(v) <= 1.0 ? 1 : 2;
}

// Four-corner handles: corners 0..3, then the middles of the edges 0-1, 1-2, 2-3, 3-0 as 4..7.
int32_t transformHitCorners(const CMangaEvent& event, const CMangaTransform& t, int32_t x, int32_t y,
                            TTransformHit& hit)
{
    int32_t code = -1;
    hit.handle = -1;
    TPointList corners;
    for (int32_t i = 0; i < 4; ++i)
        corners.push_back(t.getCorner(i));
    for (int32_t i = 0; i < 8; ++i) {
        // For i = 7 the second index is (7 - 3) % 4 = 0, which closes the ring from corner 3 to
        // corner 0. The loop runs on after a match, so a near edge middle wins over a near corner.
        const TPoint2 p = i < 4 ? corners[size_t(i)] : midPoint(corners[size_t(i - 4)], corners[size_t((i - 3) % 4)]);
        double distance = 0.0;
        if (event.isNearScreenPoint(x, y, p.x, p.y, distance)) {
            hit.handle = i;
            code = 0;
        }
    }
    if (code != -1)
        return code;
    double px = 0.0;
    double py = 0.0;
    event.getView()->screenToCanvas(x, y, px, py);
    const int32_t inside = pointInConvexPolygon(corners, px, py);
    // An answer other than 1 or -1 leaves the code open at -1, so in mesh mode the cells can still
    // decide.
    return inside == 1 ? 1 : inside == -1 ? 2 : -1;
}

// Mesh points (the last near one winning) and, when the code is still open, the mesh cells.
int32_t transformHitMesh(const CMangaEvent& event, const CMangaTransform& t, int32_t x, int32_t y, TTransformHit& hit,
                         int32_t code)
{
    hit.handle = -1;
    for (int32_t i = 0; i < t.meshRows; ++i) {
        for (int32_t j = 0; j < t.meshColumns; ++j) {
            const TPoint2 p = t.getMeshPoint(j, i);
            double distance = 0.0;
            if (event.isNearScreenPoint(x, y, p.x, p.y, distance)) {
                // Points are numbered row by row: with 4 columns, column 2 of row 1 is 2 + 1 * 4 =
                // 6.
                hit.handle = j + i * t.meshColumns;
                code = 0;
            }
        }
    }
    // A code already settled, by a near point or by the corner test before, skips the cells.
    if (code != -1)
        return code;
    // A single row of points encloses no cell, so nothing can be inside.
    if (t.meshRows < 2)
        return 2;
    double px = 0.0;
    double py = 0.0;
    event.getView()->screenToCanvas(x, y, px, py);
    for (int32_t i = 0; i + 1 < t.meshRows; ++i) {
        for (int32_t j = 0; j + 1 < t.meshColumns; ++j) {
            // Listed around the cell, because plain row order would make the outline cross itself.
            const TPointList cell = {t.getMeshPoint(j, i), t.getMeshPoint(j + 1, i), t.getMeshPoint(j + 1, i + 1),
                                     t.getMeshPoint(j, i + 1)};
            if (pointInConvexPolygon(cell, px, py) == 1)
                return 1;
        }
    }
    return 2;
}

} // namespace

// The free transform's handle under the view point (x, y) (see transform_hit_test.cpp).
int32_t CMangaEvent::hitTestTransformHandles(int32_t x, int32_t y, TTransformHit& hit, bool storeHandles)
{
    hit.dragMove = 0;
    hit.dragScale = 0;
    hit.dragRotate = 0;
    hit.result = 0;
    int32_t code = -1;
    if (impl->view) {
        const CMangaTransform& t = impl->view->floatingTransform;
        if (t.mode == CMangaTransform::modeNormal)
            code = transformHitNormal(*this, t, x, y, hit, storeHandles);
        if (t.mode == CMangaTransform::modeFree
            || (t.mode == CMangaTransform::modeMesh && isKeyDown(transformHitKeyCtrl)))
            code = transformHitCorners(*this, t, x, y, hit);
        if (t.mode == CMangaTransform::modeMesh)
            code = transformHitMesh(*this, t, x, y, hit, code);
    }
    hit.result = code;
    return code;
}

} // namespace tolv
