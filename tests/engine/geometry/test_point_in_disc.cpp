#include "engine/geometry/point_in_disc.h"

#include <gtest/gtest.h>

#include <cstdint>

// Row y of a disc of radius r around (cx, cy) spans |x - cx| <= int(sqrt(r^2 - (y - cy)^2)); a row
// where that square is not positive holds nothing, the centre column included.
TEST(PointInDisc, RowsSpanTheTruncatedRoot)
{
    struct TDiscCase {
        int32_t cx, cy, r, x, y;
        bool inside;
    };
    const TDiscCase cases[] = {
        {10, 10, 3, 10, 10, true},
        {10, 10, 3, 7, 10, true},   // 9 - 0 = 9, root 3
        {10, 10, 3, 13, 10, true},
        {10, 10, 3, 6, 10, false},
        {10, 10, 3, 14, 10, false},
        {10, 10, 3, 8, 12, true},   // 9 - 4 = 5, root 2.23..., span 2
        {10, 10, 3, 12, 8, true},
        {10, 10, 3, 7, 12, false},
        {10, 10, 3, 10, 13, false}, // 9 - 9 = 0: the row holds nothing
        {10, 10, 3, 10, 7, false},
        {10, 10, 0, 10, 10, false},
        {10, 10, -3, 11, 11, true}, // the square of a negative radius
        {-5, -5, 2, -6, -6, true},  // 4 - 1 = 3, root 1.73..., span 1
        {-5, -5, 2, -7, -6, false},
        // Squares beyond 32 bits: 46341^2 = 2147488281.
        {0, 0, 46341, 46341, 0, true},
        {0, 0, 46341, 46342, 0, false},
        {0, 0, 46341, -46341, 0, true},
        {INT32_MAX, 0, 5, INT32_MIN, 0, false},
    };
    for (const TDiscCase& c : cases)
        EXPECT_EQ(tolv::pointInDisc(c.cx, c.cy, c.r, c.x, c.y), c.inside)
            << "(" << c.cx << ", " << c.cy << ") r " << c.r << " at (" << c.x << ", " << c.y << ")";
}
