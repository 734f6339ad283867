#include <gtest/gtest.h>

#include <limits>

#include "engine/geometry/line2.h"

// Crossings by the kinds of the two lines; the oblique pair (0, 0)-(4, 2) (slope 1/2) and
// (0, 6)-(2, 4) (slope -1) meet at x = (6 - 0) / (1/2 + 1) = 4, y = 4 / 2 = 2.
TEST(Line2, IntersectHandlesEachKindOfLineApart)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        tolv::TLine t, o;
        bool crosses;
        double x, y;
    } cases[] = {
        {{0, 5, 10, 5}, {3, 0, 3, 9}, true, 3, 5},   // horizontal, vertical
        {{0, 5, 10, 5}, {0, 7, 10, 7}, false, 0, 0}, // two horizontals
        {{0, 5, 10, 5}, {0, 0, 10, 10}, true, 5, 5}, // horizontal, oblique: the oblique at y = 5
        {{2, 0, 2, 8}, {0, 3, 9, 3}, true, 2, 3},    // vertical, horizontal
        {{2, 0, 2, 8}, {4, 0, 4, 8}, false, 0, 0},   // two verticals
        {{2, 0, 2, 8}, {0, 1, 4, 9}, true, 2, 5},    // vertical, oblique of slope 2 at x = 2
        {{0, 0, 4, 2}, {0, 3, 9, 3}, true, 6, 3},    // oblique, horizontal: 3 / (1/2)
        {{0, 0, 4, 2}, {8, 0, 8, 1}, true, 8, 4},    // oblique, vertical
        {{0, 0, 4, 2}, {0, 6, 2, 4}, true, 4, 2},    // two obliques
        {{0, 0, 4, 2}, {0, 1, 4, 3}, false, 0, 0},   // equal slopes
        {{1, 1, 1, 1}, {5, 0, 5, 9}, true, 5, 1},    // a point counts as a horizontal line
        {{1, 1, 1, 1}, {3, 3, 3, 3}, false, 0, 0},
        {{0, 0, 1, 1}, {0, nan, 1, 2}, false, 0, 0}, // no number, no crossing
    };
    for (const auto& c : cases) {
        tolv::TPoint2 p{-1, -1};
        ASSERT_EQ(c.t.intersect(c.o, p), c.crosses) << c.t.x0 << " " << c.o.x0;
        if (!c.crosses) {
            EXPECT_EQ(p.x, -1.0); // left as it was
            continue;
        }
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.t.x0 << " " << c.o.x0;
        EXPECT_DOUBLE_EQ(p.y, c.y) << c.t.x0 << " " << c.o.x0;
        tolv::TPoint2 q;
        EXPECT_TRUE(c.t.intersectPoint(c.o, q));
        EXPECT_EQ(q.x, p.x);
    }
}

TEST(Line2, ConstructorsAndSetPoints)
{
    const tolv::TLine zero;
    EXPECT_EQ(zero.x0, 0.0);
    EXPECT_EQ(zero.y0, 0.0);
    EXPECT_EQ(zero.x1, 0.0);
    EXPECT_EQ(zero.y1, 0.0);

    const tolv::TLine byPoints(tolv::TPoint2{1.5, -2}, tolv::TPoint2{3, 4.25});
    const tolv::TLine byValues(1.5, -2, 3, 4.25);
    for (const tolv::TLine* l : {&byPoints, &byValues}) {
        EXPECT_EQ(l->x0, 1.5);
        EXPECT_EQ(l->y0, -2.0);
        EXPECT_EQ(l->x1, 3.0);
        EXPECT_EQ(l->y1, 4.25);
    }

    tolv::TLine line(9, 9, 9, 9);
    line.setPoints({-1, 0}, {0, 7});
    EXPECT_EQ(line.x0, -1.0);
    EXPECT_EQ(line.y0, 0.0);
    EXPECT_EQ(line.x1, 0.0);
    EXPECT_EQ(line.y1, 7.0);
}
