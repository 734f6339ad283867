#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "engine/image/image32.h"

namespace {

using TLineDraw = bool (tolv::CImage32::*)(int32_t, int32_t, int32_t, int32_t, uint32_t, uint8_t);

// Each line is drawLine repeated at the listed offsets across its run: a horizontal line from
// (2, 5) to (6, 5) for the row forms, a vertical one from (5, 2) to (5, 6) for the column forms.
TEST(ImageLineRowsCols, ThickLinesCoverTheirOffsets)
{
    struct TCase {
        const char* name;
        TLineDraw draw;
        bool rows;
        std::set<int32_t> offsets;
    };
    const TCase cases[] = {
        {"two rows: the line and one up", &tolv::CImage32::drawLine2Rows, true, {0, -1}},
        {"three rows: one down, the line, one up", &tolv::CImage32::drawLine3Rows, true, {1, 0, -1}},
        {"two columns: the line and one left", &tolv::CImage32::drawLine2Cols, false, {0, -1}},
        {"three columns: one right, the line, one left", &tolv::CImage32::drawLine3Cols, false, {1, 0, -1}},
    };
    constexpr uint32_t ink = 0xFF204060u;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        tolv::CImage32 image(10, 10);
        image.fill(0);
        if (c.rows)
            EXPECT_TRUE((image.*c.draw)(2, 5, 6, 5, ink, 255));
        else
            EXPECT_TRUE((image.*c.draw)(5, 2, 5, 6, ink, 255));
        for (int32_t y = 0; y < 10; ++y)
            for (int32_t x = 0; x < 10; ++x) {
                const int32_t along = c.rows ? x : y;
                const int32_t across = c.rows ? y - 5 : x - 5;
                const bool inked = along >= 2 && along <= 6 && c.offsets.count(across) != 0;
                EXPECT_EQ(image.getPixel(x, y), inked ? ink : 0u) << x << "," << y;
            }
    }
}

// Partly off the image the visible lines still draw; wholly off, nothing does.
TEST(ImageLineRowsCols, ClippedAtTheImageEdge)
{
    tolv::CImage32 image(4, 4);
    image.fill(0);
    // Row 0 and row -1: only row 0 is inside.
    EXPECT_TRUE(image.drawLine2Rows(0, 0, 3, 0, 0xFF000000u, 255));
    EXPECT_EQ(image.getPixel(2, 0), 0xFF000000u);
    EXPECT_EQ(image.getPixel(2, 1), 0u);
    // Columns 5, 4 and 3 of a 4-wide image: column 3 alone shows.
    EXPECT_TRUE(image.drawLine3Cols(4, 1, 4, 2, 0xFF000000u, 255));
    EXPECT_EQ(image.getPixel(3, 1), 0xFF000000u);
    EXPECT_EQ(image.getPixel(2, 1), 0u);
    EXPECT_FALSE(image.drawLine3Rows(0, 10, 3, 10, 0xFF000000u, 255));
    EXPECT_FALSE(image.drawLine2Cols(-5, 0, -5, 3, 0xFF000000u, 255));
}

} // namespace
