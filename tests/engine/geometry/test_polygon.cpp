#include "engine/geometry/polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/geometry/polar_vector.h"

namespace {

using tolv::TPointList;

void expectPoints(const TPointList& got, const TPointList& expected, const char* what)
{
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-9) << what << " point " << i;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-9) << what << " point " << i;
    }
}

TEST(Polygon, EllipsePointCountFollowsTheLargerRadius)
{
    // n = trunc(max radius x 2 pi / 8), held to 32..512.
    const struct {
        double w, h;
        size_t n;
    } cases[] = {{2, 2, 32}, {0, 0, 32}, {200, 100, 78}, {100, 200, 78}, {10000, 10, 512}, {NAN, 4, 32}};
    tolv::TPolygon p;
    for (const auto& c : cases) {
        p.setEllipse(5, 7, c.w, c.h, 0);
        EXPECT_EQ(p.points.size(), c.n) << c.w << " x " << c.h;
    }
    p.setEllipse(5, 7, 200, 100, 0);
    EXPECT_NEAR(p.points[0].x, 105, 1e-12);
    EXPECT_NEAR(p.points[0].y, 7, 1e-12);
    // Half-way round, t = 2 pi x 39 / 78 = pi: the left end.
    EXPECT_NEAR(p.points[39].x, -95, 1e-9);
    // Turned by a quarter turn the first point lies below the centre (y down).
    p.setEllipse(5, 7, 200, 100, std::numbers::pi / 2);
    EXPECT_NEAR(p.points[0].x, 5, 1e-9);
    EXPECT_NEAR(p.points[0].y, 107, 1e-9);
}

TEST(Polygon, RoundRectangles)
{
    tolv::TPolygon p;
    // Ratio 1 and a square: a circle of radius 32; c = trunc(32 x 2 pi / 4 / 8) = 6, held to 16,
    // so 8 + 4 x 15 points, and each edge midpoint appears twice.
    p.setRoundRect(100, 50, 64, 64, 1.0);
    ASSERT_EQ(p.points.size(), 68u);
    for (const tolv::TPoint2& q : p.points)
        EXPECT_NEAR(std::hypot(q.x - 100, q.y - 50), 32, 1e-9);
    const size_t midpoints[4][2] = {{0, 1}, {17, 18}, {34, 35}, {51, 52}};
    const tolv::TPoint2 expected[4] = {{100, 18}, {132, 50}, {100, 82}, {68, 50}};
    for (int k = 0; k < 4; ++k)
        for (size_t i : midpoints[k]) {
            EXPECT_NEAR(p.points[i].x, expected[k].x, 1e-9) << i;
            EXPECT_NEAR(p.points[i].y, expected[k].y, 1e-9) << i;
        }

    // Corner radius min(200, 100) / 2 x 0.5 = 25: the top edge runs from -75 to 75, and the first
    // corner point is at s = pi / 32.
    p.setRoundRect(0, 0, 200, 100, 0.5);
    ASSERT_EQ(p.points.size(), 68u);
    EXPECT_NEAR(p.points[0].x, -75, 1e-12);
    EXPECT_NEAR(p.points[1].x, 75, 1e-12);
    EXPECT_NEAR(p.points[2].x, 75 + 25 * std::sin(std::numbers::pi / 32), 1e-12);
    EXPECT_NEAR(p.points[2].y, -25 - 25 * std::cos(std::numbers::pi / 32), 1e-12);
    EXPECT_NEAR(p.points[67].x, -100 + 25 - 25 * std::cos(15 * std::numbers::pi / 32), 1e-12);

    // Ratio 0: the plain rectangle, each corner repeated.
    p.setRoundRect(0, 0, 20, 10, 0.0);
    ASSERT_EQ(p.points.size(), 68u);
    for (size_t i = 1; i <= 17; ++i) {
        EXPECT_EQ(p.points[i].x, 10);
        EXPECT_EQ(p.points[i].y, -5);
    }
    // Large corners are held to 256 points each.
    p.setRoundRect(0, 0, 4000, 4000, 1.0);
    EXPECT_EQ(p.points.size(), 8u + 4 * 255);

    p.setRoundRectRotated(0, 0, 20, 10, std::numbers::pi, 0.0);
    EXPECT_NEAR(p.points[0].x, 10, 1e-9);
    EXPECT_NEAR(p.points[0].y, 5, 1e-9);
}

TEST(Polygon, RotatedRectanglesAndHandles)
{
    tolv::TPolygon p;
    p.setRectRotated(10, 20, 4, 2, std::numbers::pi / 2);
    expectPoints(p.points, {{11, 18}, {11, 22}, {9, 22}, {9, 18}}, "rect");
    p.setRectHandlesRotated(10, 20, 4, 2, 0);
    expectPoints(p.points, {{8, 19}, {10, 19}, {12, 19}, {12, 20}, {12, 21}, {10, 21}, {8, 21}, {8, 20}}, "handles");
    p.close();
    EXPECT_EQ(p.points.size(), 9u);
    EXPECT_EQ(p.points[8].x, 8);
    tolv::TPolygon empty;
    empty.close();
    EXPECT_TRUE(empty.points.empty());
}

TEST(Polygon, ThickPolylinesAndOutlines)
{
    tolv::TPolygon p;
    // Out along the +1 side ((-uy, ux) x 1), back along the -1 side; the corner at (10, 0) mitred.
    p.setThickPolyline({{0, 0}, {10, 0}, {10, 10}}, 2);
    expectPoints(p.points, {{0, 1}, {9, 1}, {9, 10}, {11, 10}, {11, -1}, {0, -1}}, "corner");
    // Collinear vertices take the plain offset.
    p.setThickPolyline({{0, 0}, {5, 0}, {10, 0}}, 2);
    expectPoints(p.points, {{0, 1}, {5, 1}, {10, 1}, {10, -1}, {5, -1}, {0, -1}}, "straight");
    // One point leaves the polygon as it was.
    p.setThickPolyline({{3, 3}}, 2);
    EXPECT_EQ(p.points.size(), 6u);

    p.setThickOutline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 2);
    expectPoints(p.points, {{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}, {-1, -1}, {-1, 11}, {11, 11}, {11, -1}, {-1, -1}},
                 "outline");
    p.setThickOutline({{0, 0}, {10, 0}, {0, 0}}, 2);
    EXPECT_TRUE(p.points.empty());
}

TEST(Polygon, TapersWedgesAndSpindles)
{
    tolv::TPolygon p;
    p.setTaperedSegment(0, 0, 2, 10, 0, 1);
    expectPoints(p.points, {{0, 2}, {0, -2}, {10, -1}, {10, 1}}, "taper");
    p.setWedge(0, 0, 0, 10, 3);
    expectPoints(p.points, {{-3, 0}, {3, 0}, {0, 10}}, "wedge");

    const struct {
        double centre, length;
        double lo, hi;
    } spindles[] = {
        {0.5, 0.4, 0.3, 0.7},
        {0.9, 1.0, 0.0, 1.0}, // 0.4..1.4 moved down to 0..1
        {0.1, 0.4, 0.0, 0.4}, // -0.1..0.3 moved up
    };
    for (const auto& s : spindles) {
        p.setSpindle(0, 0, 10, 0, 1, s.centre, s.length);
        expectPoints(p.points, {{0, 0}, {10 * s.lo, 1}, {10 * s.hi, 1}, {10, 0}, {10 * s.hi, -1}, {10 * s.lo, -1}},
                     "spindle");
    }
}

TEST(Polygon, AnglesAndPolarVectors)
{
    EXPECT_DOUBLE_EQ(tolv::angleBetween({1, 1}, {0, 0}), std::numbers::pi / 4);
    EXPECT_DOUBLE_EQ(tolv::angleBetween({0, 0}, {0, 2}), -std::numbers::pi / 2);
    EXPECT_EQ(tolv::angleBetween({3, 4}, {3, 4}), 0.0);
    const tolv::TPoint2 v = tolv::polarVector(2, std::numbers::pi / 2);
    EXPECT_NEAR(v.x, 0, 1e-15);
    EXPECT_DOUBLE_EQ(v.y, 2);
}

} // namespace
