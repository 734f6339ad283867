/*
 * Checks that a rectangle with negative width or height is turned to positive extents and then cut
 * to a 100 x 100 area, with the result written back through the arguments.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/geometry/normalize_clip_rect.h"

namespace {

TEST(NormalizeClipRect, FlipsNegativeExtentsThenClips)
{
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    // In the fifth case x = 3, w = -10 flips to x = -7, w = 10, and clipping at 0 leaves x = 0, w
    // = 3. Near the lowest integer, lowest + 5 - 10 and -lowest both have no 32-bit value.
    struct Case {
        int32_t x, y, w, h;
        bool visible;
        int32_t ex, ey, ew, eh; // written back
    } cases[] = {
        {50, 0, -10, 5, true, 40, 0, 10, 5},
        {50, 60, -10, -20, true, 40, 40, 10, 20},
        {-5, -5, 10, 10, true, 0, 0, 5, 5},
        {95, 98, 10, 10, true, 95, 98, 5, 2},
        {3, 4, -10, -10, true, 0, 0, 3, 4},
        // Nothing left: only the sign correction is written back.
        {120, 0, -10, 5, false, 110, 0, 10, 5},
        {0, 0, 0, 5, false, 0, 0, 0, 5},
        {-20, 10, 20, 5, false, -20, 10, 20, 5},
        // A flip that would leave 32-bit range is not made.
        {lowest + 5, 0, -10, 1, false, lowest + 5, 0, -10, 1},
        {0, 0, lowest, 1, false, 0, 0, lowest, 1},
    };
    for (const Case& c : cases) {
        int32_t x = c.x, y = c.y, w = c.w, h = c.h;
        EXPECT_EQ(tolv::normalizeClipRect(100, 100, x, y, w, h), c.visible)
            << c.x << "," << c.y << " " << c.w << "x" << c.h;
        EXPECT_EQ(x, c.ex);
        EXPECT_EQ(y, c.ey);
        EXPECT_EQ(w, c.ew);
        EXPECT_EQ(h, c.eh);
    }
}

} // namespace
