#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/manga_selectable_list.h"
#include "engine/vector/face_list3d.h"
#include "engine/vector/vector3.h"
#include "engine/vector/vertex_list3d.h"

namespace tolv {

// The stored view of a camera object: the point looked at, the distance to it, the turns of the
// view (radians) and the field of view (degrees).
struct TCamera3DParams {
    TVector3 target;
    double distance = 0.0;
    double rx = 0.0;
    double ry = 0.0;
    double rz = 0.0;
    double angle = 0.0;
};

// One solid of a 3D layer's scene, or a stored camera. A setter gives it its kind and rebuilds its
// mesh: boxes, planes and roofs have their origin at the centre of their base, a stairway at the
// middle of the lower front edge of its first step, its steps rising toward +z.
class CMangaObject3D {
public:
    static constexpr uint32_t kindCamera = 1;
    static constexpr uint32_t kindBox = 2;
    static constexpr uint32_t kindPlane = 3;
    static constexpr uint32_t kindRoof = 4;
    static constexpr uint32_t kindStairway = 5;
    static constexpr uint32_t kindMesh = 7;

    // A box of width x, height y and depth z.
    void setBox(double x, double y, double z);
    // A plane of x by z on the ground, divided into nx by nz cells.
    void setPlane(double x, double z, int32_t nx, int32_t nz);
    // A roof of width x with its ridge at height y, depth z; the ridge lies at (0.5 - m) z.
    void setRoof(double x, double y, double z, double m);
    // n steps of width x, rise y and run z.
    void setStairway(double x, double y, double z, int32_t n);
    // A mesh of the given vertices and faces shown at size x, y, z. Faces that name a vertex
    // outside the list are dropped.
    void setMesh(const CVertexList3D& meshVertices, const CFaceList3D& meshFaces, double x, double y, double z);
    // The size a mesh is shown at; an axis on which the vertices have no extent keeps scale 1.
    void setMeshSize(double x, double y, double z);
    // A box spanning the bounds, whatever the object was; its boxSize is left alone.
    void setBoundingBox(double minX, double maxX, double minY, double maxY, double minZ, double maxZ);
    // A camera object holding the view; it is not the default camera.
    void setCamera(const TCamera3DParams& view);
    // Both lists regenerated from the kind's parameters in the object's colour, with face
    // normals; cameras and meshes are left with none.
    void rebuildMesh();
    // The y of position set so that the lowest vertex of a face, turned by the object's own
    // rotations (and scaled, for a mesh), lies at the height; an object without faces goes to
    // height - 999999999.9.
    void placeOnGround(double height);
    bool isStage() const { return kind == kindPlane && stage != 0; }
    bool isMovable() const { return !isStage(); }
    bool isRotatable() const { return !isStage() && kind != kindCamera; }
    void moveXZ(double dx, double dz)
    {
        position.x += dx;
        position.z += dz;
    }
    void moveY(double dy) { position.y += dy; }
    // Every parameter of the other, with the mesh rebuilt from them.
    void copyFrom(const CMangaObject3D& other);

    uint32_t kind = 0;
    TCamera3DParams camera;
    uint8_t defaultCamera = 0;
    TVector3 boxSize;
    double planeWidth = 0.0;
    double planeDepth = 0.0;
    int32_t planeDivX = 1;
    int32_t planeDivZ = 1;
    uint8_t stage = 0;
    double roofWidth = 0.0;
    double roofHeight = 0.0;
    double roofDepth = 0.0;
    double roofRidge = 0.0;
    double stairWidth = 0.0;
    double stairRise = 0.0;
    double stairRun = 0.0;
    int32_t stairSteps = 0;
    // minX, maxX, minY, maxY, minZ, maxZ of a mesh's vertices as read.
    std::array<double, 6> meshBounds{};
    TVector3 meshSize;
    TVector3 meshScale{1.0, 1.0, 1.0};
    // Edge colour, 0xAARRGGBB.
    uint32_t color = 0xffff0000u;
    uint8_t visible = 1;
    CVertexList3D vertices;
    CFaceList3D faces;
    std::u16string name;
    TVector3 position;
    // Radians.
    double ry = 0.0;
    double rx = 0.0;
    double rz = 0.0;
    // The object turns with the camera about the vertical axis.
    uint8_t billboard = 0;
    // Grid divisions drawn on quad faces along the longer and the shorter edge pair.
    int32_t divLong = 1;
    int32_t divShort = 1;
};

// The solids of a 3D layer in drawing order, at most 1024, with the current one and the marked
// ones. One plane may be the stage (the ground).
class CMangaScene3D {
public:
    static constexpr int32_t maxObjects = 1024;

    CMangaScene3D() = default;
    CMangaScene3D(const CMangaScene3D&) = delete;
    CMangaScene3D& operator=(const CMangaScene3D&) = delete;

    // A new default object at the end, current and the only one marked; null when the scene is
    // full. index receives its position.
    CMangaObject3D* addObject(int32_t& index);
    // A new default object at index (at the end outside the list), current and the only one
    // marked; null when the scene is full.
    CMangaObject3D* insertObjectAt(int32_t index);
    // A copy of the current object right after it, current and the only one marked, index
    // receiving its position; an empty object when nothing is current; null when full.
    CMangaObject3D* duplicateCurrent(int32_t& index);
    // Deletes the current object; false when there is none.
    bool removeCurrent();
    // removeCurrent; when it took the default camera, the first camera left becomes the default.
    void deleteCurrent();
    int32_t countOfKind(uint32_t kind) const;
    // The first camera marked as the default, the first stage plane; -1 when there is none.
    int32_t defaultCameraIndex() const;
    int32_t stageIndex() const;
    // The camera at index becomes the only default camera.
    void setDefaultCamera(int32_t index);
    // Fixed shapes resting on the ground in the colour made opaque: a cube of 100, a plane of
    // 200 x 200, a roof of 100 x 20 x 30 with its ridge in the middle, 5 steps 100 wide with rise
    // and run 20.
    CMangaObject3D* addBox(uint32_t colour);
    CMangaObject3D* addPlane(uint32_t colour);
    CMangaObject3D* addRoof(uint32_t colour);
    CMangaObject3D* addStairway(uint32_t colour);
    int32_t objectCount() const { return objects.count(); }
    CMangaObject3D* objectAt(int32_t index) const { return objects.at(index); }
    // This scene becomes a deep copy of the other (empty for null).
    void copyFrom(const CMangaScene3D* other);
    // A stored camera is never left current: object 0 becomes current and the only one marked.
    void normalizeCurrent();
    // The object at from is taken out and put at to, its mark with it; it becomes current. False,
    // changing nothing, for fewer than two objects, equal indices or indices outside the list.
    bool moveObject(int32_t to, int32_t from);

    CMangaSelectableList<CMangaObject3D> objects{maxObjects};
    // Numbers the editor gives its new objects' names; the scene only keeps and copies them.
    int32_t cameraCounter = 0;
    int32_t boxCounter = 0;
    int32_t planeCounter = 0;
    int32_t roofCounter = 0;
    int32_t stairwayCounter = 0;
};

} // namespace tolv
