/*
 * Builds vertex and face lists, runs the list operations on them and compares the results with
 * coordinates worked out by hand. Faces hold only indices, so computing their normals needs the
 * vertex list passed in. The last test checks that objects fill both lists through their shape
 * setters. Several tests carry one list through a chain of calls, so each expected value rests on
 * the calls before it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/vector/face_list3d.h"
#include "engine/vector/manga_scene3d.h"
#include "engine/vector/vertex_list3d.h"

using tolv::CFaceList3D;
using tolv::CVertexList3D;
using tolv::TVector3;

namespace {

void expectPosition(const CVertexList3D& list, size_t i, double x, double y, double z)
{
    EXPECT_EQ(list[i].position.x, x) << i;
    EXPECT_EQ(list[i].position.y, y) << i;
    EXPECT_EQ(list[i].position.z, z) << i;
}

} // namespace

// An axis is reported only when it wins outright: the cube ties everywhere and gives -1. The line
// has extents 0, 7, 0, so its shortest axis is a tie, yet of its two flat axes the later one, 2,
// is reported. An empty list gives -1 for all three.
TEST(MeshLists3D, AxesClassifyTheBoundingBox)
{
    struct Case {
        CVertexList3D list;
        int32_t longest;
        int32_t shortest;
        int32_t flat;
    };
    CVertexList3D stage;
    stage.makePlane(364, 273, 1, 1, 0xffd0d0d0u);
    CVertexList3D cube;
    cube.makeBox(100, 100, 100, 0);
    CVertexList3D slab;
    slab.makeBox(10, 20, 5, 0);
    CVertexList3D line{{0, 0, 0}, {0, 7, 0}};
    const Case cases[] = {
        {stage, 0, 1, 1}, {cube, -1, -1, -1}, {slab, 1, 2, -1}, {line, 1, -1, 2}, {CVertexList3D(), -1, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.list.longestAxis, c.longest);
        EXPECT_EQ(c.list.shortestAxis, c.shortest);
        EXPECT_EQ(c.list.flatAxis, c.flat);
    }
    cube.clear();
    EXPECT_TRUE(cube.empty());
    EXPECT_EQ(cube.longestAxis, -1);
}

TEST(MeshLists3D, GeneratedVerticesCarryColourAndUnitNormals)
{
    CVertexList3D box;
    box.makeBox(6, 4, 0, 0xff112233u);
    ASSERT_EQ(box.size(), 8u);
    // Vertex 1 at (3, 4, 0): normal (0.6, 0.8, 0); vertex 4 at (-3, 0, 0).
    EXPECT_NEAR(box[1].normal.x, 0.6, 1e-12);
    EXPECT_NEAR(box[1].normal.y, 0.8, 1e-12);
    EXPECT_EQ(box[1].colour, 0xff112233u);
    EXPECT_EQ(box[4].normal.x, -1.0);
    CVertexList3D origin;
    // Normals point from the origin to the vertex, so a vertex at the origin has no direction and
    // gets a zero normal. The last two arguments land in extra.
    origin.addShapeVertex(0, 0, 0, 5, 1.5, 2.5);
    EXPECT_EQ(origin[0].normal.length(), 0.0);
    EXPECT_EQ(origin[0].extra[1], 2.5);
    CVertexList3D copy;
    copy.addVertexCopy(origin[0]);
    copy.addPointVertex(1, 2, 3);
    copy.addVertex();
    EXPECT_EQ(copy[0].extra[0], 1.5);
    EXPECT_EQ(copy[1].colour, CVertexList3D::pointColour);
    EXPECT_EQ(copy[2].colour, 0xff000000u);
    // The list holds three vertices, so 3 is the first index past the end; at answers nullptr on
    // both sides of the range.
    EXPECT_EQ(copy.at(3), nullptr);
    EXPECT_EQ(copy.at(-1), nullptr);
    ASSERT_NE(copy.at(1), nullptr);
    EXPECT_EQ(copy.at(1)->position.z, 3);
}

TEST(MeshLists3D, PositionsMoveScaleMirrorTurnAndFit)
{
    CVertexList3D list{{1, 2, 3}, {3, 6, -1}};
    std::array<double, 6> box{9, 9, 9, 9, 9, 9};
    CVertexList3D().bounds(box);
    EXPECT_EQ(box[0], 9); // nothing written for an empty list
    // The bounds come as a minimum and maximum for each axis in turn: x 1 to 3, y 2 to 6, z -1 to
    // 3.
    list.bounds(box);
    EXPECT_EQ(box, (std::array<double, 6>{1, 3, 2, 6, -1, 3}));
    const TVector3 c = list.centroid();
    EXPECT_EQ(c.x, 2);
    EXPECT_EQ(c.y, 4);
    EXPECT_EQ(c.z, 1);
    // The mirror works inside the list's own bounds, not about the origin: x = 1 becomes 1 + 3 - 1
    // = 3, and the bounds stay the same.
    list.mirror(true, false, true); // x in 1..3, z in -1..3
    expectPosition(list, 0, 3, 2, -1);
    expectPosition(list, 1, 1, 6, 3);
    // The middle is still (2, 4, 1) after the mirror, so vertex 0 goes from (3, 2, -1) to (1, -2,
    // -2). The move then gives (2, 0, 1) and the scale (4, 0, -1).
    list.centre();
    expectPosition(list, 0, 1, -2, -2);
    list.translate(1, 2, 3);
    list.scale(2, 3, -1);
    expectPosition(list, 0, 4, 0, -1);
    // A quarter about x: (x, -z, y); then about y: (-z, y, x); then about z: (-y, x, z).
    CVertexList3D turned{{1, 2, 3}};
    turned.rotateQuarter(true, false, false);
    expectPosition(turned, 0, 1, -3, 2);
    // With two flags set, y is turned before z: (1, -3, 2) becomes (-2, -3, 1) and then (3, -2,
    // 1).
    turned.rotateQuarter(false, true, true);
    expectPosition(turned, 0, 3, -2, 1);
    CVertexList3D far{{3, 4, 0}, {0, 1, 0}};
    // The farthest vertex is 5 from the origin, so every vertex is scaled by 10 / 5 = 2. A list
    // with all its vertices at the origin has no such factor and stays put.
    far.fitRadius(10);
    expectPosition(far, 0, 6, 8, 0);
    expectPosition(far, 1, 0, 2, 0);
    CVertexList3D zero{{0, 0, 0}};
    zero.fitRadius(10);
    expectPosition(zero, 0, 0, 0, 0);
}

TEST(MeshLists3D, FacesOfTheShapesTheirNormalsAndWinding)
{
    CFaceList3D faces;
    faces.makeBoxTriangles();
    ASSERT_EQ(faces.size(), 12u);
    EXPECT_EQ(faces[11].index, (std::array<int32_t, 4>{6, 5, 4, 0}));
    // The make methods replace the list: the 12 triangles give way to two faces for each of the 2
    // steps.
    faces.makeStairwayFaces(2);
    ASSERT_EQ(faces.size(), 4u);
    EXPECT_EQ(faces[3].index, (std::array<int32_t, 4>{12, 13, 14, 15}));

    // The box's top (0, 1, 2, 3) runs (-1, 2, 1) -> (1, 2, 1) -> (1, 2, -1): (p1 - p0) x (p2 - p1)
    // = (2, 0, 0) x (0, 0, -2) = (0, 4, 0), up.
    CVertexList3D box;
    box.makeBox(2, 2, 2, 0);
    faces.makeBoxFaces();
    // Two awkward faces follow the box's six: one with no corners, and one naming vertex 9 of 8.
    // computeNormals must pass over both, and the second keeps a zero normal.
    faces.addFace();
    faces.addTriangle(0, 1, 9);
    faces.computeNormals(box);
    EXPECT_EQ(faces[0].normal.y, 1.0);
    EXPECT_EQ(faces[0].normal.x, 0.0);
    EXPECT_EQ(faces[6].count, 0);
    EXPECT_EQ(faces[7].normal.length(), 0.0);
    // The reversal depends on the corner count: the quad keeps its first corner and swaps the
    // second and fourth, while the triangle swaps its first and third and leaves the spare slot
    // alone.
    faces.flipWinding();
    EXPECT_EQ(faces[0].index, (std::array<int32_t, 4>{0, 3, 2, 1}));
    EXPECT_EQ(faces[7].index, (std::array<int32_t, 4>{9, 1, 0, 0}));
    EXPECT_EQ(faces.at(8), nullptr);
    CFaceList3D copy;
    copy.copyFrom(faces);
    EXPECT_EQ(copy.size(), 8u);
    copy.release();
    EXPECT_TRUE(copy.empty());
}

TEST(MeshLists3D, ObjectsBuildTheirMeshesFromTheLists)
{
    tolv::CMangaObject3D plane;
    plane.color = 0xff445566u;
    plane.setPlane(364, 273, 1, 1);
    EXPECT_EQ(plane.vertices.longestAxis, 0);
    EXPECT_EQ(plane.vertices[0].colour, 0xff445566u);
    // (-182, 0, -136.5) -> (182, 0, -136.5) -> (182, 0, 136.5): (364, 0, 0) x (0, 0, 273) is -y.
    EXPECT_DOUBLE_EQ(plane.faces[0].normal.y, -1.0);
    tolv::CMangaObject3D bounds;
    // The arguments are minimum and maximum pairs for x, y and z, so vertex 6 takes the largest x
    // and the smallest y and z. boxSize is not filled in by this route.
    bounds.setBoundingBox(-1, 1, 0, 2, -3, 3);
    EXPECT_EQ(bounds.kind, tolv::CMangaObject3D::kindBox);
    expectPosition(bounds.vertices, 6, 1, 0, -3);
    EXPECT_EQ(bounds.faces[0].normal.length(), 0.0); // no normals for a bounding box
    EXPECT_EQ(bounds.boxSize.x, 0.0);
}
