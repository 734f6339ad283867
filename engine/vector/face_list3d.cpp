/*
 * Stores faces as vertex indices and builds the index patterns of the basic shapes. Each shape
 * builder empties the list first and then adds faces in a fixed order, which assumes a matching
 * vertex layout and which drawObject relies on when it picks faces by position. The references
 * that the add methods return last until the next addition, which may move the storage.
 */
#include "engine/vector/face_list3d.h"

#include <utility>

#include "engine/vector/vertex_list3d.h"

namespace tolv {

void CFaceList3D::release()
{
    // clear alone keeps the memory; shrink_to_fit asks for it back.
    items.clear();
    items.shrink_to_fit();
}

TFace3D* CFaceList3D::at(int32_t index)
{
    return index >= 0 && size_t(index) < items.size() ? &items[size_t(index)] : nullptr;
}

const TFace3D* CFaceList3D::at(int32_t index) const
{
    return index >= 0 && size_t(index) < items.size() ? &items[size_t(index)] : nullptr;
}

TFace3D& CFaceList3D::addFace()
{
    TFace3D& face = items.emplace_back();
    face.count = 0;
    return face;
}

TFace3D& CFaceList3D::addTriangle(int32_t i0, int32_t i1, int32_t i2)
{
    TFace3D& face = addFace();
    face.count = 3;
    // The fourth index is filler, as the count of 3 leaves it out.
    face.index = {i0, i1, i2, 0};
    return face;
}

TFace3D& CFaceList3D::addQuad(int32_t i0, int32_t i1, int32_t i2, int32_t i3)
{
    TFace3D& face = addFace();
    face.count = 4;
    face.index = {i0, i1, i2, i3};
    return face;
}

TFace3D& CFaceList3D::addFaceCopy(const TFace3D& face)
{
    return items.emplace_back(face);
}

void CFaceList3D::copyFrom(const CFaceList3D& other)
{
    if (&other != this)
        items = other.items;
}

void CFaceList3D::computeNormals(const CVertexList3D& vertices)
{
    for (TFace3D& face : items) {
        // A face with a missing vertex keeps this zero normal. A quad's normal comes from its
        // first three corners.
        face.normal = TVector3();
        const TVertex3D* p0 = vertices.at(face.index[0]);
        const TVertex3D* p1 = vertices.at(face.index[1]);
        const TVertex3D* p2 = vertices.at(face.index[2]);
        if (!p0 || !p1 || !p2)
            continue;
        TVector3::triangleNormal(face.normal, p0->position, p1->position, p2->position);
        face.normal.normalize();
    }
}

// Quad 0, 1, 2, 3 becomes 0, 3, 2, 1. Stored normals are not touched, so computeNormals has to run
// again afterwards.
void CFaceList3D::flipWinding()
{
    for (TFace3D& face : items) {
        if (face.count == 3)
            std::swap(face.index[0], face.index[2]);
        else if (face.count == 4)
            std::swap(face.index[1], face.index[3]);
    }
}

void CFaceList3D::makeBoxFaces()
{
    items.clear();
    // Corners 0 to 3 form one side and 4 to 7 the opposite one.
    addQuad(0, 1, 2, 3);
    addQuad(1, 5, 6, 2);
    addQuad(3, 2, 6, 7);
    addQuad(3, 7, 4, 0);
    addQuad(1, 0, 4, 5);
    addQuad(4, 7, 6, 5);
}

void CFaceList3D::makeBoxTriangles()
{
    items.clear();
    // Each pair splits one quad of makeBoxFaces along a diagonal and keeps its winding.
    const int32_t corners[12][3] = {{0, 1, 2}, {2, 3, 0}, {1, 5, 6}, {6, 2, 1}, {3, 2, 6}, {6, 7, 3},
                                    {3, 7, 4}, {4, 0, 3}, {1, 0, 4}, {4, 5, 1}, {4, 7, 6}, {6, 5, 4}};
    for (const auto& c : corners)
        addTriangle(c[0], c[1], c[2]);
}

void CFaceList3D::makePlaneFaces(int32_t nx, int32_t nz)
{
    items.clear();
    for (int32_t i = 0; i < nz; ++i)
        for (int32_t j = 0; j < nx; ++j) {
            // A row has nx + 1 vertices: with nx = 2, row 1, column 0 starts at 3 and gives the
            // quad 3, 4, 7, 6.
            const int32_t k = i * (nx + 1) + j;
            addQuad(k, k + 1, k + nx + 2, k + nx + 1);
        }
}

void CFaceList3D::makeRoofFaces()
{
    items.clear();
    // The six vertices come in pairs, 0-1, 2-3 and 4-5; the quads join the pairs and the triangles
    // close the ends.
    addQuad(0, 1, 3, 2);
    addQuad(2, 3, 5, 4);
    addQuad(1, 0, 4, 5);
    addTriangle(0, 2, 4);
    addTriangle(1, 5, 3);
}

void CFaceList3D::makeStairwayFaces(int32_t n)
{
    items.clear();
    for (int32_t s = 0; s < n; ++s) {
        // Each step owns eight vertices and shares none: step 1 uses 8 to 15. An n of zero or less
        // leaves the list empty.
        addQuad(8 * s, 8 * s + 1, 8 * s + 2, 8 * s + 3);
        addQuad(8 * s + 4, 8 * s + 5, 8 * s + 6, 8 * s + 7);
    }
}

} // namespace tolv
