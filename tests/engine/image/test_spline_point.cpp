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
