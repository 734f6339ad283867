/*
 * Checks how scan rows cross the edges of a small triangle, and what x, s and t come out at the
 * crossing. The edges point straight into the quad's vertex array, so vertices are added first and
 * each test keeps quad and edge list together. One query takes the row as given, the other first
 * moves it down by a small offset, and the tests hold the two side by side.
 */
#include "engine/geometry/quad.h"

#include <gtest/gtest.h>

#include "engine/geometry/scan_edges.h"

namespace {

// A triangle whose middle vertex (10, 5) is shared by edges 0 and 1; edge 2 is vertical.
struct QuadEdgeFixture {
    // The edge list hands back these very addresses, so the quad must outlive it, and a copied
    // fixture would still point into the original's vertices.
    tolv::TQuad quad;
    tolv::TEdgeList edges;
    QuadEdgeFixture()
    {
        quad.addVertex(0, 0, 100, 200);
        quad.addVertex(10, 5, 110, 210);
        quad.addVertex(0, 10, 120, 220);
        // The modulo closes the triangle: edge 2 runs from vertex 2 back to vertex 0.
        for (int32_t i = 0; i < 3; ++i)
            edges.addEdge(&quad.vertices[i], &quad.vertices[(i + 1) % 3]);
    }
};

TEST(QuadEdges, VerticesAndEdgesReadBack)
{
    QuadEdgeFixture f;
    double x = -1, y = -1, s = -1, t = -1;
    f.quad.getVertexAll(1, x, y, s, t);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(s, 110);
    EXPECT_EQ(t, 210);
    f.quad.getVertexAll(4, x, y, s, t); // outside: untouched
    EXPECT_EQ(x, 10);
    const tolv::TQuad::TVertex* a = nullptr;
    const tolv::TQuad::TVertex* b = nullptr;
    f.edges.getEdge(2, a, b);
    EXPECT_EQ(a, &f.quad.vertices[2]);
    EXPECT_EQ(b, &f.quad.vertices[0]);
    // There is no edge 3, so both pointers keep what edge 2 gave.
    f.edges.getEdge(3, a, b);
    EXPECT_EQ(a, &f.quad.vertices[2]);

    f.quad.addVertex(1, 1, 1, 1);
    EXPECT_FALSE(f.quad.addVertex(9, 9, 9, 9)); // full
    EXPECT_EQ(f.quad.count, 4);
    f.quad.getVertexAll(3, x, y, s, t);
    EXPECT_EQ(x, 1);
}

TEST(QuadEdges, RowsThroughAVertex)
{
    QuadEdgeFixture f;
    double x, s, t;
    // Exactly through (10, 5): both edges report the vertex's own values.
    for (int32_t i : {0, 1}) {
        ASSERT_TRUE(f.edges.intersectRowExact(i, 5, x, s, t)) << i;
        EXPECT_EQ(x, 10);
        EXPECT_EQ(s, 110);
        EXPECT_EQ(t, 210);
    }
    // Nudged to 5.00123456789 the row is below the vertex: only edge 1 spans it.
    EXPECT_FALSE(f.edges.intersectRow(0, 5, x, s, t));
    ASSERT_TRUE(f.edges.intersectRow(1, 5, x, s, t));
    // Edge 1 drops five rows, from (10, 5) to (0, 10), so the offset covers this share of it; over
    // the full edge x falls by 10 and s rises by 10.
    const double fraction = tolv::kScanRowOffset / 5;
    EXPECT_DOUBLE_EQ(x, 10 - 10 * fraction);
    EXPECT_DOUBLE_EQ(s, 110 + 10 * fraction);
    // Ends of the closed span count; beyond them nothing.
    ASSERT_TRUE(f.edges.intersectRowExact(2, 0, x, s, t));
    EXPECT_EQ(t, 200);
    EXPECT_FALSE(f.edges.intersectRowExact(2, 10.5, x, s, t));
    // Row 10 is the edge's last row, and the offset pushes it just past the end.
    EXPECT_FALSE(f.edges.intersectRow(2, 10, x, s, t));
    EXPECT_FALSE(f.edges.intersectRowExact(3, 5, x, s, t));
}

TEST(QuadEdges, AHorizontalEdgeNeverCrossesARow)
{
    tolv::TQuad quad;
    quad.addVertex(0, 4, 0, 0);
    quad.addVertex(10, 4, 1, 1);
    tolv::TEdgeList edges;
    edges.addEdge(&quad.vertices[0], &quad.vertices[1]);
    double x, s, t;
    // The middle value makes the offset query land on row 4 itself, up to rounding, where an edge
    // of zero height has no slope to interpolate along.
    for (double y : {4.0, 4.0 - tolv::kScanRowOffset, 3.5}) {
        EXPECT_FALSE(edges.intersectRowExact(0, y, x, s, t)) << y;
        EXPECT_FALSE(edges.intersectRow(0, y, x, s, t)) << y;
    }
}

} // namespace
