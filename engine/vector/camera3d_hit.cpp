/*
 * Fills object shadows and finds the object under a point, both by taking each face's corners
 * through the object and view matrices and projecting them. Both entry points first call
 * setViewport, which changes the camera's stored scale, focal length and roll that project reads.
 * Shadows add a flattening step between placement and view; the hit test keeps the nearest face
 * that encloses the point.
 */
#include "engine/image/image32.h"
#include "engine/pixel/blend_pixel_word.h"
#include "engine/pixel/fill_param.h"
#include "engine/vector/manga_camera3d.h"

namespace tolv {

void CMangaCamera3D::fillFace(CImage32& image, const TVector3* points, int32_t count, uint32_t colour) const
{
    // One corner nearer than nearZ drops the whole face; drawEdge, by contrast, clips its lines.
    for (int32_t j = 0; j < count; ++j)
        if (points[j].z < nearZ)
            return;
    TPointList polygon(size_t(count > 0 ? count : 0));
    for (int32_t j = 0; j < count; ++j)
        project(points[j], polygon[size_t(j)]);
    TFillParam fill;
    image.fillPolygon(polygon, colour, 255, fill);
}

void CMangaCamera3D::drawShadow(CImage32& image, const TRect& r, const CMangaObject3D& object, bool selected)
{
    if (!scene || image.width <= 0 || image.height <= 0 || !object.visible || object.kind == CMangaObject3D::kindCamera
        || object.isStage())
        return;
    setViewport(r);
    TMatrix4 view;
    viewMatrix(view);
    TMatrix4 flatten;
    flatten.setFlattenY();
    TMatrix4 drop;
    objectMatrix(object, drop);
    // Flattening sits between placement and view so that it works in the scene's axes; after the
    // view it would follow the camera's tilt.
    TMatrix4::multiply(drop, drop, flatten);
    TMatrix4::multiply(drop, drop, view);
    uint32_t colour = 0xff000000u;
    if (!selected && dimUnselected)
        colour = blendNormalKeptWord(colour, 0xffffffffu, 128);
    for (const TFace3D& face : object.faces) {
        if (!face.isUsableWith(object.vertices.size()))
            continue;
        TVector3 points[4];
        for (int32_t j = 0; j < face.count; ++j)
            drop.transform(object.vertices[size_t(face.index[size_t(j)])].position, points[j]);
        fillFace(image, points, face.count, colour);
    }
}

int32_t CMangaCamera3D::hitTest(const TRect& r, double x, double y)
{
    if (!scene)
        return -1;
    setViewport(r);
    TMatrix4 view;
    viewMatrix(view);
    // Faces must be nearer than farDepth to count at all.
    double best = farDepth;
    int32_t result = -1;
    for (int32_t i = 0; i < scene->objectCount(); ++i) {
        const CMangaObject3D& object = *scene->objectAt(i);
        if (object.kind == CMangaObject3D::kindCamera || !object.visible || object.isStage())
            continue;
        TMatrix4 seen;
        objectMatrix(object, seen);
        TMatrix4::multiply(seen, seen, view);
        for (const TFace3D& face : object.faces) {
            if (!face.isUsableWith(object.vertices.size()))
                continue;
            const int32_t n = face.count;
            TVector2 p[4];
            double depth = 0.0;
            for (int32_t j = 0; j < n; ++j) {
                TVector3 v;
                seen.transform(object.vertices[size_t(face.index[size_t(j)])].position, v);
                project(v, p[j]);
                depth += v.z;
            }
            depth /= n;
            // The mean corner depth decides: 2, 2, 4, 4 gives 3. The negated test also drops a
            // depth that is not a number, and on equal depths the earlier face wins.
            if (!(depth < best) || depth < nearZ)
                continue;
            // Inside when the point lies on the same side of every edge, whichever way the face turns.
            int32_t negative = 0;
            int32_t positive = 0;
            for (int32_t k = 0; k < n; ++k) {
                const TVector2& a = p[k];
                const TVector2& b = p[(k + 1) % n];
                // For the square (0,0), (10,0), (10,10), (0,10) the point (5,5) gives 50 on each
                // edge, a hit; (15,5) gives -50 on the second edge and 50 on the first, a miss. A
                // point exactly on an edge gives 0 there and misses too. The test suits convex
                // faces.
                const double turn = (a.x - x) * (b.y - a.y) - (a.y - y) * (b.x - a.x);
                negative += turn < 0.0 ? 1 : 0;
                positive += turn > 0.0 ? 1 : 0;
            }
            if (negative == n || positive == n) {
                result = i;
                best = depth;
            }
        }
    }
    // The stage is skipped in the loop, so it is the answer when no other object is hit.
    return result != -1 ? result : scene->stageIndex();
}

} // namespace tolv
