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

void CMangaObject3D::setMesh(const std::vector<TVector3>& meshVertices, const std::vector<TFace3D>& meshFaces,
                             double x, double y, double z)
{
    vertices = meshVertices;
    faces.clear();
    for (const TFace3D& face : meshFaces)
        if (face.isUsableWith(vertices.size()))
            faces.push_back(face);
    meshBounds = {};
    if (!vertices.empty()) {
        meshBounds = {vertices[0].x, vertices[0].x, vertices[0].y, vertices[0].y, vertices[0].z, vertices[0].z};
        for (const TVector3& v : vertices) {
            meshBounds[0] = std::min(meshBounds[0], v.x);
            meshBounds[1] = std::max(meshBounds[1], v.x);
            meshBounds[2] = std::min(meshBounds[2], v.y);
            meshBounds[3] = std::max(meshBounds[3], v.y);
            meshBounds[4] = std::min(meshBounds[4], v.z);
            meshBounds[5] = std::max(meshBounds[5], v.z);
        }
    }
    setMeshSize(x, y, z);
}

void CMangaObject3D::setMeshSize(double x, double y, double z)
{
    meshSize = TVector3(x, y, z);
    kind = kindMesh;
    const auto scaleFor = [](double size, double low, double high) {
        const double extent = high - low;
        return extent != 0.0 ? size / extent : 1.0;
    };
    meshScale = TVector3(scaleFor(x, meshBounds[0], meshBounds[1]), scaleFor(y, meshBounds[2], meshBounds[3]),
                         scaleFor(z, meshBounds[4], meshBounds[5]));
}

void CMangaObject3D::setBoundingBox(double minX, double maxX, double minY, double maxY, double minZ, double maxZ)
{
    vertices = {{minX, maxY, maxZ}, {maxX, maxY, maxZ}, {maxX, maxY, minZ}, {minX, maxY, minZ},
                {minX, minY, maxZ}, {maxX, minY, maxZ}, {maxX, minY, minZ}, {minX, minY, minZ}};
    faces = {{4, {0, 1, 2, 3}}, {4, {1, 5, 6, 2}}, {4, {3, 2, 6, 7}},
             {4, {3, 7, 4, 0}}, {4, {1, 0, 4, 5}}, {4, {4, 7, 6, 5}}};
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
    faces.clear();
    const auto quad = [this](int32_t a, int32_t b, int32_t c, int32_t d) { faces.push_back({4, {a, b, c, d}}); };
    if (kind == kindBox) {
        setBoundingBox(-boxSize.x / 2.0, boxSize.x / 2.0, 0.0, boxSize.y, -boxSize.z / 2.0, boxSize.z / 2.0);
    } else if (kind == kindRoof) {
        const double h = roofWidth / 2.0;
        const double r = (0.5 - roofRidge) * roofDepth;
        const double d = roofDepth / 2.0;
        vertices = {{-h, roofHeight, r}, {h, roofHeight, r}, {-h, 0, -d}, {h, 0, -d}, {-h, 0, d}, {h, 0, d}};
        quad(0, 1, 3, 2);
        quad(2, 3, 5, 4);
        quad(1, 0, 4, 5);
        faces.push_back({3, {0, 2, 4, 0}});
        faces.push_back({3, {1, 5, 3, 0}});
    } else if (kind == kindStairway) {
        const double h = stairWidth / 2.0;
        for (int32_t s = 0; s < stairSteps; ++s) {
            const double top = (s + 1) * stairRise;
            const double front = s * stairRun;
            const double back = (s + 1) * stairRun;
            const int32_t k = int32_t(vertices.size());
            vertices.insert(vertices.end(), {{-h, top, front}, {h, top, front}, {h, s * stairRise, front},
                                             {-h, s * stairRise, front}, {-h, top, back}, {h, top, back},
                                             {h, top, front}, {-h, top, front}});
            quad(k, k + 1, k + 2, k + 3);
            quad(k + 4, k + 5, k + 6, k + 7);
        }
    } else if (kind == kindPlane && planeDivX > 0 && planeDivZ > 0) {
        const int32_t nx = planeDivX;
        const int32_t nz = planeDivZ;
        for (int32_t i = 0; i <= nz; ++i)
            for (int32_t j = 0; j <= nx; ++j)
                vertices.push_back(
                    {planeWidth / nx * j - planeWidth / 2.0, 0.0, planeDepth / nz * i - planeDepth / 2.0});
        for (int32_t i = 0; i < nz; ++i)
            for (int32_t j = 0; j < nx; ++j) {
                const int32_t k = i * (nx + 1) + j;
                quad(k, k + 1, k + nx + 2, k + nx + 1);
            }
    }
}

void CMangaObject3D::placeOnGround(double height)
{
    TMatrix4 turn;
    if (kind == kindMesh)
        makeScaledObjectMatrix(turn, TVector3(), rx, ry, rz, meshScale.x, meshScale.y, meshScale.z);
    else
        makeObjectMatrix(turn, TVector3(), rx, ry, rz);
    double lowest = 999999999.9;
    for (const TFace3D& face : faces)
        for (int32_t i = 0; i < face.count && i < 4; ++i) {
            const int32_t index = face.index[size_t(i)];
            if (index < 0 || size_t(index) >= vertices.size())
                continue;
            TVector3 turned;
            turn.transform(vertices[size_t(index)], turned);
            lowest = std::min(lowest, turned.y);
        }
    position.y = height - lowest;
}

void CMangaObject3D::copyFrom(const CMangaObject3D& other)
{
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
    rebuildMesh();
    if (kind == kindMesh) {
        vertices = other.vertices;
        faces = other.faces;
    }
}

CMangaObject3D* CMangaScene3D::addObject(int32_t& index)
{
    return objects.appendNew(index);
}

void CMangaScene3D::copyFrom(const CMangaScene3D* other)
{
    if (other == this)
        return;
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
        if (!copy)
            break;
        copy->copyFrom(*other->objectAt(i));
    }
    objects.setCurrentAndSelectOnly(other->objects.currentIndex());
}

void CMangaScene3D::normalizeCurrent()
{
    const CMangaObject3D* current = objects.at(objects.currentIndex());
    if (current && current->kind == CMangaObject3D::kindCamera)
        objects.setCurrentAndSelectOnly(0);
}

} // namespace tolv
