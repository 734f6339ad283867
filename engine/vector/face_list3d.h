#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/vector/vector3.h"

namespace tolv {

class CVertexList3D;

// A face of a scene object's mesh: three or four vertex indices in order around it (the fourth
// means nothing for a triangle), and its normal.
struct TFace3D {
    int32_t count = 4;
    std::array<int32_t, 4> index{};
    TVector3 normal;

    TFace3D() = default;
    TFace3D(int32_t n, const std::array<int32_t, 4>& indices) : count(n), index(indices) {}

    // A triangle or a quad whose every index names one of vertexCount vertices: faces read from
    // a file may name others, and are then neither kept nor drawn.
    bool isUsableWith(size_t vertexCount) const
    {
        if (count != 3 && count != 4)
            return false;
        for (int32_t j = 0; j < count; ++j)
            if (index[size_t(j)] < 0 || size_t(index[size_t(j)]) >= vertexCount)
                return false;
        return true;
    }
};

// The faces of a scene object's mesh.
class CFaceList3D {
public:
    CFaceList3D() = default;
    CFaceList3D(std::initializer_list<TFace3D> list) : items(list) {}

    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    const TFace3D& operator[](size_t i) const { return items[i]; }
    TFace3D& operator[](size_t i) { return items[i]; }
    std::vector<TFace3D>::const_iterator begin() const { return items.begin(); }
    std::vector<TFace3D>::const_iterator end() const { return items.end(); }

    void clear() { items.clear(); }
    void release();
    // The face at the index; null out of range.
    TFace3D* at(int32_t index);
    const TFace3D* at(int32_t index) const;
    // Appends a zeroed face.
    TFace3D& addFace();
    TFace3D& addTriangle(int32_t i0, int32_t i1, int32_t i2);
    TFace3D& addQuad(int32_t i0, int32_t i1, int32_t i2, int32_t i3);
    TFace3D& addFaceCopy(const TFace3D& face);
    void copyFrom(const CFaceList3D& other);
    // Each face's normal: the unit vector of (p1 - p0) x (p2 - p1) of its first three vertices (a
    // zero vector stays zero); faces naming a missing vertex get none.
    void computeNormals(const CVertexList3D& vertices);
    // A triangle swaps its first and third index, a quad its second and fourth.
    void flipWinding();

    // The faces of the scene's solids over the vertex orders of CVertexList3D's shapes; each
    // replaces the list.
    void makeBoxFaces();
    void makeBoxTriangles();
    void makePlaneFaces(int32_t nx, int32_t nz);
    void makeRoofFaces();
    void makeStairwayFaces(int32_t n);

private:
    std::vector<TFace3D> items;
};

} // namespace tolv
