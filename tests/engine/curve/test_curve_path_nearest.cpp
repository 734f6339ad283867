#include <gtest/gtest.h>

#include <cstdint>

#include "engine/curve/curve_path.h"

using tolv::TCurvePath;

TEST(CurvePathNearest, DistanceSegmentAndParameter)
{
    TCurvePath empty;
    int32_t segment = 7;
    double t = 3;
    EXPECT_EQ(empty.nearestPoint(4, 5, segment, t), 0.0);
    EXPECT_EQ(segment, 0);
    EXPECT_EQ(t, 0.0);

    TCurvePath line;
    line.setOpenPolyline({{0, 0}, {100, 0}}, 1.0);
    ASSERT_EQ(line.segmentCount(), 1u);
    EXPECT_NEAR(line.nearestPoint(50, 10, segment, t), 10.0, 0.05);
    EXPECT_EQ(segment, 0);
    double x = 0;
    double y = 0;
    ASSERT_TRUE(line.pointAt(0, t, x, y));
    EXPECT_NEAR(x, 50, 0.5);
    EXPECT_NEAR(line.nearestPoint(-30, 40, segment, t), 50.0, 1e-9); // the start point, 30-40-50
    EXPECT_EQ(t, 0.0);

    // Out and back along the same line: every point is met twice, the later segment wins.
    TCurvePath twice;
    twice.setOpenPolyline({{0, 0}, {10, 0}, {0, 0}}, 1.0);
    ASSERT_EQ(twice.segmentCount(), 2u);
    EXPECT_NEAR(twice.nearestPoint(5, 3, segment, t), 3.0, 0.05);
    EXPECT_EQ(segment, 1);
}
