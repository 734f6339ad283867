#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/vector/vector3.h"

namespace tolv {

// A mesh vertex: where it lies in object coordinates, its normal, its colour and two values that
// every copy carries (the generators set them to 0). Drawing uses the object's colour.
struct TVertex3D {
    TVector3 position;
    TVector3 normal;
    uint32_t colour = 0xff000000u;
    std::array<double, 2> extra{};
};

// The vertices of a scene object's mesh, with the shape of their bounding box by axis code
// 0 (x), 1 (y), 2 (z) or -1: the axis longer than both others, the one shorter than both others,
// and the last one without any extent. The renderer uses them to divide square faces. All three
// are -1 for an empty list and for a cube.
class CVertexList3D {
public:
    // Colour of vertices that come without one (points read from a file).
    static constexpr uint32_t pointColour = 0xff808080u;

    CVertexList3D() = default;
    // Point vertices at the positions, the axes classified.
    CVertexList3D(std::initializer_list<TVector3> positions);

    int32_t longestAxis = -1;
    int32_t shortestAxis = -1;
    int32_t flatAxis = -1;

    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    const TVertex3D& operator[](size_t i) const { return items[i]; }
    TVertex3D& operator[](size_t i) { return items[i]; }
    std::vector<TVertex3D>::const_iterator begin() const { return items.begin(); }
    std::vector<TVertex3D>::const_iterator end() const { return items.end(); }

    // Empties the list and sets the three axes to -1; release also frees the storage.
    void clear();
    void release();
    // The vertex at the index; null out of range.
    TVertex3D* at(int32_t index);
    const TVertex3D* at(int32_t index) const;
    // Appends a default vertex.
    TVertex3D& addVertex();
    // A generated vertex: its normal the unit vector of the position (a zero position keeps a
    // zero normal).
    TVertex3D& addShapeVertex(double x, double y, double z, uint32_t colour, double extra0, double extra1);
    TVertex3D& addPointVertex(double x, double y, double z);
    TVertex3D& addVertexFields(const TVector3& position, const TVector3& normal, uint32_t colour, double extra0,
                               double extra1);
    TVertex3D& addVertexCopy(const TVertex3D& vertex);
    // Copies of the other's vertices, the axes classified again.
    void copyFrom(const CVertexList3D& other);
    void classifyAxes();
    // minX, maxX, minY, maxY, minZ, maxZ; nothing written for an empty list.
    void bounds(std::array<double, 6>& out) const;
    // The mean position ((0, 0, 0) for an empty list); centre moves it to the origin.
    TVector3 centroid() const;
    void centre();
    void translate(double dx, double dy, double dz);
    void scale(double sx, double sy, double sz);
    // Each chosen coordinate c becomes max - (c - min) within the bounds.
    void mirror(bool x, bool y, bool z);
    // Every position times r / the largest distance of a vertex from the origin; nothing when that
    // distance is 0.
    void fitRadius(double r);
    // Quarter turns of every position: about x (y' = -z, z' = y), then about y (x' = -z, z' = x),
    // then about z (x' = -y, y' = x), each on the result of the one before.
    void rotateQuarter(bool x, bool y, bool z);

    // The shapes of the scene's solids in their vertex order; each replaces the list and
    // classifies the axes. Boxes, planes and roofs have their origin at the centre of their base,
    // a stairway at the middle of the lower front edge of its first step, its steps rising
    // toward +z.
    void makeBox(double x, double y, double z, uint32_t colour);
    void makeBoxFromBounds(double minX, double maxX, double minY, double maxY, double minZ, double maxZ,
                           uint32_t colour);
    void makePlane(double x, double z, int32_t nx, int32_t nz, uint32_t colour);
    void makeRoof(double x, double y, double z, double m, uint32_t colour);
    void makeStairway(double x, double y, double z, int32_t n, uint32_t colour);

private:
    std::vector<TVertex3D> items;
};

} // namespace tolv
