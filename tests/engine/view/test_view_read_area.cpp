#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>

#include "engine/view/view_read_area.h"

// A 100 x 50 target turned a quarter at scale 0.8 around image point (200, 100) reads the
// 62.5 x 125 rectangle (168.75, 37.5) .. (231.25, 162.5); its rows' columns grow by 3 on every
// side and a strip reaches 3 rows beyond its own. Scale 1.6 halves the rectangle, a mirror keeps
// the unturned one (137.5 .. 262.5) in place, and at 45 degrees the rows 100 meet the edges at
// x 152.81 and 248.19.
TEST(ViewReadArea, ColumnsOfTheRowsTheTurnedTargetReads)
{
    struct Case {
        double degrees, scale, fx;
        int32_t y0, y1;
        bool any;
        int32_t first, end;
    } cases[] = {
        {90, 0.8, 1, 100, 101, true, 165, 236}, {90, 0.8, 1, 30, 36, true, 165, 236},
        {90, 0.8, 1, 166, 170, false, 0, 0},    {90, 0.8, 1, 0, 30, false, 0, 0},
        {90, 1.6, 1, 99, 100, true, 181, 220},  {0, 0.8, -1, 90, 91, true, 134, 267},
        {45, 0.8, 1, 100, 101, true, 149, 253},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, scale " << c.scale << ", rows " << c.y0 << ".."
                                        << c.y1);
        const double factors[2] = {c.fx, 1.0};
        const tolv::TViewReadArea area = tolv::TViewReadArea::ofRotateScale(
            100, 50, c.degrees * std::numbers::pi / 180.0, c.scale, factors, 200, 100);
        ASSERT_FALSE(area.all);
        int32_t first = 0;
        int32_t end = 0;
        EXPECT_EQ(area.columns(c.y0, c.y1, first, end), c.any);
        if (c.any) {
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(end, c.end);
        }
    }
    int32_t first = 0;
    int32_t end = 0;
    EXPECT_TRUE(tolv::TViewReadArea().columns(0, 1, first, end)) << "the whole image";
}
