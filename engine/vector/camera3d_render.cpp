/*
 * Draws the scene as wire lines, with grids, axis handles and shadows. render sorts the objects
 * from far to near and hands each to drawObject, which takes corners into eye space, so that edges
 * can be clipped at nearZ before they are projected. For the selected object, drawObject also
 * appends vanishing points and parallel angles to lists that render empties at its start. The
 * edges and the shadows go to separate images.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/base/numeric.h"
#include "engine/base/unit_conversion.h"
#include "engine/geometry/line2.h"
#include "engine/geometry/polygon_list.h"
#include "engine/image/image32.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/blend_pixel_word.h"
#include "engine/pixel/paste_op.h"
#include "engine/vector/manga_camera3d.h"

namespace tolv {

namespace {

constexpr uint32_t camera3dWhite = 0xffffffffu;
constexpr uint32_t camera3dBlack = 0xff000000u;

// The two points of an edge the axis handle sits on, recorded while a face is drawn.
struct TCamera3DHandlePoints {
    TVector3 first;
    TVector3 second;
};

// drawObject uses this to tell a handle slot that a face has filled from one still at the origin.
bool camera3dIsZero(const TVector3& v)
{
    return v.x == 0.0 && v.y == 0.0 && v.z == 0.0;
}

// a + (b - a) * (1 / n) * i, in the order the grid divides an edge.
TVector3 camera3dAlong(const TVector3& a, const TVector3& b, int32_t n, int32_t i)
{
    const double f = 1.0 / n;
    return TVector3(a.x + (b.x - a.x) * f * i, a.y + (b.y - a.y) * f * i, a.z + (b.z - a.z) * f * i);
}

// The direction of q - p on screen, with the y axis pointing down.
double camera3dScreenAngle(const TVector2& p, const TVector2& q)
{
    return safeAtan2(q.y - p.y, q.x - p.x);
}

} // namespace

void CMangaCamera3D::drawSegment(CImage32& image, const TVector2& a, const TVector2& b, uint32_t colour,
                                 int32_t lineKind) const
{
    if (lineKind == 2)
        image.drawLine2px(a.x, a.y, b.x, b.y, colour, 255);
    else
        image.drawLine(a.x, a.y, b.x, b.y, colour, 255);
}

// The ends come by value because clipToNear moves the one behind the near plane; the caller's
// corners must stay as they are for the neighbouring edges.
void CMangaCamera3D::drawEdge(CImage32& image, TVector3 a, TVector3 b, uint32_t colour, int32_t lineKind) const
{
    if (!clipToNear(a, b))
        return;
    TVector2 pa;
    TVector2 pb;
    project(a, pa);
    project(b, pb);
    drawSegment(image, pa, pb, colour, lineKind);
}

void CMangaCamera3D::drawGridLines(CImage32& image, const TVector3& a, const TVector3& b, const TVector3& c,
                                   const TVector3& d, uint32_t colour, int32_t count) const
{
    const uint32_t darker = blendNormalKeptWord(colour, camera3dBlack, 32);
    for (int32_t i = 1; i < count; ++i)
        drawEdge(image, camera3dAlong(a, b, count, i), camera3dAlong(c, d, count, i), i % 10 == 0 ? darker : colour, 1);
}

void CMangaCamera3D::drawHandle(CImage32& image, const TVector3& a, const TVector3& b, int32_t axis) const
{
    const TVector3 middle((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5);
    // Written as a negated comparison so that a depth that is not a number is refused as well.
    if (!(middle.z > nearZ) || axis < 0 || axis > 2 || !handleImages[size_t(axis)])
        return;
    TVector2 p;
    project(middle, p);
    TLayerBlend paste;
    paste.op = PASTE_KEYED;
    paste.opacity = 255;
    paste.colorKey = handleKeyColour;
    // A point close to the near plane can project far outside the integer range, hence the
    // saturation before the coordinates become integers.
    image.blitAll(paste, saturateToInt32(p.x), saturateToInt32(p.y), *handleImages[size_t(axis)]);
}

void CMangaCamera3D::drawObject(CImage32& image, const TRect& r, const CMangaObject3D& object, bool selected)
{
    if (!scene || image.width <= 0 || image.height <= 0 || !object.visible || object.kind == CMangaObject3D::kindCamera)
        return;
    // Set here as well as in render, so that drawObject also works when called by itself.
    setViewport(r);
    TMatrix4 view;
    viewMatrix(view);
    TMatrix4 model;
    objectMatrix(object, model);
    TMatrix4::multiply(model, model, view);

    const bool mesh = object.kind == CMangaObject3D::kindMesh;
    const int32_t lineKind = mesh ? 1 : 2;
    uint32_t colour = object.color;
    if (!selected && dimUnselected)
        colour = blendNormalKeptWord(colour, camera3dWhite, 196);
    // Other kinds, such as planes and stairways, are open shapes seen from both sides, so their
    // faces are not culled.
    const bool cullable = object.kind == CMangaObject3D::kindBox || object.kind == CMangaObject3D::kindRoof || mesh;
    const double parallelTolerance = degToRad(0.1);
    TCamera3DHandlePoints handles[3];

    for (size_t f = 0; f < object.faces.size(); ++f) {
        const TFace3D& face = object.faces[f];
        if (!face.isUsableWith(object.vertices.size()))
            continue;
        const int32_t n = face.count;
        const bool quad = n == 4;
        TVector3 c[4];
        for (int32_t j = 0; j < n; ++j)
            model.transform(object.vertices[size_t(face.index[size_t(j)])].position, c[j]);

        // Recorded before culling, so a face turned away still gives its handle. Faces are picked
        // by their place in the list, which ties this to the order in which the face builders add
        // them. Each quad of a plane overwrites slots 0 and 2, so the last one keeps them.
        if (quad && selected) {
            const bool everyQuad = object.kind == CMangaObject3D::kindPlane;
            const bool secondFace =
                (object.kind == CMangaObject3D::kindRoof || object.kind == CMangaObject3D::kindStairway) && f == 1;
            if (everyQuad || secondFace || (object.kind == CMangaObject3D::kindBox && f == 0)) {
                handles[0] = {c[0], c[1]};
                handles[2] = {c[1], c[2]};
            } else if (object.kind == CMangaObject3D::kindBox && f == 1) {
                handles[1] = {c[0], c[1]};
            }
        }

        if (culling && cullable) {
            TPointList turn(3);
            for (size_t j = 0; j < 3; ++j)
                project(c[j], turn[j]);
            // The winding on screen decides, taken from the first three corners; reversing a
            // face's corner order swaps the sides from which it is seen.
            if (polygonOrientation(turn) == 1)
                continue;
        }

        for (int32_t j = 0; j < n; ++j)
            drawEdge(image, c[j], c[(j + 1) % n], colour, lineKind);

        // Triangles and meshes end here, with neither grid nor guides.
        if (!quad || mesh)
            continue;
        const double len01 = TVector3::distance(c[0], c[1]);
        const double len12 = TVector3::distance(c[1], c[2]);
        int32_t partsA = object.divShort;
        int32_t partsB = object.divShort;
        if (std::fabs(len01 - len12) >= 0.1) {
            // The longer edge gets divLong: with c[0]-c[1] 4 long and c[1]-c[2] 2 long, partsA is
            // divLong and partsB divShort.
            partsA = len12 <= len01 ? object.divLong : object.divShort;
            partsB = len12 <= len01 ? object.divShort : object.divLong;
        } else {
            // Near-equal edges cannot tell long from short, so the face's direction decides. The
            // object's own vertices are used because in eye space the axes are already turned.
            // Edges along x and z give thirdAxis 1; if y is the shortest axis, this is a broad
            // face and both directions get divLong.
            const TVector3& v0 = object.vertices[size_t(face.index[0])].position;
            const TVector3& v1 = object.vertices[size_t(face.index[1])].position;
            const TVector3& v2 = object.vertices[size_t(face.index[2])].position;
            const int32_t normalAxis = thirdAxis(dominantAxis(v0, v1), dominantAxis(v1, v2));
            if (object.vertices.flatAxis == -1 && normalAxis == object.vertices.shortestAxis)
                partsA = partsB = object.divLong;
        }
        if (partsA > 1)
            drawGridLines(image, c[0], c[1], c[3], c[2], colour, partsA);
        if (partsB > 1)
            drawGridLines(image, c[1], c[2], c[0], c[3], colour, partsB);

        if (!collectGuides || !selected)
            continue;
        TVector2 p[4];
        for (int32_t j = 0; j < 4; ++j)
            project(c[j], p[j]);
        // Each pair of opposite edges either stays parallel on screen or meets at a vanishing point.
        const auto collectPair = [&](int32_t a0, int32_t a1, int32_t b0, int32_t b1, int32_t l0, int32_t l1) {
            // The opposite edge is compared in both directions, because corners run round the
            // face. For (0,0), (10,0), (10,5), (0,5), the first edge has angle 0, the edge from
            // corner 2 to 3 has pi, and reversed it has 0, so the pair is parallel and 0 is
            // stored.
            const double along = camera3dScreenAngle(p[a0], p[a1]);
            const double opposite = camera3dScreenAngle(p[b0], p[b1]);
            const double reversed = camera3dScreenAngle(p[b1], p[b0]);
            if (std::fabs(along - opposite) < parallelTolerance || std::fabs(along - reversed) < parallelTolerance) {
                parallelAngles.push_back(along);
                return;
            }
            TPoint2 meet;
            // Edges without a crossing point add nothing to the list.
            if (TLine(p[a0], p[a1]).intersect(TLine(p[l0], p[l1]), meet))
                vanishingPoints.push_back(meet);
        };
        collectPair(0, 1, 2, 3, 3, 2);
        collectPair(1, 2, 3, 0, 3, 0);
    }

    // Comes after the face loop so that the handle images lie over the object's lines.
    for (int32_t k = 0; k < 3; ++k)
        if (!camera3dIsZero(handles[k].first))
            drawHandle(image, handles[k].first, handles[k].second, k);
}

void CMangaCamera3D::render(CImage32& edges, CImage32& shadows, const TRect& r)
{
    if (!scene)
        return;
    setViewport(r);
    // drawObject appends to the last two lists, so without this they would grow with each frame.
    if (collectGuides) {
        guideLines.clear();
        vanishingPoints.clear();
        parallelAngles.clear();
    }
    TMatrix4 view;
    viewMatrix(view);

    // The horizon: where a point far away on the ground lands, the roll left out.
    TVector3 far;
    view.transform(TVector3(farDepth, 0.0, farDepth), far);
    TVector2 horizon;
    // The roll is taken out so that horizon.y is the height of an unrolled horizon; it must be
    // back before the cosine and sine below turn the line by it.
    const double heldRoll = roll;
    roll = 0.0;
    project(far, horizon);
    roll = heldRoll;
    const double h = edges.height;
    // A horizon farther off than this is left out: for an image 400 high, it is drawn from -800 up
    // to but not including 800.
    if (horizon.y >= -2.0 * h && horizon.y < 2.0 * h) {
        const double cx = viewport.x + viewport.w * 0.5;
        const double cy = viewport.y + viewport.h * 0.5;
        const double d = horizon.y - cy;
        const double c = std::cos(-roll);
        const double s = std::sin(-roll);
        const double t = 2.0 * viewport.w;
        // A line through the point d below the centre, reaching twice the viewport's width each
        // way, turned about the centre. Without roll it runs level from cx - t to cx + t at
        // horizon.y.
        edges.drawLine2px(cx - t * c - d * s, cy - t * s + d * c, cx + t * c - d * s, cy + t * s + d * c, camera3dBlack,
                          96);
    }

    // Far objects first; the stage under everything; equal depths keep the scene's order.
    const int32_t count = scene->objectCount();
    std::vector<int32_t> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::vector<double> key(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const CMangaObject3D& object = *scene->objectAt(i);
        if (object.isStage()) {
            key[size_t(i)] = farDepth;
            continue;
        }
        TMatrix4 placed;
        objectMatrix(object, placed);
        TMatrix4::multiply(placed, placed, view);
        TVector3 seen;
        placed.transform(object.position, seen);
        // A depth that is not a number (a scene read with absurd sizes) is drawn last.
        key[size_t(i)] = std::isnan(seen.z) ? -std::numeric_limits<double>::infinity() : seen.z;
    }
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return key[size_t(a)] > key[size_t(b)]; });

    const int32_t current = scene->objects.currentIndex();
    for (const int32_t i : order) {
        const CMangaObject3D& object = *scene->objectAt(i);
        const bool selected = i == current;
        drawObject(edges, r, object, selected);
        if (object.kind == CMangaObject3D::kindMesh && selected && !object.vertices.empty()) {
            std::array<double, 6> b{};
            object.vertices.bounds(b);
            const TVector3& k = object.meshScale;
            CMangaObject3D box;
            // The scale is multiplied into the bounds because only the position, turns and colour
            // are copied to the box, not meshScale: bounds of -1..1 with a scale of 3 become
            // -3..3.
            box.setBoundingBox(b[0] * k.x, b[1] * k.x, b[2] * k.y, b[3] * k.y, b[4] * k.z, b[5] * k.z);
            box.position = object.position;
            box.rx = object.rx;
            box.ry = object.ry;
            box.rz = object.rz;
            box.billboard = object.billboard;
            box.color = object.color | 0xff000000u;
            drawObject(edges, r, box, selected);
        }
        if (shadowing)
            drawShadow(shadows, r, object, selected);
    }
}

} // namespace tolv
