/*
 * Rotates small point lists in place by known angles, about the origin and about other centres,
 * and checks the coordinates that result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/rotate_points.h"

TEST(RotatePoints, QuarterTurnsAndIdentity)
{
    const double pi = std::acos(-1.0);
    // A positive angle takes +x towards +y. About (10, 20), the point (10, 23) has offset (0, 3),
    // which turns to (-3, 0) and lands on (7, 20).
    const struct {
        double angle;
        double cx, cy;
        tolv::TPointList in;
        tolv::TPointList out;
    } cases[] = {
        {pi / 2, 0, 0, {{1, 0}, {0, 2}, {-3, -4}}, {{0, 1}, {-2, 0}, {4, -3}}},
        {pi, 0, 0, {{1, 2}}, {{-1, -2}}},
        {pi / 2, 10, 20, {{11, 20}, {10, 23}}, {{10, 21}, {7, 20}}},
        {-pi / 2, 10, 20, {{11, 20}}, {{10, 19}}},
        {0.0, 0, 0, {{1.25, -7.5}, {1e9, 3}}, {{1.25, -7.5}, {1e9, 3}}},
        {0.0, 4, 8, {{1.25, -7.5}}, {{1.25, -7.5}}},
    };
    for (const auto& c : cases) {
        // The rotation overwrites its list, so it works on a copy of the shared case.
        tolv::TPointList points = c.in;
        tolv::rotatePointsAround(points, c.cx, c.cy, c.angle);
        ASSERT_EQ(points.size(), c.out.size());
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, c.out[i].x, 1e-12) << c.angle << " point " << i;
            EXPECT_NEAR(points[i].y, c.out[i].y, 1e-12) << c.angle << " point " << i;
        }
    }
    tolv::TPointList none;
    tolv::rotatePointsAround(none, 5, 5, 1.0);
    tolv::rotatePoints(none, 1.0);
    EXPECT_TRUE(none.empty());
}
