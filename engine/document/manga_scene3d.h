#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/manga_selectable_list.h"

namespace tolv {

// A point or extent in the world of a 3D layer: y points up, the ground is y = 0.
struct TVector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// One solid of a 3D layer's scene. A setter gives it its kind and rebuilds its mesh: boxes and
// planes have their origin at the centre of their base, faces are quads of vertex indices.
class CMangaObject3D {
public:
    static constexpr uint32_t kindBox = 2;
    static constexpr uint32_t kindPlane = 3;

    // A box of width x, height y and depth z.
    void setBox(double x, double y, double z);
    // A plane of x by z on the ground, divided into nx by nz cells.
    void setPlane(double x, double z, int32_t nx, int32_t nz);
    // Both lists regenerated from the kind's parameters; other kinds get none.
    void rebuildMesh();
    // The y of position set so that the lowest vertex of a face lies at the height; an object
    // without faces goes to height - 999999999.9.
    void placeOnGround(double height);
    bool isStage() const { return kind == kindPlane && stage != 0; }
    // Every parameter of the other, with the mesh rebuilt from them.
    void copyFrom(const CMangaObject3D& other);

    uint32_t kind = 0;
    TVector3 boxSize;
    double planeWidth = 0.0;
    double planeDepth = 0.0;
    int32_t planeDivX = 1;
    int32_t planeDivZ = 1;
    uint8_t stage = 0;
    // Edge colour, 0xAARRGGBB.
    uint32_t color = 0xffff0000u;
    uint8_t visible = 1;
    std::vector<TVector3> vertices;
    std::vector<std::array<int32_t, 4>> faces;
    std::u16string name;
    TVector3 position;
    // Radians.
    double ry = 0.0;
    double rx = 0.0;
    double rz = 0.0;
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
    int32_t objectCount() const { return objects.count(); }
    CMangaObject3D* objectAt(int32_t index) const { return objects.at(index); }
    // This scene becomes a deep copy of the other (empty for null).
    void copyFrom(const CMangaScene3D* other);

    CMangaSelectableList<CMangaObject3D> objects {maxObjects};
    // Numbers the editor gives its new objects' names; the scene only keeps and copies them.
    int32_t cameraCounter = 0;
    int32_t boxCounter = 0;
    int32_t planeCounter = 0;
    int32_t roofCounter = 0;
    int32_t stairwayCounter = 0;
};

} // namespace tolv
