#include <gtest/gtest.h>

#include <vector>

#include "engine/curve/warp_geometry.h"
#include "engine/geometry/point2.h"
#include "engine/geometry/quad.h"

using tolv::TPoint2;
using tolv::TQuad;

namespace {

TQuad warpCorners(const TPoint2& tl, const TPoint2& tr, const TPoint2& br, const TPoint2& bl, double w, double h)
{
    TQuad q;
    q.addVertex(tl.x, tl.y, 0, 0);
    q.addVertex(tr.x, tr.y, w, 0);
    q.addVertex(br.x, br.y, w, h);
    q.addVertex(bl.x, bl.y, 0, h);
    return q;
}

void expectPoint(const TPoint2& p, double x, double y, const char* what)
{
    EXPECT_NEAR(p.x, x, 1e-9) << what;
    EXPECT_NEAR(p.y, y, 1e-9) << what;
}

} // namespace

TEST(WarpGeometry, ConvexityOfPolygons)
{
    struct Case {
        const char* what;
        tolv::TPointList points;
        int32_t expected;
    };
    const Case cases[] = {
        {"square clockwise", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1},
        {"square anticlockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 1},
        {"straight corner", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 1},
        {"bow-tie", {{0, 0}, {10, 0}, {0, 10}, {10, 10}}, -1},
        {"dent", {{0, 0}, {30, 0}, {10, 8}, {0, 30}}, -1},
        {"on a line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0},
        {"two points", {{0, 0}, {1, 1}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tolv::polygonConvexity(c.points), c.expected) << c.what;
    EXPECT_TRUE(tolv::isQuadConvex(warpCorners({0, 0}, {10, 0}, {10, 10}, {0, 10}, 1, 1)));
    EXPECT_FALSE(tolv::isQuadConvex(warpCorners({0, 0}, {10, 0}, {0, 10}, {10, 10}, 1, 1)));
    TQuad three;
    three.addVertex(0, 0, 0, 0);
    three.addVertex(1, 0, 0, 0);
    three.addVertex(0, 1, 0, 0);
    EXPECT_FALSE(tolv::isQuadConvex(three));
}

TEST(WarpGeometry, PerspectiveMidpointsOfARectangleAndATrapezoid)
{
    TPoint2 centre;
    TPoint2 top;
    TPoint2 bottom;
    TPoint2 left;
    TPoint2 right;
    // A rectangle: both vanishing points at infinity, plain midpoints.
    ASSERT_TRUE(tolv::perspectiveMidpoints({0, 0}, {10, 0}, {0, 6}, {10, 6}, centre, top, bottom, left, right));
    expectPoint(centre, 5, 3, "centre");
    expectPoint(top, 5, 0, "top");
    expectPoint(bottom, 5, 6, "bottom");
    expectPoint(left, 0, 3, "left");
    expectPoint(right, 10, 3, "right");
    // Top and bottom parallel, sides meeting at (20, 40): the diagonals cross at (20, 40 / 3), the
    // horizontal through it cuts the sides x = y / 2 and x = 40 - y / 2.
    ASSERT_TRUE(tolv::perspectiveMidpoints({0, 0}, {40, 0}, {10, 20}, {30, 20}, centre, top, bottom, left, right));
    expectPoint(centre, 20, 40.0 / 3, "centre");
    expectPoint(top, 20, 0, "top");
    expectPoint(bottom, 20, 20, "bottom");
    expectPoint(left, 20.0 / 3, 40.0 / 3, "left");
    expectPoint(right, 40 - 20.0 / 3, 40.0 / 3, "right");
    // A left side within 0.05 degrees of vertical is made vertical through its lower end.
    ASSERT_TRUE(tolv::perspectiveMidpoints({0.005, 0}, {10, 0}, {0, 10}, {10, 10}, centre, top, bottom, left, right));
    EXPECT_EQ(left.x, 0.0);
    // Degenerate cells have no crossing.
    EXPECT_FALSE(tolv::perspectiveMidpoints({0, 0}, {0, 0}, {0, 0}, {0, 0}, centre, top, bottom, left, right));
}

TEST(WarpGeometry, PerspectiveGridOfAnUntouchedRectangleIsUniform)
{
    std::vector<TQuad::TVertex> grid;
    const TQuad rect = warpCorners({4, 2}, {20, 2}, {20, 10}, {4, 10}, 16, 8);
    ASSERT_TRUE(tolv::buildPerspectiveGrid(2, rect, grid));
    ASSERT_EQ(grid.size(), 25u);
    for (int32_t r = 0; r <= 4; ++r)
        for (int32_t c = 0; c <= 4; ++c) {
            const TQuad::TVertex& v = grid[size_t(r * 5 + c)];
            EXPECT_NEAR(v.x, 4 + 4 * c, 1e-9) << r << "," << c;
            EXPECT_NEAR(v.y, 2 + 2 * r, 1e-9) << r << "," << c;
            EXPECT_DOUBLE_EQ(v.s, 4 * c);
            EXPECT_DOUBLE_EQ(v.t, 2 * r);
        }
    int32_t cells = 0;
    EXPECT_TRUE(tolv::forEachPerspectiveCell(2, rect, [&](const TQuad& q) {
        EXPECT_EQ(q.count, 4);
        ++cells;
    }));
    EXPECT_EQ(cells, 16);
    // A bow-tie or a quad on a line is refused before anything is made.
    EXPECT_FALSE(tolv::buildPerspectiveGrid(2, warpCorners({0, 0}, {10, 0}, {0, 10}, {10, 10}, 1, 1), grid));
    EXPECT_TRUE(grid.empty());
    EXPECT_FALSE(tolv::buildPerspectiveGrid(2, warpCorners({0, 0}, {1, 1}, {2, 2}, {3, 3}, 1, 1), grid));
    EXPECT_FALSE(tolv::forEachPerspectiveCell(2, warpCorners({0, 0}, {10, 0}, {0, 10}, {10, 10}, 1, 1),
                                              [&](const TQuad&) { ADD_FAILURE(); }));
}

TEST(WarpGeometry, BilinearCellsBlendTheCorners)
{
    const TQuad quad = warpCorners({0, 0}, {10, 0}, {14, 8}, {2, 6}, 20, 10);
    const TQuad::TVertex mid = tolv::bilinearQuadPoint(quad, 0.5, 0.5);
    EXPECT_DOUBLE_EQ(mid.x, 6.5);
    EXPECT_DOUBLE_EQ(mid.y, 3.5);
    EXPECT_DOUBLE_EQ(mid.s, 10);
    EXPECT_DOUBLE_EQ(mid.t, 5);
    int32_t cells = 0;
    TQuad last;
    tolv::forEachBilinearCell(3, quad, [&](const TQuad& q) {
        ++cells;
        last = q;
    });
    EXPECT_EQ(cells, 9);
    // The last cell (row 2, column 2) ends at the bottom-right corner.
    EXPECT_DOUBLE_EQ(last.vertices[2].x, 14);
    EXPECT_DOUBLE_EQ(last.vertices[2].y, 8);
    EXPECT_DOUBLE_EQ(last.vertices[2].s, 20);
}

TEST(WarpGeometry, MeshControlPointsExtrapolateOneStep)
{
    // Vertex (c, r) at (10 c + r, 10 r).
    tolv::TMeshRows mesh(3);
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c)
            mesh[size_t(r)].push_back(tolv::TMeshVertex{10.0 * c + r, 10.0 * r, 0, 0});
    expectPoint(tolv::meshControlPoint(mesh, 1, 1), 11, 10, "inside");
    // Before the first column: 2 Q - next = 2 (1, 10) - (11, 10).
    expectPoint(tolv::meshControlPoint(mesh, -1, 1), -9, 10, "left");
    expectPoint(tolv::meshControlPoint(mesh, 3, 1), 31, 10, "right");
    // A corner gets both steps: 3 Q - (10, 0) - (1, 10).
    expectPoint(tolv::meshControlPoint(mesh, -1, -1), -11, -10, "corner");
    expectPoint(tolv::meshControlPoint(mesh, 3, 3), 3 * 22.0 - 12 - 21, 3 * 20.0 - 20 - 10, "far corner");
}

TEST(WarpGeometry, MeshCellGridPassesThroughItsControlPoints)
{
    // An untouched 3 x 3 mesh is linear; moving the centre keeps it on the grid at that point.
    tolv::TMeshRows mesh(3);
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c)
            mesh[size_t(r)].push_back(tolv::TMeshVertex{8.0 * c, 8.0 * r, 8.0 * c, 8.0 * r});
    std::vector<TPoint2> grid;
    tolv::meshCellGrid(4, grid, mesh, 0, 0);
    ASSERT_EQ(grid.size(), 25u);
    for (int32_t gi = 0; gi <= 4; ++gi)
        for (int32_t gj = 0; gj <= 4; ++gj) {
            EXPECT_NEAR(grid[size_t(gi * 5 + gj)].x, 2.0 * gj, 1e-9);
            EXPECT_NEAR(grid[size_t(gi * 5 + gj)].y, 2.0 * gi, 1e-9);
        }
    mesh[1][1].x = 9.5;
    mesh[1][1].y = 6.25;
    for (const auto& cell : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
        tolv::meshCellGrid(4, grid, mesh, cell.first, cell.second);
        // The moved point is corner (4 - 4 column, 4 - 4 row) of each cell around it.
        const size_t at = size_t((cell.second == 0 ? 4 : 0) * 5 + (cell.first == 0 ? 4 : 0));
        EXPECT_DOUBLE_EQ(grid[at].x, 9.5);
        EXPECT_DOUBLE_EQ(grid[at].y, 6.25);
    }
    // The warp's cells: n x n per mesh cell, none for a ragged or single-row mesh.
    int32_t quads = 0;
    tolv::forEachMeshCell(4, mesh, [&](const TQuad&) { ++quads; });
    EXPECT_EQ(quads, 4 * 16);
    tolv::TMeshRows ragged = mesh;
    ragged[2].pop_back();
    tolv::forEachMeshCell(4, ragged, [&](const TQuad&) { ADD_FAILURE(); });
    tolv::TMeshRows single(1, mesh[0]);
    tolv::forEachMeshCell(4, single, [&](const TQuad&) { ADD_FAILURE(); });
}
