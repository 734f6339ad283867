#include <gtest/gtest.h>

#include "engine/mask/mark_different_from_seed.h"

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;

TEST(MarkDifferentFromSeed, ColourRule)
{
    const struct {
        uint32_t value, seed;
        int32_t tolerance;
        bool differs;
    } cases[] = {
        {0xFF102030, 0xFF102030, 0, false},                                       // equal values never differ
        {0xFF102030, 0xFF102031, 0, true},                                        // tolerance 0 and 1: any other value
        {0xFF102030, 0xFF102031, 1, true},    {0xFF102030, 0xFF102031, 2, false}, // colour sum 1 <= 6
        {0xFF000000, 0xFF020202, 2, false},                                       // colour sum 6 <= 6
        {0xFF000000, 0xFF030303, 2, true},                                        // colour sum 9 > 6
        {0x00123456, 0x00000000, 1, true},    // other bits of a transparent pixel at tolerance 1
        {0x00123456, 0x00000000, 2, false},   // both white on white, alphas equal
        {0x80000000, 0xFF808080, 100, true},  // alphas 128 and 255: 127 > 100
        {0x80000000, 0xFF808080, 130, false}, // same grey on white
        {0xFFFFFFFF, 0x00000000, 200, true},  // alpha difference 255
        {0xFFFFFFFF, 0x00000000, 255, false}, // white and transparent look alike
    };
    for (const auto& c : cases)
        EXPECT_EQ(tolv::colourDiffersFromSeed(c.value, c.seed, c.tolerance), c.differs)
            << std::hex << c.value << " " << c.seed << std::dec << " t " << c.tolerance;
}

TEST(MarkDifferentFromSeed, UniformTilesAreComparedOnce)
{
    CImageTile<CImage32> image;
    ASSERT_TRUE(image.resize(256, 256));
    image.setPixel(10, 10, 0xFF000000);             // a line pixel
    image.setPixel(11, 10, 0x00FFFFFF);             // transparent with colour bits: like the seed
    image.setTileFill(1, 0, 0x00ABCDEF);            // uniform, like the seed at tolerance 64
    image.setTileFill(0, 1, 0xFF000000);            // uniform black
    image.fillRect(128, 128, 128, 128, 0xFF000000); // the same black in an allocated tile
    CImageTile<CImage8> mask;
    ASSERT_TRUE(mask.resize(256, 256));
    mask.setPixel(20, 20, 7); // unmarked pixels keep their values

    tolv::markDifferentFromSeed(image, mask, 5, 5, 64);
    EXPECT_EQ(mask.getPixel8(10, 10), 255);
    EXPECT_EQ(mask.getPixel8(11, 10), 0);
    EXPECT_EQ(mask.getPixel8(5, 5), 0);
    EXPECT_EQ(mask.getPixel8(20, 20), 7);
    EXPECT_EQ(mask.getPixel8(200, 10), 0);
    uint8_t fill = 0;
    EXPECT_EQ(mask.tileAndFill(0, 1, fill), nullptr);
    EXPECT_EQ(fill, 255);
    EXPECT_EQ(mask.tileAndFill(1, 0, fill), nullptr);
    EXPECT_EQ(fill, 0);
    for (const auto& p : {std::pair{128, 128}, std::pair{255, 255}, std::pair{0, 255}, std::pair{127, 128}})
        EXPECT_EQ(mask.getPixel8(p.first, p.second), 255) << p.first << ", " << p.second;
}

TEST(MarkDifferentFromSeed, EightBitToleranceAndSeedOutside)
{
    CImageTile<CImage8> image;
    ASSERT_TRUE(image.resize(130, 4));
    const uint8_t row[] = {100, 110, 111, 90, 89, 0};
    for (int32_t x = 0; x < 6; ++x)
        image.setPixel(x, 0, row[x]);
    CImageTile<CImage8> mask;
    ASSERT_TRUE(mask.resize(130, 4));
    tolv::markDifferentFromSeed(image, mask, 0, 0, 10);
    const uint8_t expected[] = {0, 0, 255, 0, 255, 255};
    for (int32_t x = 0; x < 6; ++x)
        EXPECT_EQ(mask.getPixel8(x, 0), expected[x]) << x;
    EXPECT_EQ(mask.getPixel8(129, 3), 255); // 0 against 100

    // A seed outside the image compares with 0.
    CImageTile<CImage8> outside;
    ASSERT_TRUE(outside.resize(130, 4));
    tolv::markDifferentFromSeed(image, outside, -1, 0, 10);
    EXPECT_EQ(outside.getPixel8(0, 0), 255);
    EXPECT_EQ(outside.getPixel8(5, 0), 0);
    EXPECT_EQ(outside.getPixel8(129, 3), 0);
}

TEST(MarkDifferentFromSeed, OneBitComparesBits)
{
    CImageTile<CImage1> image;
    ASSERT_TRUE(image.resize(20, 3));
    image.setPixel(3, 1, 1);
    image.setPixel(9, 2, 1);
    CImageTile<CImage8> mask;
    ASSERT_TRUE(mask.resize(20, 3));
    tolv::markDifferentFromSeed(image, mask, 3, 1);
    EXPECT_EQ(mask.getPixel8(3, 1), 0);
    EXPECT_EQ(mask.getPixel8(9, 2), 0);
    EXPECT_EQ(mask.getPixel8(8, 2), 255);
    EXPECT_EQ(mask.getPixel8(0, 0), 255);
}
