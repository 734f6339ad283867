/*
 * Checks the two horizontal drawing calls of an 8-bit image, drawHLine with whole-pixel ends and
 * drawHSpanAA with fractional ends. Each test sets known background bytes, draws, then compares
 * the returned flag and the row read back through getPixel. The expected bytes pin down clipping,
 * end weights and integer rounding, so a change to the blend arithmetic shows up here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/image/image8.h"

namespace {

// Passes y on unchecked, so callers give a row inside the image.
std::vector<int> draw8Row(const tolv::CImage8& image, int32_t y)
{
    std::vector<int> row;
    for (int32_t x = 0; x < image.width; ++x)
        row.push_back(image.getPixel(x, y));
    return row;
}

} // namespace

TEST(Draw8, RunsClipToTheRow)
{
    const struct {
        const char* name;
        // Both ends are inclusive and may come in either order: 2, 2 sets one pixel.
        int32_t x1, x2, y;
        // False when clipping leaves no pixel to draw.
        bool result;
        std::vector<int> row0;
    } cases[] = {
        {"ends reversed, both clipped", 5, -3, 0, true, {9, 9, 9, 9}},
        {"one pixel", 2, 2, 0, true, {0, 0, 9, 0}},
        {"whole int range", INT_MIN, INT_MAX, 0, true, {9, 9, 9, 9}},
        {"wholly left", -4, -1, 0, false, {0, 0, 0, 0}},
        {"wholly right", 4, 9, 0, false, {0, 0, 0, 0}},
        {"row = height", 0, 3, 2, false, {0, 0, 0, 0}},
        {"row -1", 0, 3, -1, false, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tolv::CImage8 image(4, 2);
        image.fill(0);
        EXPECT_EQ(image.drawHLine(c.x1, c.x2, c.y, 9, 255), c.result);
        EXPECT_EQ(draw8Row(image, 0), c.row0);
        // Row 1 stays 0 in each case, which catches a run that spills out of row 0.
        EXPECT_EQ(draw8Row(image, 1), (std::vector<int>{0, 0, 0, 0}));
    }
}

TEST(Draw8, RunBlendsWithTheRoundedDivision)
{
    // Value 200 at opacity 100 over 50: t = 50 × 155 + 200 × 100 + 1 = 27751,
    // (t + (t >> 8)) >> 8 = (27751 + 108) >> 8 = 108. Over 0 and 255: 78 and 233.
    tolv::CImage8 image(3, 1);
    image.setPixel(0, 0, 50);
    image.setPixel(1, 0, 0);
    image.setPixel(2, 0, 255);
    EXPECT_TRUE(image.drawHLine(0, 2, 0, 200, 100));
    EXPECT_EQ(draw8Row(image, 0), (std::vector<int>{108, 78, 233}));
    // Full opacity replaces the byte. By the formula above, t = 7 × 255 + 1 = 1786 and (1786 + 6)
    // >> 8 = 7; without the + 1 it would give 6. Pixel 2 lies past the inclusive end and keeps
    // 233.
    EXPECT_TRUE(image.drawHLine(0, 1, 0, 7, 255));
    EXPECT_EQ(draw8Row(image, 0), (std::vector<int>{7, 7, 233}));
}

TEST(Draw8, AntiAliasedSpans)
{
    const struct {
        const char* name;
        // Positions on a continuous axis where pixel i covers i to i + 1, so a span ending at 3.5
        // half covers pixel 3.
        double x1, x2;
        int32_t y;
        uint8_t value, opacity;
        // Unlike drawHLine, a span wholly to the right still expects true; only a row outside the
        // image gives false.
        bool result;
        std::vector<int> row;
    } cases[] = {
        // Over 0 at full opacity each byte is its weight: 255 − int(0.25 × 255) = 192, int(0.5 × 255) = 127.
        {"two fractional ends", 1.25, 3.5, 0, 255, 255, true, {0, 192, 255, 127, 0, 0}},
        {"ends reversed", 3.5, 1.25, 0, 255, 255, true, {0, 192, 255, 127, 0, 0}},
        {"within one pixel", 2.25, 2.75, 0, 255, 255, true, {0, 0, 127, 0, 0, 0}},
        {"starts left of 0", -0.75, 1.5, 0, 255, 255, true, {255, 127, 0, 0, 0, 0}},
        {"clipped to one pixel", -2.5, 0.5, 0, 255, 255, true, {127, 0, 0, 0, 0, 0}},
        {"past the right end", 4.5, 9, 0, 255, 255, true, {0, 0, 0, 0, 128, 255}},
        {"wholly right", 6, 9, 0, 255, 255, true, {0, 0, 0, 0, 0, 0}},
        {"row = height", 1, 3, 1, 255, 255, false, {0, 0, 0, 0, 0, 0}},
        {"row -1", 1, 3, -1, 255, 255, false, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tolv::CImage8 image(6, 1);
        image.fill(0);
        EXPECT_EQ(image.drawHSpanAA(c.x1, c.x2, c.y, c.value, c.opacity), c.result);
        EXPECT_EQ(draw8Row(image, 0), c.row);
    }
}

TEST(Draw8, AntiAliasedSpanBlendsWithTruncation)
{
    // Value 200 at opacity 200 over 100, span 0.5 .. 2.25. Weights: first 128 × 200 / 255 = 100,
    // middle 200, last int(0.25 × 255) = 63, 63 × 200 / 255 = 49. Bytes: (155 × 100 + 200 × 100) / 255
    // = 139, (55 × 100 + 200 × 200) / 255 = 178, (206 × 100 + 200 × 49) / 255 = 119.
    tolv::CImage8 image(4, 1);
    // A nonzero background makes the destination share of the blend count; pixel 3 lies beyond
    // 2.25 and keeps its 100.
    image.fill(100);
    EXPECT_TRUE(image.drawHSpanAA(0.5, 2.25, 0, 200, 200));
    EXPECT_EQ(draw8Row(image, 0), (std::vector<int>{139, 178, 119, 100}));
}
