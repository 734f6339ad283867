/*
 * Checks how a path follows when one of its points is dragged, and how a box follows one of its
 * eight handles. An interior point pulls its neighbours along while both ends stay fixed; an end
 * point scales and turns the whole path about the other end. The path results go to a separate
 * list, so the source path stays available for comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/geometry/path_drag.h"
#include "engine/geometry/point2.h"

namespace {

// A point type with an extra member, to show that dragging works on more than TPoint2 and carries
// the other data over.
struct WidePoint {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
};

} // namespace

TEST(PathDrag, InteriorPointOfThreeMovesAlone)
{
    const std::vector<tolv::TPoint2> path = {{0, 0}, {10, 0}, {20, 0}};
    std::vector<tolv::TPoint2> out;
    // Both neighbours are path ends here, so nothing else may move.
    tolv::dragPathPoint(path, 1, 13, 7, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].x, 0.0);
    EXPECT_EQ(out[0].y, 0.0);
    EXPECT_DOUBLE_EQ(out[1].x, 13.0);
    EXPECT_DOUBLE_EQ(out[1].y, 7.0);
    EXPECT_EQ(out[2].x, 20.0);
    EXPECT_EQ(out[2].y, 0.0);
}

TEST(PathDrag, InteriorPointPullsItsNeighboursByQuarterSines)
{
    // n = 5, k = 2, dragged by (0, 10): point 1 by sin(pi / 4), point 3 by sin(2 / 3 x pi / 2).
    const std::vector<WidePoint> path = {{0, 0, 0.1}, {10, 0, 0.2}, {20, 0, 0.3}, {30, 0, 0.4}, {40, 0, 0.5}};
    std::vector<WidePoint> out;
    // The pull is not symmetric: points 1 and 3 are both one step from the dragged point, yet move
    // by about 7.07 and 8.66.
    tolv::dragPathPoint(path, 2, 20, 10, out);
    EXPECT_DOUBLE_EQ(out[1].y, 10.0 * std::sqrt(0.5));
    EXPECT_DOUBLE_EQ(out[2].y, 10.0);
    EXPECT_DOUBLE_EQ(out[3].y, 10.0 * std::sqrt(3.0) / 2.0);
    EXPECT_EQ(out[0].y, 0.0);
    EXPECT_EQ(out[4].y, 0.0);
    EXPECT_EQ(out[1].x, 10.0);
    EXPECT_EQ(out[3].width, 0.4); // widths stay
}

TEST(PathDrag, EndPointStretchesAndTurnsAboutTheOtherEnd)
{
    // The axis runs from the fixed end to the dragged one. In the stretch its length goes from 20
    // to 40, so the middle point's 10 along doubles while its 3 across stays. In the collapse the
    // new axis has no direction, and the result must still be finite.
    const struct {
        const char* what;
        size_t k;
        double tx, ty;
        std::vector<tolv::TPoint2> expected;
    } cases[] = {
        // Last point of (0,0)-(10,3)-(20,0) to (40,0): along the axis x2, across kept.
        {"stretch", 2, 40, 0, {{0, 0}, {20, 3}, {40, 0}}},
        // First point of (0,0)-(10,0) to (10,10): a quarter turn about (10,0), same length.
        {"turn", 0, 10, 10, {{10, 10}, {10, 0}}},
        // Onto the other end: length 0, no failure.
        {"collapse", 0, 10, 0, {{10, 0}, {10, 0}}},
    };
    for (const auto& c : cases) {
        std::vector<tolv::TPoint2> path = {{0, 0}, {10, 0}};
        // The source path is picked by the size of the expected list, so a new three-point case
        // always starts from this path.
        if (c.expected.size() == 3)
            path = {{0, 0}, {10, 3}, {20, 0}};
        std::vector<tolv::TPoint2> out;
        tolv::dragPathPoint(path, c.k, c.tx, c.ty, out);
        ASSERT_EQ(out.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_NEAR(out[i].x, c.expected[i].x, 1e-9) << c.what << " " << i;
            EXPECT_NEAR(out[i].y, c.expected[i].y, 1e-9) << c.what << " " << i;
            EXPECT_TRUE(std::isfinite(out[i].x) && std::isfinite(out[i].y)) << c.what;
        }
    }
}

TEST(PathDrag, BoxHandlesMoveTheirSidesAndFlipPastTheOpposite)
{
    // Box (10, 20)-(50, 60); every handle dragged to (30, 35) or, flipping, past the far side.
    const struct {
        // Handles run clockwise from the top-left corner, with y down: even numbers are corners
        // and move two sides, odd ones are edge middles and ignore the other coordinate. Handle 3
        // dragged to x = 0 takes the right side past the left one at 10, so the box becomes 0..10
        // with a positive width.
        int32_t handle;
        double x, y;
        double ex, ey, ew, eh;
    } cases[] = {
        {0, 30, 35, 30, 35, 20, 25}, {1, 30, 35, 10, 35, 40, 25}, {2, 30, 35, 10, 35, 20, 25},
        {3, 30, 35, 10, 20, 20, 40}, {4, 30, 35, 10, 20, 20, 15}, {5, 30, 35, 10, 20, 40, 15},
        {6, 30, 35, 30, 20, 20, 15}, {7, 30, 35, 30, 20, 20, 40}, {3, 0, 0, 0, 20, 10, 40},
        {5, 0, 5, 10, 5, 40, 15},
    };
    for (const auto& c : cases) {
        double x = 0, y = 0, w = 0, h = 0;
        tolv::dragBoxHandle(10, 20, 50, 60, c.handle, c.x, c.y, x, y, w, h);
        EXPECT_EQ(x, c.ex) << c.handle;
        EXPECT_EQ(y, c.ey) << c.handle;
        EXPECT_EQ(w, c.ew) << c.handle;
        EXPECT_EQ(h, c.eh) << c.handle;
    }
}
