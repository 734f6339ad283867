#include <gtest/gtest.h>

#include "engine/image/spline_point.h"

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
        {{5, 1, 7, -3}, 0.0, 1.0},        // the segment starts at p1
        {{5, 1, 7, -3}, 1.0, 7.0},        // and ends at p2
        {{0, 1, 2, 3}, 0.25, 1.25},       // evenly spaced points give a straight line
        {{0, 0, 1, 1}, 0.5, 0.5},         // -1/8 + 1.5/4 + 0.25
        {{0, 0, 1, 1}, 0.25, 0.203125},   // -1/64 + 1.5/16 + 0.125
        {{0, 2, 0, 2}, 0.5, 1.0},         // m1 = m2 = 0: 4/8 - 6/4 + 2
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(tolv::catmullRom(c.p[0], c.p[1], c.p[2], c.p[3], c.t), c.value) << c.t;
    const tolv::TPoint2 p = tolv::splinePoint({0, 5}, {0, 5}, {1, 9}, {1, 9}, 0.5);
    EXPECT_DOUBLE_EQ(p.x, 0.5);
    EXPECT_DOUBLE_EQ(p.y, 7.0);
}

// Between (0, 0) and (10, 0) with the ends repeated, x(t) = -10 t^3 + 15 t^2 + 5 t; 10 samples
// (one per pixel) of which stride 3 keeps t = 0, 0.3, 0.6, 0.9, then the end point.
TEST(SplinePoint, StepKeepsEveryStrideThSampleAndTheEnd)
{
    const tolv::TPointList line = {{0, 0}, {10, 0}};
    tolv::TPointList out;
    EXPECT_EQ(tolv::makeSplinePointsStep(line, out, 3, false), 2u);
    const double xs[] = {0.0, 2.58, 6.24, 9.36, 10.0};
    ASSERT_EQ(out.size(), 5u);
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i].x, xs[i], 1e-9) << i;
        EXPECT_DOUBLE_EQ(out[i].y, 0.0) << i;
    }
    // Stride 1 (and any stride below it) is the plain curve.
    for (int32_t stride : {1, 0, -4}) {
        const tolv::TPointList bent = {{0, 0}, {10, 0}, {14, 9}, {30, 2}};
        tolv::TPointList plain;
        tolv::TPointList stepped;
        tolv::makeSplinePoints(bent, plain, false);
        tolv::makeSplinePointsStep(bent, stepped, stride, false);
        ASSERT_EQ(stepped.size(), plain.size()) << stride;
        for (size_t i = 0; i < plain.size(); ++i) {
            EXPECT_EQ(stepped[i].x, plain[i].x) << stride << " " << i;
            EXPECT_EQ(stepped[i].y, plain[i].y) << stride << " " << i;
        }
    }
    // Fewer than two points come out as they are, appended.
    tolv::TPointList one = {{7, 7}};
    EXPECT_EQ(tolv::makeSplinePointsStep({{3, 4}}, one, 2, false), 1u);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[1].x, 3.0);
    EXPECT_EQ(one[1].y, 4.0);
}

// The square (0, 0), (10, 0), (10, 10), (0, 10) closed by repeating its first three points: the
// segments from (10, 0) round to (10, 0) again, every neighbour a true one. Stride 5 keeps t = 0
// and 0.5 of each; the middle of the right edge bulges to x = 10 + 1.25
// (catmullRom(0, 10, 10, 0, 0.5) = -5/4 + 5/2 + 10), of the top edge to y = -1.25.
TEST(SplinePoint, StepClosedFormGoesOnceRound)
{
    const tolv::TPointList square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}};
    tolv::TPointList out;
    EXPECT_EQ(tolv::makeSplinePointsStep(square, out, 5, true), 7u);
    const tolv::TPointList expected = {{10, 0}, {11.25, 5}, {10, 10}, {5, 11.25}, {0, 10},
                                       {-1.25, 5}, {0, 0}, {5, -1.25}, {10, 0}};
    ASSERT_EQ(out.size(), expected.size());
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(out[i].y, expected[i].y, 1e-9) << i;
    }
    // A closed input too short to skip both ends gives nothing.
    tolv::TPointList none;
    EXPECT_EQ(tolv::makeSplinePointsStep({{0, 0}, {5, 0}, {5, 5}}, none, 1, true), 3u);
    EXPECT_TRUE(none.empty());
}
