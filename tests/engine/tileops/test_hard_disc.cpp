/*
 * Checks two hard-edged brush shapes on tiled images: a filled disc and a line made of square
 * stamps. Each test draws on a fresh image and reads single pixels, counts written pixels or asks
 * how many tiles were allocated. The boolean result is tested as well: it is false for input that
 * is refused and true for a drawing that is accepted, even when nothing needs writing.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/pixel/dab_params.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/round_dab.h"

using namespace tolv;

TEST(HardDisc, OneBitRowsFromTheCircle)
{
    CImageTile<CImage1> image;
    ASSERT_TRUE(image.resize(16, 16));
    // r 2 at (5, 5): row 4 and 6 have h = sqrt(3), span 3..6; row 5 has h = 2, span 3..7;
    // rows 3 and 7 have g = 0 and are skipped.
    ASSERT_TRUE(fillDisc(image, 5.0, 5.0, 2.0, nullptr));
    // The loops go one row and several columns beyond the disc, so stray pixels around it are
    // caught too.
    for (int32_t y = 2; y <= 8; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            const bool inside = (y == 5 && x >= 3 && x <= 7) || ((y == 4 || y == 6) && x >= 3 && x <= 6);
            EXPECT_EQ(image.getPixel1(x, y), inside ? 1 : 0) << x << "," << y;
        }
    // A null value pointer sets ink; pointing at 0 runs the same disc as an eraser.
    const uint8_t clear = 0;
    ASSERT_TRUE(fillDisc(image, 5.0, 5.0, 2.0, &clear));
    EXPECT_EQ(image.getPixel1(5, 5), 0);
    // Refused are a radius of 1000.5, a radius of 0, and a disc spanning x -53 to -47, wholly left
    // of the image.
    EXPECT_FALSE(fillDisc(image, 5.0, 5.0, 1000.5, nullptr));
    EXPECT_FALSE(fillDisc(image, 5.0, 5.0, 0.0, nullptr));
    EXPECT_FALSE(fillDisc(image, -50.0, 5.0, 3.0, nullptr));
}

TEST(HardDisc, EightBitNormalAndMaximum)
{
    struct Case {
        uint8_t old;
        uint8_t maximum;
        uint8_t expected;
    };
    // value 200 at opacity 128: (127 x 100 + 200 x 128) / 255 = 150; maximum level
    // 200 x 128 / 255 = 100 raises 90 and leaves 150.
    for (const Case c : {Case{100, 0, 150}, Case{90, 1, 100}, Case{150, 1, 150}}) {
        CImageTile<CImage8> image;
        ASSERT_TRUE(image.resize(32, 32));
        image.fillAllTiles(c.old);
        TDabParam8 p;
        p.value = 200;
        p.opacity = 128;
        p.maximumMode = c.maximum;
        ASSERT_TRUE(fillDisc(image, 10.0, 10.0, 4.0, p));
        EXPECT_EQ(image.getPixel8(10, 10), c.expected);
        // This pixel is 10 away from the centre, beyond the radius of 4, so it keeps the old
        // value.
        EXPECT_EQ(image.getPixel8(20, 10), c.old);
    }
}

TEST(SquareLine, StampsAndCoverage)
{
    CImageTile<CImage8> image;
    ASSERT_TRUE(image.resize(16, 16));
    // Both ends equal: one 3 x 3 stamp with its top-left corner at (3, 4).
    ASSERT_TRUE(drawSquareLine(image, 3.5, 4.2, 3.5, 4.2, 3, 200, 255, nullptr, 0, 0));
    // The comparison adds 1 for each non-zero pixel, so 9 proves that nothing outside the 3 x 3
    // stamp was written.
    int32_t written = 0;
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x)
            written += image.getPixel8(x, y) != 0;
    EXPECT_EQ(written, 9);
    EXPECT_EQ(image.getPixel8(3, 4), 200);
    EXPECT_EQ(image.getPixel8(5, 6), 200);

    // Stamps every 0.2 pixel from x 2 while x < 6: pixels 2..5.
    CImageTile<CImage1> bits;
    ASSERT_TRUE(bits.resize(16, 16));
    ASSERT_TRUE(drawSquareLine(bits, 2.0, 2.0, 6.0, 2.0, 1, 1, 255, nullptr, 0, 0));
    // The end point is excluded: pixel 6 stays clear although the line runs to 6.0.
    for (int32_t x = 0; x < 8; ++x)
        EXPECT_EQ(bits.getPixel1(x, 2), x >= 2 && x <= 5 ? 1 : 0) << x;
}

TEST(SquareLine, MaskThresholdAndRefusals)
{
    // 1-bit: coverage m x 200 / 255 must reach 128: 163 gives 127, 164 gives 128.
    for (const uint8_t m : {uint8_t(163), uint8_t(164)}) {
        CImageTile<CImage1> bits;
        CImageTile<CImage8> mask;
        ASSERT_TRUE(bits.resize(16, 16));
        ASSERT_TRUE(mask.resize(16, 16));
        mask.fillAllTiles(m);
        ASSERT_TRUE(drawSquareLine(bits, 4.0, 4.0, 4.0, 4.0, 2, 1, 200, &mask, 0, 0));
        EXPECT_EQ(bits.getPixel1(4, 4), m == 164 ? 1 : 0);
    }
    CImageTile<CImage8> image;
    ASSERT_TRUE(image.resize(16, 16));
    // Opacity 0 is accepted but writes nothing, which the tile count below confirms.
    EXPECT_TRUE(drawSquareLine(image, 1.0, 1.0, 9.0, 5.0, 2, 200, 0, nullptr, 0, 0));
    EXPECT_TRUE(drawSquareLine(image, 1.0, 1.0, 9.0, 5.0, 2, 0, 255, nullptr, 0, 0)); // the fill value
    EXPECT_EQ(image.allocatedTileCount(), 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(drawSquareLine(image, nan, 1.0, 9.0, 5.0, 2, 200, 255, nullptr, 0, 0));
    EXPECT_FALSE(
        drawSquareLine(image, 1.0, 1.0, 9.0, std::numeric_limits<double>::infinity(), 2, 200, 255, nullptr, 0, 0));
    // The stamps start between x -20 and -9 and are 2 wide, so none reaches column 0 and the call
    // is refused.
    EXPECT_FALSE(drawSquareLine(image, -20.0, 1.0, -9.0, 5.0, 2, 200, 255, nullptr, 0, 0));
    EXPECT_EQ(image.allocatedTileCount(), 0);
}
