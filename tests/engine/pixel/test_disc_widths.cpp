#include <gtest/gtest.h>

#include <cstdint>

#include "engine/pixel/disc_widths.h"

namespace {

// The half width by its definition: the largest q with q^2 + d^2 < R^2, or -1 when none.
int64_t halfWidthByCount(int64_t radius2, int64_t d)
{
    int64_t q = -1;
    while ((q + 1) * (q + 1) + d * d < radius2)
        ++q;
    return q;
}

} // namespace

// Widths read back from the kept table equal the definition whichever radii came before: a first
// dab of a radius (worked out as it goes), the next ones of it (kept), a switch to another radius
// and back (a kept table of the old radius must not answer for the new one), radii of no width,
// and one too large to keep.
TEST(DiscWidths, EveryRadiusGivesItsOwnWidths)
{
    const int64_t radii2[] = {40000,
                              40000,
                              40000,
                              30000,
                              30000,
                              40000,
                              40000,
                              1,
                              1,
                              0,
                              -5,
                              0,
                              8192,
                              8193,
                              8193,
                              9 * 9,
                              9 * 9,
                              int64_t(5000) * 5000,
                              int64_t(5000) * 5000,
                              40000,
                              40000};
    tolv::TDiscWidths widths;
    for (const int64_t radius2 : radii2) {
        SCOPED_TRACE(testing::Message() << "R^2 " << radius2);
        widths.startDab(radius2);
        const int64_t limit = halfWidthByCount(radius2, 0);
        EXPECT_EQ(widths.limit(), limit);
        int64_t wrong = 0;
        const int64_t reach = limit + 3;
        const int64_t step = reach > 300 ? 37 : 1;
        for (int64_t d = -reach; d <= reach; d += step)
            wrong += widths.at(d) != halfWidthByCount(radius2, d) ? 1 : 0;
        // Twice, so that the second pass reads what the first kept.
        for (int64_t d = -reach; d <= reach; d += step)
            wrong += widths.at(d) != halfWidthByCount(radius2, d) ? 1 : 0;
        EXPECT_EQ(wrong, 0);
    }
}

// Square roots below and above the small table, and at squares and one below them.
TEST(DiscWidths, FloorSquareRootIsExact)
{
    const int64_t values[] = {0,
                              1,
                              2,
                              3,
                              4,
                              8190,
                              8191,
                              8192,
                              8193,
                              90 * 90,
                              90 * 90 - 1,
                              99999999,
                              100000000,
                              int64_t(1) << 40,
                              (int64_t(1) << 40) - 1,
                              int64_t(33554431) * 33554431,
                              int64_t(33554431) * 33554431 - 1};
    for (const int64_t v : values) {
        const int64_t q = tolv::discFloorSqrt(v);
        EXPECT_LE(q * q, v) << v;
        EXPECT_GT((q + 1) * (q + 1), v) << v;
    }
}
