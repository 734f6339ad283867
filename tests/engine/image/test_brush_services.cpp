/*
 * Checks small numeric and geometry helpers against values worked out by hand: fractional parts,
 * dither thresholds, fill defaults, falloff tables, edge crossings, quads and frame outlines. The
 * tests share no state; two helper functions turn a raw falloff table into a vector and compare
 * outlines point by point. The edge tests expect rows to be sampled 0.00123456789 below the
 * requested one, which explains their odd decimals and why a row at an edge's lower end misses it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/geometry/fractional_part.h"
#include "engine/geometry/polygon_list.h"
#include "engine/geometry/quad.h"
#include "engine/geometry/scan_edges.h"
#include "engine/image/dither_threshold.h"
#include "engine/pixel/fill_param.h"
#include "engine/pixel/radial_falloff.h"

namespace {

// The part is what remains after truncating towards zero: -1.25 gives -0.25, where rounding down
// would give 0.75.
TEST(BrushServices, FractionalPartKeepsTheSign)
{
    EXPECT_DOUBLE_EQ(tolv::fractionalPart(1.75), 0.75);
    EXPECT_DOUBLE_EQ(tolv::fractionalPart(-1.25), -0.25);
    EXPECT_DOUBLE_EQ(tolv::fractionalPart(3.0), 0.0);
}

TEST(BrushServices, DitherThresholdsRepeatEvery512Pixels)
{
    // A constant function would also pass the repeat checks, so at least one sample has to differ
    // from the threshold at (0, 0).
    bool varies = false;
    for (int32_t i = 0; i < 600; i += 7) {
        const uint8_t t = tolv::ditherThreshold(i, 3 * i);
        EXPECT_EQ(tolv::ditherThreshold(i + 512, 3 * i), t);
        // At i = 0 this reads (-512, -1024), so the pattern must also hold for negative
        // coordinates.
        EXPECT_EQ(tolv::ditherThreshold(i - 512, 3 * i - 1024), t);
        varies = varies || t != tolv::ditherThreshold(0, 0);
    }
    EXPECT_TRUE(varies);
}

TEST(BrushServices, FillParamDefaults)
{
    tolv::TFillParam p;
    EXPECT_EQ(p.quality, 1u);
    EXPECT_EQ(p.antialias, 0);
    EXPECT_EQ(p.supersample, 0);
    EXPECT_TRUE(p.result.isNull());
}

// Copies the table into a vector and frees it. The length is computed here as (r + 5) * 4,
// truncated: 24 for r = 1, and 20 for r = 0.1. A null table becomes an empty vector.
std::vector<int32_t> brushFalloff(double r, int32_t scale, double hardness)
{
    int32_t* t = tolv::makeRadialFalloff(r, scale, hardness);
    std::vector<int32_t> out;
    if (t) {
        out.assign(t, t + int32_t((r + 5) * 4));
        free(t);
    }
    return out;
}

TEST(BrushServices, RadialFalloffTable)
{
    // Radius 1: 24 entries, entry i at distance sqrt(i / 4); exp(-d^2 / 0.14609...) x 255.
    const std::vector<int32_t> soft = brushFalloff(1, 255, 1);
    ASSERT_EQ(soft.size(), 24u);
    EXPECT_EQ(soft[0], 255);
    EXPECT_EQ(soft[1], 46); // exp(-1.71125) = 0.1806
    EXPECT_EQ(soft[2], 8);  // exp(-3.42250) = 0.0326
    EXPECT_EQ(soft[4], 0);
    // Hardness 3 at d = 0.5: g = 0.125, exp(-0.10695) = 0.8986.
    EXPECT_EQ(brushFalloff(1, 1000, 3)[1], 898);
    // Hardness outside 1..100 is clamped.
    EXPECT_EQ(brushFalloff(1, 255, 0.5), soft);
    EXPECT_EQ(brushFalloff(1, 1000, 250), brushFalloff(1, 1000, 100));
    // Radii below 0.25 still divide by 1.
    EXPECT_EQ(brushFalloff(0.1, 255, 1).size(), 20u);
    // A radius of -5 brings the entry count (r + 5) * 4 to zero, and 1e12 takes it far past
    // int32_t; both must give null.
    EXPECT_EQ(tolv::makeRadialFalloff(-5, 255, 1), nullptr);
    EXPECT_EQ(tolv::makeRadialFalloff(1e12, 255, 1), nullptr);
}

TEST(BrushServices, ScanEdgesCrossRowsOffVertices)
{
    // The points trace a Z: down to the right, down to the left, then level along y = 20.
    const std::vector<tolv::TPoint2> pts = {{0, 0}, {10, 10}, {0, 20}, {20, 20}};
    tolv::TScanEdges all;
    all.addEdge(&pts[0], &pts[1]);
    all.addEdge(&pts[1], &pts[2]);
    all.addEdge(&pts[2], &pts[3]); // horizontal
    all.computeSlopes();
    EXPECT_EQ(all.edge(0).downward, 1);
    EXPECT_EQ(all.edge(1).slope, -1.0);
    EXPECT_EQ(all.edge(2).mostlyHorizontal, 1);
    double x = -1;
    // The row through the shared vertex only meets the edge that continues below it.
    EXPECT_FALSE(all.xAtRow(0, 10, x));
    EXPECT_TRUE(all.xAtRow(1, 10, x));
    // The row is sampled at 10.00123456789, and edge 1 has slope -1 from (10, 10), so x falls
    // short of 10 by the same nudge. Edge 0 ends at y = 10 and is already passed.
    EXPECT_DOUBLE_EQ(x, 10 - 0.00123456789);
    EXPECT_TRUE(all.xAtRow(0, 4, x));
    EXPECT_DOUBLE_EQ(x, 4.00123456789);
    EXPECT_FALSE(all.xAtRow(2, 19.999, x));
    EXPECT_FALSE(all.xAtRow(2, 20, x));
    // Only edges 0 to 2 exist; an index past them reports no crossing.
    EXPECT_FALSE(all.xAtRow(7, 4, x));

    tolv::TScanEdges band;
    all.collectRowEdges(band, 0, 5);
    EXPECT_EQ(band.size(), 1u);
    band.clear();
    all.collectRowEdges(band, 10, 16); // ends included: the first edge touches row 10
    // The three include the level edge at y = 20, so 16 cannot be read as the last row of the
    // band.
    EXPECT_EQ(band.size(), 3u);
}

TEST(BrushServices, QuadHoldsFourVerticesAndInterpolatesEdges)
{
    tolv::TQuad quad;
    EXPECT_TRUE(quad.addVertex(0, 0, 0, 0));
    EXPECT_TRUE(quad.addVertex(10, 0, 1, 0));
    EXPECT_TRUE(quad.addVertex(10, 10, 1, 1));
    EXPECT_TRUE(quad.addVertex(0, 10, 0, 1));
    // A fifth vertex is refused and the count stays at 4.
    EXPECT_FALSE(quad.addVertex(5, 5, 5, 5));
    EXPECT_EQ(quad.count, 4);
    double x = 0, y = 0;
    quad.getVertex(2, x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);

    tolv::TEdgeList edges;
    // The modulo closes the outline: edge 3 runs from vertex 3 back to vertex 0, making edge 1 the
    // right side and edge 3 the left.
    for (int32_t i = 0; i < 4; ++i)
        edges.addEdge(&quad.vertices[i], &quad.vertices[(i + 1) % 4]);
    double s = 0, t = 0;
    EXPECT_FALSE(edges.intersectRow(0, 0, x, s, t)); // horizontal
    ASSERT_TRUE(edges.intersectRow(1, 4, x, s, t));
    EXPECT_DOUBLE_EQ(x, 10);
    EXPECT_DOUBLE_EQ(s, 1);
    // t runs from 0 to 1 over ten rows, so the nudged row gives 4.00123456789 / 10.
    EXPECT_DOUBLE_EQ(t, 0.400123456789);
    ASSERT_TRUE(edges.intersectRow(3, 4, x, s, t)); // edge drawn upwards
    EXPECT_DOUBLE_EQ(t, 0.400123456789);
    EXPECT_FALSE(edges.intersectRow(1, 10, x, s, t)); // nudged below the edge's end
    EXPECT_FALSE(edges.intersectRow(4, 4, x, s, t));
}

void brushExpectOutline(const tolv::TPointList& got, const tolv::TPointList& expected)
{
    // A fatal failure leaves only this helper, which keeps the loop from indexing past the shorter
    // list; the calling test carries on.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-12) << i;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-12) << i;
    }
}

TEST(BrushServices, PolygonOrientationOnAYDownCanvas)
{
    // With y growing downwards, going right and then down is clockwise on screen, and that winding
    // must give -1.
    const tolv::TPointList clockwise = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const tolv::TPointList counter = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    EXPECT_EQ(tolv::polygonOrientation(clockwise), -1);
    EXPECT_EQ(tolv::polygonOrientation(counter), 1);
    // Two points enclose no area, so there is no winding to report.
    EXPECT_EQ(tolv::polygonOrientation({{0, 0}, {1, 1}}), 0);
}

TEST(BrushServices, FrameOutlines)
{
    const tolv::TPointList square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    tolv::TPolygonList list;
    list.polygons.push_back({{1, 1}}); // replaced, not appended to
    list.makeFrameOutlines(square, 2, false);
    ASSERT_EQ(list.polygons.size(), 2u);
    // A width of 2 is split around the square, 1 to each side: the first outline lies inside it
    // and the second outside.
    brushExpectOutline(list.polygons[0], {{1, 1}, {9, 1}, {9, 9}, {1, 9}});
    brushExpectOutline(list.polygons[1], {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}});

    // Inside mode puts the offset outline on the inner side whatever the winding.
    list.makeFrameOutlines(square, 2, true);
    // Here the whole width goes inwards, and the second outline is the square itself.
    brushExpectOutline(list.polygons[0], {{2, 2}, {8, 2}, {8, 8}, {2, 8}});
    brushExpectOutline(list.polygons[1], square);
    const tolv::TPointList counter = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    list.makeFrameOutlines(counter, 2, true);
    // The outline keeps the vertex order of its input, so the reversed square gives the same
    // corners in reverse winding.
    brushExpectOutline(list.polygons[0], {{2, 2}, {2, 8}, {8, 8}, {8, 2}});

    // A straight run: the offset point of the middle vertex is the vertex plus the offset.
    list.makeFrameOutlines({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, false);
    // Both edges at (5, 0) lie on one line, so their offset lines have no single crossing point;
    // the vertex moves straight by 1 to (5, 1).
    brushExpectOutline(list.polygons[0], {{1, 1}, {5, 1}, {9, 1}, {9, 9}, {1, 9}});
}

} // namespace
