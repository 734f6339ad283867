/*
 * Exercises one-coordinate cubic curves given by four control values, their pairing as x and y to
 * measure length, and point lookup with a clamped index. Inputs are mostly small integers and
 * binary fractions, so results can be compared exactly; only the chord sums need a tolerance.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/curve/cubic_curve.h"
#include "engine/curve/spline_point.h"

namespace {

TEST(CubicCurve, EndsRangeStraightnessAndOffset)
{
    tolv::TCubicCurve c(1, 5, -2, 3);
    EXPECT_EQ(c.value(0), 1.0);
    EXPECT_EQ(c.value(1), 3.0);
    // (1/8) 1 + (3/8) 5 + (3/8) (-2) + (1/8) 3 = (1 + 15 - 6 + 3) / 8.
    EXPECT_EQ(c.value(0.5), 13.0 / 8);
    double low = 0;
    double high = 0;
    // The range spans the control values, not the curve's own extremes: -2 and 5 are the two inner
    // controls, which the curve is pulled towards but does not reach.
    c.range(low, high);
    EXPECT_EQ(low, -2.0);
    EXPECT_EQ(high, 5.0);
    EXPECT_FALSE(c.isStraight());
    c.offset(2);
    EXPECT_EQ(c.p0, 3.0);
    EXPECT_EQ(c.p3, 5.0);
    // Tension 0 pulls no control point off its end.
    EXPECT_TRUE(tolv::TCubicCurve::throughPoints(7, 1, 4, 9, 0).isStraight());
    EXPECT_FALSE(tolv::TCubicCurve::throughPoints(7, 1, 4, 9, 0.2).isStraight());
}

TEST(CubicCurve, LengthByChords)
{
    // The controls (0, 0, 3, 3) and (0, 0, 4, 4) keep y at 4/3 of x while both only grow, so the
    // chords lie end to end on a 3-4-5 line and their sum does not depend on n.
    const tolv::TCubicCurve x = tolv::TCubicCurve::throughPoints(0, 0, 3, 3, 0);
    const tolv::TCubicCurve y = tolv::TCubicCurve::throughPoints(0, 0, 4, 4, 0);
    for (const int n : {1, 2, 7, 16})
        EXPECT_NEAR(tolv::bezierLength(x, y, n), 5.0, 1e-12) << n;
    EXPECT_EQ(tolv::bezierLength(x, y, 0), 0.0);
    EXPECT_EQ(tolv::bezierLength(x, y, -3), 0.0);
}

TEST(CubicCurve, BezierSetGetAndSegmentFromFourPoints)
{
    tolv::TCubicBezier c;
    // Starting from -1 shows that get overwrites all four values; untouched ones would sum to -4.
    double v[4] = {-1, -1, -1, -1};
    c.get(v[0], v[1], v[2], v[3]);
    EXPECT_EQ(v[0] + v[1] + v[2] + v[3], 0.0);
    c.set(1, 5, -2, 3);
    c.get(v[0], v[1], v[2], v[3]);
    EXPECT_EQ(v[0], 1.0);
    EXPECT_EQ(v[1], 5.0);
    EXPECT_EQ(v[2], -2.0);
    EXPECT_EQ(v[3], 3.0);

    // Segment from b = (1, 2) to c = (4, 6) between a = (0, 0) and d = (9, 4), tension 1/4:
    // x = (1, 1 + 4/4, 4 - 8/4, 4), y = (2, 2 + 6/4, 6 - 2/4, 6).
    tolv::TCubicBezier x;
    tolv::TCubicBezier y;
    tolv::makeBezierSegment({0, 0}, {1, 2}, {4, 6}, {9, 4}, x, y, 0.25);
    // Tension 1/4 keeps 3.5 and 5.5 exact in binary, which the equality checks below rely on.
    const double expected[2][4] = {{1, 2, 2, 4}, {2, 3.5, 5.5, 6}};
    const tolv::TCubicBezier* curves[2] = {&x, &y};
    for (int axis = 0; axis < 2; ++axis) {
        curves[axis]->get(v[0], v[1], v[2], v[3]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(v[i], expected[axis][i]) << axis << " " << i;
    }
    EXPECT_EQ(x.value(0), 1.0);
    EXPECT_EQ(x.value(1), 4.0);
    EXPECT_EQ(x.value(0.5), 17.0 / 8); // (1 + 3 * 2 + 3 * 2 + 4) / 8
    EXPECT_FALSE(y.isStraight());

    // Tension 0 gives the straight segment (0, 0) to (3, 4), 5 long by any number of chords,
    // also when its curves are kept side by side.
    std::array<tolv::TCubicBezier, 2> xy;
    // With tension 0 the outer points (-7, 2) and (8, -1) have no influence on the controls.
    tolv::makeBezierSegment({-7, 2}, {0, 0}, {3, 4}, {8, -1}, xy[0], xy[1], 0);
    EXPECT_TRUE(xy[0].isStraight());
    EXPECT_TRUE(xy[1].isStraight());
    for (const int n : {1, 3, 10})
        EXPECT_NEAR(tolv::bezierLength(xy, n), 5.0, 1e-12) << n;
    EXPECT_EQ(tolv::bezierLength(xy, 0), 0.0);
}

TEST(CubicCurve, PointAtClampedRepeatsTheEnds)
{
    const tolv::TPointList points = {{1, 2}, {3, 4}, {5, 6}};
    EXPECT_EQ(tolv::pointAtClamped(points, -1).x, 1.0);
    EXPECT_EQ(tolv::pointAtClamped(points, 1).y, 4.0);
    // Index 3 is the first one past the end, since the valid ones are 0 to 2.
    EXPECT_EQ(tolv::pointAtClamped(points, 3).x, 5.0);
    EXPECT_EQ(tolv::pointAtClamped(points, 1000).y, 6.0);
    // An empty list has no end to repeat, so the origin comes back.
    EXPECT_EQ(tolv::pointAtClamped({}, 0).x, 0.0);
    EXPECT_EQ(tolv::pointAtClamped({}, 0).y, 0.0);
}

} // namespace
