#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/curve/spline_point.h"

// m1 = (p2 - p0) / 2, m2 = (p3 - p1) / 2; value = (2 p1 - 2 p2 + m1 + m2) t^3
// + (3 p2 - 3 p1 - 2 m1 - m2) t^2 + m1 t + p1.
TEST(SplinePoint, CatmullRomValues)
{
    struct Case {
        double p[4];
        double t;
        double value;
    };
    const Case cases[] = {
        {{5, 1, 7, -3}, 0.0, 1.0},      // the segment starts at p1
        {{5, 1, 7, -3}, 1.0, 7.0},      // and ends at p2
        {{0, 1, 2, 3}, 0.25, 1.25},     // evenly spaced points give a straight line
        {{0, 0, 1, 1}, 0.5, 0.5},       // -1/8 + 1.5/4 + 0.25
        {{0, 0, 1, 1}, 0.25, 0.203125}, // -1/64 + 1.5/16 + 0.125
        {{0, 2, 0, 2}, 0.5, 1.0},       // m1 = m2 = 0: 4/8 - 6/4 + 2
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(tolv::catmullRom(c.p[0], c.p[1], c.p[2], c.p[3], c.t), c.value) << c.t;
    const tolv::TPoint2 p = tolv::splinePoint({0, 5}, {0, 5}, {1, 9}, {1, 9}, 0.5);
    EXPECT_DOUBLE_EQ(p.x, 0.5);
    EXPECT_DOUBLE_EQ(p.y, 7.0);
}

TEST(SplinePoint, SubdivisionsByEstimatedLength)
{
    const struct {
        double length;
        int32_t count;
    } cases[] = {
        {0.0, 1},   {1.5, 1},   {2.0, 5},  {10.0, 5},     {15.0, 5},         {15.5, 7},
        {20.0, 10}, {30.0, 15}, {31.0, 6}, {1000.0, 200}, {1.0e30, 1000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tolv::splineSubdivisions(c.length), c.count) << c.length;
    EXPECT_DOUBLE_EQ(tolv::pointDistance({1, 2}, {4, 6}), 5.0);
    EXPECT_EQ(tolv::pointDistance({1, 2}, {1, 2}), 0.0);
}

// Beyond the ends of (0, 0), (10, 0), (10, 10): backwards from (0, 0) at angle 2 pi - (-pi / 2),
// a quarter of 10 out, gives (0, 2.5); forwards from (10, 10) at 2 (pi / 2) - 0 gives (7.5, 10).
TEST(SplinePoint, PhantomPointsContinueThePathAtItsEnds)
{
    const tolv::TPointList bend = {{0, 0}, {10, 0}, {10, 10}};
    const struct {
        int32_t index;
        double x, y;
    } cases[] = {{-1, 0.0, 2.5}, {-7, 0.0, 2.5}, {0, 0.0, 0.0}, {2, 10.0, 10.0}, {3, 7.5, 10.0}, {9, 7.5, 10.0}};
    for (const auto& c : cases) {
        const tolv::TPoint2 p = tolv::pathPointExtended(bend, c.index);
        EXPECT_NEAR(p.x, c.x, 1e-12) << c.index;
        EXPECT_NEAR(p.y, c.y, 1e-12) << c.index;
    }
    // Shorter paths repeat their ends; an empty one gives the origin.
    const tolv::TPointList two = {{3, 4}, {8, 1}};
    EXPECT_EQ(tolv::pathPointExtended(two, -1).x, 3.0);
    EXPECT_EQ(tolv::pathPointExtended(two, 2).x, 8.0);
    EXPECT_EQ(tolv::pathPointExtended({}, 0).x, 0.0);
    EXPECT_EQ(tolv::pathPointExtended({}, 0).y, 0.0);
}

// Between (0, 0) and (10, 0) with the ends as their own neighbours, x(t) = -10 t^3 + 15 t^2 + 5 t:
// the five chords add up to 10, so 5 samples at t = 0, 0.2 .. 0.8, then the end point.
TEST(SplinePoint, OpenPathSamplesEachSegmentByItsLength)
{
    const tolv::TPointList line = {{0, 0}, {10, 0}};
    tolv::TPointList out = {{99, 99}}; // replaced, not appended to
    tolv::makeSplinePoints(line, out, false);
    const double xs[] = {0.0, 1.52, 3.76, 6.24, 8.48, 10.0};
    ASSERT_EQ(out.size(), 6u);
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i].x, xs[i], 1e-9) << i;
        EXPECT_EQ(out[i].y, 0.0) << i;
    }
    // Step 2 keeps t = 0, 0.4 and 0.8; a step below 1 counts as 1.
    EXPECT_EQ(tolv::makeSplinePointsStep(line, out, 2, false), 2u);
    const double kept[] = {0.0, 3.76, 8.48, 10.0};
    ASSERT_EQ(out.size(), 4u);
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i].x, kept[i], 1e-9) << i;
    tolv::makeSplinePointsStep(line, out, -3, false);
    EXPECT_EQ(out.size(), 6u);

    // Fewer than two points give nothing; a segment of length 0 gives no point, the end stays.
    tolv::makeSplinePoints({{3, 4}}, out, false);
    EXPECT_TRUE(out.empty());
    tolv::makeSplinePoints({{3, 4}, {3, 4}}, out, false);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].x, 3.0);
}

// The square (0, 0), (10, 0), (10, 10), (0, 10) closed by repeating its first three points: the
// curve runs from (10, 0) round to (10, 0). The right edge is x = -5 t^2 + 5 t + 10,
// y = -10 t^3 + 15 t^2 + 5 t (length under 15: 5 samples); step 2 keeps t = 0, 0.4, 0.8 of each
// edge, the others being the same curve turned.
TEST(SplinePoint, ClosedPathGoesOnceRound)
{
    const tolv::TPointList square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}};
    tolv::TPointList out;
    EXPECT_EQ(tolv::makeSplinePointsStep(square, out, 2, true), 7u);
    const tolv::TPointList expected = {{10, 0},      {11.2, 3.76}, {10.8, 8.48}, {10, 10},     {6.24, 11.2},
                                       {1.52, 10.8}, {0, 10},      {-1.2, 6.24}, {-0.8, 1.52}, {0, 0},
                                       {3.76, -1.2}, {8.48, -0.8}, {10, 0}};
    ASSERT_EQ(out.size(), expected.size());
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(out[i].y, expected[i].y, 1e-9) << i;
    }
    // Four points: only the segment from point 1 to point 2, and no end point.
    tolv::makeSplinePoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, out, true);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].x, 10.0);
    EXPECT_EQ(out[0].y, 0.0);
    // Three points: nothing.
    tolv::makeSplinePoints({{0, 0}, {5, 0}, {5, 5}}, out, true);
    EXPECT_TRUE(out.empty());
}

TEST(SplinePoint, NearestVertexPrefersTheLaterOfEqualPoints)
{
    int32_t index = -1;
    EXPECT_DOUBLE_EQ(tolv::nearestVertex({{0, 0}, {10, 0}, {10, 0}}, 9, 1, index), std::sqrt(2.0));
    EXPECT_EQ(index, 2);
    EXPECT_DOUBLE_EQ(tolv::nearestVertex({{0, 0}, {10, 0}}, -3, 4, index), 5.0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(tolv::nearestVertex({}, 5, 5, index), 0.0);
    EXPECT_EQ(index, 0);
}

TEST(SplinePoint, CentroidIsTheMeanAndTheOriginForNoPoints)
{
    double x = 7.0;
    double y = 7.0;
    EXPECT_TRUE(tolv::pointsCentroid({{0, 0}, {4, 0}, {4, 6}, {0, 2}}, x, y));
    EXPECT_DOUBLE_EQ(x, 2.0);
    EXPECT_DOUBLE_EQ(y, 2.0);
    EXPECT_FALSE(tolv::pointsCentroid({}, x, y));
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
}
