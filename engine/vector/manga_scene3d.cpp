/*
 * Turns the parameters of a solid into vertex and face lists, and copies solids and whole scenes.
 * The shape setters store their parameters and the kind first and then call rebuildMesh, which
 * picks the shape by kind. A mesh is the exception: its lists are the data itself, cannot be
 * regenerated, and are sized through meshScale instead of by changing the vertices.
 */
#include "engine/vector/manga_scene3d.h"

#include <algorithm>

#include "engine/vector/placement3d.h"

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

void CMangaObject3D::setRoof(double x, double y, double z, double m)
{
    roofWidth = x;
    roofHeight = y;
    roofDepth = z;
    roofRidge = m;
    kind = kindRoof;
    rebuildMesh();
}

void CMangaObject3D::setStairway(double x, double y, double z, int32_t n)
{
    stairWidth = x;
    stairRise = y;
    stairRun = z;
    stairSteps = n;
    kind = kindStairway;
    rebuildMesh();
}

void CMangaObject3D::setMesh(const CVertexList3D& meshVertices, const CFaceList3D& meshFaces, double x, double y,
                             double z)
{
    vertices.copyFrom(meshVertices);
    faces.clear();
    // Indices are checked against the vertices just copied into this object, so the faces kept
    // refer to its own list.
    for (const TFace3D& face : meshFaces)
        if (face.isUsableWith(vertices.size()))
            faces.addFaceCopy(face);
    meshBounds = {};
    vertices.bounds(meshBounds);
    // Comes after the bounds, since the scale is worked out from their extent.
    setMeshSize(x, y, z);
}

void CMangaObject3D::setMeshSize(double x, double y, double z)
{
    meshSize = TVector3(x, y, z);
    kind = kindMesh;
    // The scale maps the extent of the vertices to the wanted size: vertices from -1 to 3 shown at
    // size 100 get 100 / 4 = 25. A flat axis would divide by zero and takes 1 instead.
    const auto scaleFor = [](double size, double low, double high) {
        const double extent = high - low;
        return extent != 0.0 ? size / extent : 1.0;
    };
    meshScale = TVector3(scaleFor(x, meshBounds[0], meshBounds[1]), scaleFor(y, meshBounds[2], meshBounds[3]),
                         scaleFor(z, meshBounds[4], meshBounds[5]));
}

void CMangaObject3D::setBoundingBox(double minX, double maxX, double minY, double maxY, double minZ, double maxZ)
{
    faces.clear();
    // The lists are filled directly and not through rebuildMesh, which would build the box from
    // boxSize and ignore these bounds.
    vertices.makeBoxFromBounds(minX, maxX, minY, maxY, minZ, maxZ, color);
    faces.makeBoxFaces();
    kind = kindBox;
}

void CMangaObject3D::setCamera(const TCamera3DParams& view)
{
    camera = view;
    defaultCamera = 0;
    kind = kindCamera;
}

void CMangaObject3D::rebuildMesh()
{
    // Cameras have no mesh, and a mesh gets its lists only from setMesh or a copy.
    vertices.clear();
    // Both lists are emptied before the kind is looked at, so a kind without a branch below, or a
    // plane with a division count of zero or less, ends up with no mesh and not with the previous
    // shape.
    faces.clear();
    if (kind == kindBox) {
        vertices.makeBox(boxSize.x, boxSize.y, boxSize.z, color);
        faces.makeBoxFaces();
    } else if (kind == kindRoof) {
        vertices.makeRoof(roofWidth, roofHeight, roofDepth, roofRidge, color);
        faces.makeRoofFaces();
    } else if (kind == kindStairway) {
        vertices.makeStairway(stairWidth, stairRise, stairRun, stairSteps, color);
        faces.makeStairwayFaces(stairSteps);
    } else if (kind == kindPlane && planeDivX > 0 && planeDivZ > 0) {
        vertices.makePlane(planeWidth, planeDepth, planeDivX, planeDivZ, color);
        faces.makePlaneFaces(planeDivX, planeDivZ);
    }
    // Normals are computed from vertex positions, so this has to follow the building of both
    // lists.
    faces.computeNormals(vertices);
}

void CMangaObject3D::placeOnGround(double height)
{
    // The matrix is built with a zero position, so the heights found below are relative to the
    // object's origin and the old position.y has no influence. If the lowest turned vertex lies at
    // -50 and the height is 0, position.y becomes 50.
    TMatrix4 turn;
    if (kind == kindMesh)
        makeScaledObjectMatrix(turn, TVector3(), rx, ry, rz, meshScale.x, meshScale.y, meshScale.z);
    else
        makeObjectMatrix(turn, TVector3(), rx, ry, rz);
    double lowest = 999999999.9;
    // Going through the faces leaves out vertices that no face uses. A vertex shared by several
    // faces is merely transformed more than once.
    for (const TFace3D& face : faces)
        for (int32_t i = 0; i < face.count && i < 4; ++i) {
            const int32_t index = face.index[size_t(i)];
            // faces is public and can be changed after setMesh has filtered it, so the index is
            // checked again before it is used.
            if (index < 0 || size_t(index) >= vertices.size())
                continue;
            TVector3 turned;
            turn.transform(vertices[size_t(index)].position, turned);
            lowest = std::min(lowest, turned.y);
        }
    position.y = height - lowest;
}

void CMangaObject3D::copyFrom(const CMangaObject3D& other)
{
    // Copying a mesh onto itself would lose it: rebuildMesh empties the lists before they are read
    // as the source.
    if (&other == this)
        return;
    kind = other.kind;
    camera = other.camera;
    defaultCamera = other.defaultCamera;
    boxSize = other.boxSize;
    planeWidth = other.planeWidth;
    planeDepth = other.planeDepth;
    planeDivX = other.planeDivX;
    planeDivZ = other.planeDivZ;
    stage = other.stage;
    roofWidth = other.roofWidth;
    roofHeight = other.roofHeight;
    roofDepth = other.roofDepth;
    roofRidge = other.roofRidge;
    stairWidth = other.stairWidth;
    stairRise = other.stairRise;
    stairRun = other.stairRun;
    stairSteps = other.stairSteps;
    meshBounds = other.meshBounds;
    meshSize = other.meshSize;
    meshScale = other.meshScale;
    billboard = other.billboard;
    color = other.color;
    visible = other.visible;
    name = other.name;
    position = other.position;
    ry = other.ry;
    rx = other.rx;
    rz = other.rz;
    divLong = other.divLong;
    divShort = other.divShort;
    // Runs once all parameters are in place. It leaves a mesh with empty lists, which is why those
    // are copied from the other object afterwards.
    rebuildMesh();
    if (kind == kindMesh) {
        vertices.copyFrom(other.vertices);
        faces.copyFrom(other.faces);
    }
}

CMangaObject3D* CMangaScene3D::addObject(int32_t& index)
{
    return objects.appendNew(index);
}

void CMangaScene3D::copyFrom(const CMangaScene3D* other)
{
    // Without this check the clear below would destroy the objects about to be copied.
    if (other == this)
        return;
    objects.clear();
    // The counters are reset along with the objects, so a null source leaves an empty scene whose
    // numbering starts again at zero.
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
        if (!copy)
            break;
        copy->copyFrom(*other->objectAt(i));
    }
    // Each object added became the current one, so the source's current index is restored only
    // after the loop. Only that object is marked; further marks of the source are not carried
    // over.
    objects.setCurrentAndSelectOnly(other->objects.currentIndex());
}

void CMangaScene3D::normalizeCurrent()
{
    const CMangaObject3D* current = objects.at(objects.currentIndex());
    if (current && current->kind == CMangaObject3D::kindCamera)
        objects.setCurrentAndSelectOnly(0);
}

} // namespace tolv
