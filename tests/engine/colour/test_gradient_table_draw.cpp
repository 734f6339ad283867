#include <gtest/gtest.h>

#include <cstdint>

#include "engine/colour/gradient_table_draw.h"

namespace {

// Entry i is opaque with blue i >> 8, so a pixel shows which entry it took.
void gradientTableDrawRamp(tolv::TGradientTable& table)
{
    ASSERT_TRUE(table.reallocate());
    for (int32_t i = 0; i < tolv::TGradientTable::kEntries; ++i)
        table.table[i] = 0xff000000u | uint32_t(i >> 8);
}

TEST(GradientTableDraw, PixelsTakeTheEntryOfTheirPositionAtTheMaskOpacity)
{
    tolv::TGradientTable table;
    gradientTableDrawRamp(table);
    tolv::TGradientParam param;
    param.set(0, 0, 256, 0, 0, 0);
    // Entry of column x: trunc(x / 256 x 65535); x = 128 gives 32767, blue 127.
    tolv::CImage32 image(300, 2);
    image.fill(0);
    ASSERT_TRUE(tolv::drawGradientWithTable(image, nullptr, tolv::TRect(0, 0, 300, 2), 0, 0, param, table, nullptr));
    EXPECT_EQ(image.getPixel(0, 0), 0xff000000u);
    EXPECT_EQ(image.getPixel(128, 1), 0xff00007fu);
    EXPECT_EQ(image.getPixel(256, 0), 0xff0000ffu);
    EXPECT_EQ(image.getPixel(299, 0), 0xff0000ffu);

    // A mask of 128 at (10, 0) and 0 elsewhere, read 5 columns further right: only column 5 is
    // drawn, onto transparency at alpha (129 x 255) >> 8 = 128; entry trunc(5 / 256 x 65535) = 1279.
    tolv::CImageTile<tolv::CImage8> mask;
    ASSERT_TRUE(mask.resize(16, 1));
    mask.fillRect(10, 0, 1, 1, 128);
    image.fill(0);
    ASSERT_TRUE(tolv::drawGradientWithTable(image, &mask, tolv::TRect(0, 0, 300, 1), 5, 0, param, table, nullptr));
    EXPECT_EQ(image.getPixel(5, 0), 0x80000004u);
    EXPECT_EQ(image.getPixel(4, 0), 0u);
    EXPECT_EQ(image.getPixel(6, 0), 0u);
}

TEST(GradientTableDraw, RefusesCoincidentPointsAndAnUnbuiltTable)
{
    tolv::TGradientTable table;
    tolv::CImage32 image(4, 4);
    image.fill(0);
    tolv::TGradientParam param;
    param.set(0, 0, 4, 0, 0, 0);
    EXPECT_FALSE(tolv::drawGradientWithTable(image, nullptr, tolv::TRect(0, 0, 4, 4), 0, 0, param, table, nullptr));
    gradientTableDrawRamp(table);
    param.set(2.2, 1, 2.9, 1, 0, 0);
    EXPECT_FALSE(tolv::drawGradientWithTable(image, nullptr, tolv::TRect(0, 0, 4, 4), 0, 0, param, table, nullptr));
    EXPECT_TRUE(image.isEmpty());
    // A rectangle reaching past the image is held to it.
    param.set(0, 0, 4, 0, 0, 0);
    EXPECT_TRUE(
        tolv::drawGradientWithTable(image, nullptr, tolv::TRect(-10, -10, 100, 100), 0, 0, param, table, nullptr));
    EXPECT_EQ(image.getPixel(3, 3), 0xff0000bfu);
}

} // namespace
