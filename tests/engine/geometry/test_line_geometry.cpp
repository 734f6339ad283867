#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/geometry/disc_spans.h"
#include "engine/geometry/line2.h"
#include "engine/geometry/nearest_edge.h"
#include "engine/geometry/nearly_equal.h"
#include "engine/geometry/polygon_as_rect.h"
#include "engine/geometry/vector_length.h"

using tolv::TLine;
using tolv::TPoint2;

TEST(LineGeometry, ProjectsInsideIsTheBandBetweenTheEnds)
{
    const TLine segment(0, 0, 10, 0);
    const struct {
        TPoint2 q;
        bool inside;
    } cases[] = {
        {{5, 7}, true}, {{10, -3}, true}, {{0, 0}, true}, {{10, 0}, true}, {{10.001, 0}, false}, {{-0.001, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(segment.projectsInside(c.q), c.inside) << c.q.x << "," << c.q.y;
    EXPECT_TRUE(TLine(3, 3, 3, 3).projectsInside(TPoint2{-50, 80})); // a point line lets every point pass
}

TEST(LineGeometry, DistanceToFindsTheFootByTheKindOfLine)
{
    const struct {
        TLine line;
        TPoint2 q;
        double distance, fx, fy;
    } cases[] = {
        {{0, 0, 10, 10}, {10, 0}, std::sqrt(50.0), 5, 5}, // oblique
        {{0, 4, 10, 4}, {3, -2}, 6, 3, 4},                // horizontal
        {{7, 0, 7, 9}, {2, 5}, 5, 7, 5},                  // vertical
        {{2, 3, 2, 3}, {9, 9}, 0, 2, 3},                  // A = B: the foot is A
        // slope 1/2 through the origin from (0, 5): foot at x = 5 / (1/2 + 2) = 2, y = 1.
        {{0, 0, 4, 2}, {0, 5}, std::sqrt(4.0 + 16.0), 2, 1},
    };
    for (const auto& c : cases) {
        double d = -1, fx = -1, fy = -1;
        c.line.distanceTo(c.q, d, fx, fy);
        EXPECT_NEAR(d, c.distance, 1e-12);
        EXPECT_NEAR(fx, c.fx, 1e-12);
        EXPECT_NEAR(fy, c.fy, 1e-12);
    }
}

TEST(LineGeometry, SetVectorLengthKeepsDirection)
{
    const struct {
        double dx, dy, length, ex, ey;
    } cases[] = {
        {3, 4, 1, 0.6, 0.8}, {3, 4, 10, 6, 8}, {3, 4, -10, 6, 8}, {3, 4, 0, 0, 0}, {0, 0, 5, 0, 0},
    };
    for (const auto& c : cases) {
        double x = c.dx, y = c.dy;
        tolv::setVectorLength(x, y, c.length);
        EXPECT_NEAR(x, c.ex, 1e-12);
        EXPECT_NEAR(y, c.ey, 1e-12);
    }
}

TEST(LineGeometry, NearlyEqualAllowsOneUnitOfTheLastPlace)
{
    EXPECT_TRUE(tolv::nearlyEqual(0.1 + 0.2, 0.3));
    EXPECT_TRUE(tolv::nearlyEqual(1e6, std::nextafter(1e6, 2e6)));
    EXPECT_FALSE(tolv::nearlyEqual(1e6, 1e6 + 1e6 * 0x1p-50));
    EXPECT_FALSE(tolv::nearlyEqual(1.0, 1.0 + 0x1p-50));
}

TEST(LineGeometry, PolygonAsRectBothWalkingOrders)
{
    double x = 0, y = 0, w = 0, h = 0;
    // Vertical side first, from the bottom-right corner.
    ASSERT_TRUE(tolv::polygonAsRect({{10, 20}, {10, 5}, {0, 5}, {0, 20}}, x, y, w, h));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 15);
    // Horizontal side first.
    ASSERT_TRUE(tolv::polygonAsRect({{1, 2}, {8, 2}, {8, 6}, {1, 6}}, x, y, w, h));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 4);
    EXPECT_FALSE(tolv::polygonAsRect({{0, 0}, {8, 1}, {8, 6}, {0, 6}}, x, y, w, h)); // a slanted side
    EXPECT_FALSE(tolv::polygonAsRect({{0, 0}, {8, 0}, {8, 6}}, x, y, w, h));
    EXPECT_FALSE(tolv::polygonAsRect({{0, 0}, {8, 0}, {8, 6}, {0, 6}, {0, 0}}, x, y, w, h));
}

TEST(LineGeometry, NearestEdgeSkipsEdgesTheFootMisses)
{
    // Square (0, 0) (10, 0) (10, 10) (0, 10).
    const tolv::TPointList square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    int32_t index = 7;
    double fx = -1, fy = -1;
    // (2, 5) is 2 from the closing edge 3 (x = 0), 5 from edges 0 and 2, 8 from edge 1; an open
    // path has no edge 3.
    EXPECT_DOUBLE_EQ(tolv::nearestEdge(square, true, TPoint2{2, 5}, index, fx, fy), 2);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(fx, 0);
    EXPECT_EQ(fy, 5);
    EXPECT_DOUBLE_EQ(tolv::nearestEdge(square, false, TPoint2{2, 5}, index, fx, fy), 5);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(fx, 2);
    EXPECT_EQ(fy, 0);
    // The centre is 5 from all four edges: the lowest index wins.
    EXPECT_DOUBLE_EQ(tolv::nearestEdge(square, true, TPoint2{5, 5}, index, fx, fy), 5);
    EXPECT_EQ(index, 0);
    // A point beyond both ends of the only edge: none qualifies.
    EXPECT_EQ(tolv::nearestEdge({{0, 0}, {10, 0}}, false, TPoint2{20, 3}, index, fx, fy), 0);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(tolv::nearestEdge({}, true, TPoint2{1, 1}, index, fx, fy), 0);
    EXPECT_EQ(index, -1);
}

TEST(LineGeometry, DiscSpansForSmallRadiiAndTheLimits)
{
    std::vector<tolv::TIntPoint> spans = {{9, 9}};
    tolv::makeDiscSpans(spans, 2);
    // Rows -2..2: w = 0, 1 (sqrt 3), 2, 1, 0; appended after what the list held.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{9, 9}, {0, -2}, {0, -2}, {-1, -1}, {1, -1}, {-2, 0},
                                                               {2, 0}, {-1, 1}, {1, 1},  {0, 2},   {0, 2}};
    ASSERT_EQ(spans.size(), expected.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(spans[i].x, expected[i].first) << i;
        EXPECT_EQ(spans[i].y, expected[i].second) << i;
    }
    spans.clear();
    tolv::makeDiscSpans(spans, 0);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].x, 0);
    spans.clear();
    tolv::makeDiscSpans(spans, 1000);
    ASSERT_EQ(spans.size(), 4002u);
    EXPECT_EQ(spans[2000].x, -1000); // row 0
    EXPECT_EQ(spans[2001].x, 1000);
    // Beyond the largest brush radius, and radii whose square overflows an int, append nothing.
    for (const int32_t r : {-1, 1001, 46341, 2147483647}) {
        spans.clear();
        tolv::makeDiscSpans(spans, r);
        EXPECT_TRUE(spans.empty()) << r;
    }
}
