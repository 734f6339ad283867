/*
 * Builds the meshes of 3D solids from their parameters and copies whole scenes. The setters store
 * sizes and kind, then call rebuildMesh, which replaces both vertices and faces; placeOnGround
 * reads that mesh, so it has to run after it. A scene copy creates its objects through addObject
 * and lets each one regenerate its own mesh.
 */
#include "engine/document/manga_scene3d.h"

#include <algorithm>

namespace tolv {

void CMangaObject3D::setBox(double x, double y, double z)
{
    boxSize = TVector3{x, y, z};
    kind = kindBox;
    rebuildMesh();
}

void CMangaObject3D::setPlane(double x, double z, int32_t nx, int32_t nz)
{
    planeWidth = x;
    planeDepth = z;
    planeDivX = nx;
    planeDivZ = nz;
    kind = kindPlane;
    rebuildMesh();
}

void CMangaObject3D::rebuildMesh()
{
    vertices.clear();
    faces.clear();
    if (kind == kindBox) {
        const double h = boxSize.x / 2.0;
        const double d = boxSize.z / 2.0;
        const double y = boxSize.y;
        // Vertices 0 to 3 are the corners at height y and 4 to 7 those at 0 in the same order; the
        // faces below index them by position, so neither list can be reordered alone.
        vertices = {{-h, y, d}, {h, y, d}, {h, y, -d}, {-h, y, -d}, {-h, 0, d}, {h, 0, d}, {h, 0, -d}, {-h, 0, -d}};
        faces = {{0, 1, 2, 3}, {1, 5, 6, 2}, {3, 2, 6, 7}, {3, 7, 4, 0}, {1, 0, 4, 5}, {4, 7, 6, 5}};
    } else if (kind == kindPlane && planeDivX > 0 && planeDivZ > 0) {
        const int32_t nx = planeDivX;
        const int32_t nz = planeDivZ;
        // A grid needs one more vertex than cells each way, centred on the origin: width 4 with nx
        // = 2 gives x = -2, 0 and 2.
        for (int32_t i = 0; i <= nz; ++i)
            for (int32_t j = 0; j <= nx; ++j)
                vertices.push_back(
                    {planeWidth / nx * j - planeWidth / 2.0, 0.0, planeDepth / nz * i - planeDepth / 2.0});
        for (int32_t i = 0; i < nz; ++i)
            for (int32_t j = 0; j < nx; ++j) {
                // Each vertex row holds nx + 1 entries. For nx = 2, cell i = 1, j = 0 has k = 3
                // and the quad 3, 4, 7, 6, which goes round the cell's edge.
                const int32_t k = i * (nx + 1) + j;
                faces.push_back({k, k + 1, k + nx + 2, k + nx + 1});
            }
    }
}

void CMangaObject3D::placeOnGround(double height)
{
    double lowest = 999999999.9;
    for (const auto& face : faces)
        for (const int32_t index : face)
            if (index >= 0 && size_t(index) < vertices.size())
                lowest = std::min(lowest, vertices[size_t(index)].y);
    // Heights are the mesh's own, before any rotation. A lowest vertex at -2 and a height of 5
    // give position.y = 7.
    position.y = height - lowest;
}

void CMangaObject3D::copyFrom(const CMangaObject3D& other)
{
    if (&other == this)
        return;
    kind = other.kind;
    boxSize = other.boxSize;
    planeWidth = other.planeWidth;
    planeDepth = other.planeDepth;
    planeDivX = other.planeDivX;
    planeDivZ = other.planeDivZ;
    stage = other.stage;
    color = other.color;
    visible = other.visible;
    name = other.name;
    position = other.position;
    ry = other.ry;
    rx = other.rx;
    rz = other.rz;
    divLong = other.divLong;
    divShort = other.divShort;
    // The mesh is not copied but derived, so this must follow the assignment of kind and sizes.
    rebuildMesh();
}

CMangaObject3D* CMangaScene3D::addObject(int32_t& index)
{
    return objects.appendNew(index);
}

void CMangaScene3D::copyFrom(const CMangaScene3D* other)
{
    if (other == this)
        return;
    // Emptied before the null test, so that a null source leaves no objects and zero counters.
    objects.clear();
    cameraCounter = boxCounter = planeCounter = roofCounter = stairwayCounter = 0;
    if (!other)
        return;
    cameraCounter = other->cameraCounter;
    boxCounter = other->boxCounter;
    planeCounter = other->planeCounter;
    roofCounter = other->roofCounter;
    stairwayCounter = other->stairwayCounter;
    for (int32_t i = 0; i < other->objectCount(); ++i) {
        int32_t index = -1;
        CMangaObject3D* copy = addObject(index);
        // Stops at the first object that cannot be added, keeping those already copied.
        if (!copy)
            break;
        copy->copyFrom(*other->objectAt(i));
    }
    // Each addObject call makes its new object current, so the source's current index can only be
    // restored after the loop. Just that object ends up marked.
    objects.setCurrentAndSelectOnly(other->objects.currentIndex());
}

} // namespace tolv
