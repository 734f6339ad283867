#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/pixel/dab_params.h"
#include "engine/tileops/dab_sub_samples.h"

namespace {

using tolv::TRect;

TEST(DabSubSamples, SquareIsClippedAndRefusedForBadRadiiAndCentres)
{
    struct Case {
        const char* what;
        double cx;
        double cy;
        double r;
        bool drawn;
        TRect square;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        // side = int(2r + 2), corner = int(c - r), truncated toward zero.
        {"inside", 10.5, 3.2, 2.0, true, TRect(8, 1, 6, 6)},
        {"over the top-left corner", 1.0, 1.0, 3.0, true, TRect(0, 0, 6, 6)},
        {"over the bottom-right corner", 19.0, 9.0, 1.5, true, TRect(17, 7, 3, 3)},
        {"largest radius", 10.0, 5.0, 1000.0, true, TRect(0, 0, 20, 10)},
        {"zero radius", 10.0, 5.0, 0.0, false, TRect()},
        {"radius past the largest", 10.0, 5.0, 1000.5, false, TRect()},
        {"centre not a number", nan, 5.0, 2.0, false, TRect()},
        {"centre infinite", 10.0, -std::numeric_limits<double>::infinity(), 2.0, false, TRect()},
        {"centre a million and one out", 1e6 + 1, 5.0, 2.0, false, TRect()},
        {"square off the image", 40.0, 5.0, 2.0, false, TRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRect square;
        ASSERT_EQ(tolv::clipDabSquare(c.cx, c.cy, c.r, 20, 10, square), c.drawn);
        if (!c.drawn)
            continue;
        EXPECT_EQ(square.x, c.square.x);
        EXPECT_EQ(square.y, c.square.y);
        EXPECT_EQ(square.w, c.square.w);
        EXPECT_EQ(square.h, c.square.h);
    }
}

TEST(DabSubSamples, CoverCountsTheGridPointsInsideAndAHardEdgeKeepsMoreThanHalf)
{
    struct Case {
        const char* what;
        int32_t samples;
        int32_t stepX;
        double r;
        int32_t x;
        int32_t y;
        int64_t soft;
        int64_t hard;
    };
    // Two points a pixel and axis around a disc centred at (0.5, 0): in half pixels the centre is
    // (1, 0) and the squared radius int(2r)^2, 9 for r = 1.5 and 16 for r = 2. Pixel (x, y)
    // samples the points (2x - 1 + i, 2y + j) for i, j in 0..1 (i in steps of stepX), a point
    // inside when its squared distance is below the squared radius.
    const Case cases[] = {
        {"all four inside", 2, 1, 1.5, 1, 0, 255, 255},
        {"three of four: (-3, 3) lies out", 2, 1, 2.0, -1, 1, 3 * 255 / 4, 255},
        {"two of four, exactly half, is left out by a hard edge", 2, 1, 1.5, 1, 1, 2 * 255 / 4, -1},
        {"none of four", 2, 1, 1.5, 3, 0, 0, -1},
        {"every other column: one of two", 2, 2, 1.5, 1, 1, 255 / 2, -1},
        {"a step below 1 counts as 1", 2, 0, 1.5, 1, 1, 2 * 255 / 4, -1},
        {"a count below 1 counts as 1: the corner alone", 0, 1, 1.5, 0, 0, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tolv::TDabParam8 record;
        record.subSamples = c.samples;
        record.subStepX = c.stepX;
        const tolv::TDabSubSamples grid(record, 0.5, 0.0, c.r);
        EXPECT_EQ(grid.edgeCover(c.x, c.y, true), c.soft);
        EXPECT_EQ(grid.edgeCover(c.x, c.y, false), c.hard);
    }
}

} // namespace
