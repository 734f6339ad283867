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
        {10, 10, 3, 7, 10, true}, // 9 - 0 = 9, root 3
        {10, 10, 3, 13, 10, true},
        {10, 10, 3, 6, 10, false},
        {10, 10, 3, 14, 10, false},
        {10, 10, 3, 8, 12, true}, // 9 - 4 = 5, root 2.23..., span 2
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

// The named disc test agrees with pointInDisc except that a negative radius holds nothing.
TEST(PointInDisc, IsInsideDiscRowsAndNegativeRadius)
{
    struct TInsideCase {
        int32_t cx, cy, r, x, y;
        bool inside;
    };
    const TInsideCase cases[] = {
        {0, 0, 2, 0, 2, false},                         // 4 - 4 = 0: the top row has no half-width
        {0, 0, 2, 0, -2, false}, {0, 0, 2, 1, 1, true}, // 4 - 1 = 3, half-width 1
        {0, 0, 2, -1, 1, true},  {0, 0, 2, 2, 1, false}, {0, 0, 2, 2, 0, true}, // half-width 2 on the centre row
        {0, 0, 2, 0, 3, false},                                                 // below the disc
        {0, 0, -2, 0, 0, false},                                                // pointInDisc would square the radius
        {5, 5, -1, 5, 5, false},
    };
    for (const TInsideCase& c : cases)
        EXPECT_EQ(tolv::isInsideDisc(c.cx, c.cy, c.r, c.x, c.y), c.inside)
            << "(" << c.cx << ", " << c.cy << ") r " << c.r << " at (" << c.x << ", " << c.y << ")";
    EXPECT_TRUE(tolv::pointInDisc(0, 0, -2, 0, 0));
}
