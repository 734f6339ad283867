/*
 * Checks cubics in one variable, the length of a curve built from an x cubic and a y cubic, and
 * clamped access to a point list.
 */
#include <gtest/gtest.h>

#include "engine/geometry/cubic_curve.h"
#include "engine/geometry/spline_point.h"

namespace {

TEST(CubicCurve, EndsRangeStraightnessAndOffset)
{
    tolv::TCubicCurve c(1, 5, -2, 3);
    EXPECT_EQ(c.valueAt(0), 1.0);
    EXPECT_EQ(c.valueAt(1), 3.0);
    // (1/8) 1 + (3/8) 5 + (3/8) (-2) + (1/8) 3 = (1 + 15 - 6 + 3) / 8.
    EXPECT_EQ(c.valueAt(0.5), 13.0 / 8);
    double low = 0;
    double high = 0;
    // The range is that of the four control values, not of the curve, which stays inside it and
    // only touches 1 and 3 at its ends.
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
    // Tension 0 leaves both cubics straight, so the curve is the segment (0, 0)-(3, 4) and any
    // positive number of chords adds up to 5.
    const tolv::TCubicCurve x = tolv::TCubicCurve::throughPoints(0, 0, 3, 3, 0);
    const tolv::TCubicCurve y = tolv::TCubicCurve::throughPoints(0, 0, 4, 4, 0);
    for (const int n : {1, 2, 7, 16})
        EXPECT_NEAR(tolv::bezierLength(x, y, n), 5.0, 1e-12) << n;
    EXPECT_EQ(tolv::bezierLength(x, y, 0), 0.0);
    EXPECT_EQ(tolv::bezierLength(x, y, -3), 0.0);
}

TEST(CubicCurve, PointAtClampedRepeatsTheEnds)
{
    const tolv::TPointList points = {{1, 2}, {3, 4}, {5, 6}};
    EXPECT_EQ(tolv::pointAtClamped(points, -1).x, 1.0);
    EXPECT_EQ(tolv::pointAtClamped(points, 1).y, 4.0);
    // Index 3 is the first one past the end.
    EXPECT_EQ(tolv::pointAtClamped(points, 3).x, 5.0);
    EXPECT_EQ(tolv::pointAtClamped(points, 1000).y, 6.0);
    EXPECT_EQ(tolv::pointAtClamped({}, 0).x, 0.0);
    EXPECT_EQ(tolv::pointAtClamped({}, 0).y, 0.0);
}

} // namespace
