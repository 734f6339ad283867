#include <gtest/gtest.h>

#include <cstdint>

#include "engine/mask/edge_tint.h"

namespace {

using TintImage = tolv::CImageTile<tolv::CImage32>;
using TintMask = tolv::CImageTile<tolv::CImage8>;

// One pixel tinted through a mask value, on a 4 x 4 image.
uint32_t tintOne(uint32_t pixel, uint8_t g, int mode, int strength)
{
    TintImage image;
    TintMask mask;
    image.resize(4, 4);
    mask.resize(4, 4);
    image.setPixel(1, 2, pixel);
    mask.setPixel(1, 2, g);
    tolv::applyEdgeTint(mask, image, mode, strength, nullptr);
    return image.getPixel32(1, 2);
}

TEST(EdgeTint, WorkedPixels)
{
    // Worked by hand. Grey: no saturation to raise; black over it at h / 10 or h / 3:
    // 128 x (255 - 25) / 255 rounds to 115, 128 x 170 / 255 to 85.
    // (200, 100, 50): hue 20, saturation 0.75, value 200 / 255. Full h gives saturation 1 and
    // (200, 66, 0), then black at 25 gives (180, 59, 0). Strength 128 over g = 200 gives
    // h = 100: saturation 0.75 + 100 / 255 x 0.25, (200, 86, 30), then black at 33 gives
    // (174, 74, 26).
    struct Case {
        uint32_t pixel;
        uint8_t g;
        int mode;
        int strength;
        uint32_t expected;
    };
    const Case cases[] = {
        {0xFF808080, 255, 0, 255, 0xFF737373},
        {0xFF808080, 255, 1, 255, 0xFF555555},
        {0xFF808080, 255, -1, 255, 0xFF808080},
        {0x40808080, 255, 1, 255, 0x40555555}, // alpha kept
        {0xFFC86432, 255, 0, 255, 0xFFB43B00},
        {0x80C86432, 255, -1, 255, 0x80C84200},
        {0xFFC86432, 200, 1, 128, 0xFFAE4A1A},
        // h = 200: saturation 0.75 + 200 / 255 x 0.25, (200, 73, 10), black at 66.
        {0xFFC86432, 200, 1, 255, 0xFF943607},
        {0xFFC86432, 200, 1, 300, 0xFF943607}, // strength taken as 255
    };
    for (const Case& c : cases)
        EXPECT_EQ(tintOne(c.pixel, c.g, c.mode, c.strength), c.expected)
            << std::hex << c.pixel << " g " << std::dec << int(c.g) << " mode " << c.mode;
}

TEST(EdgeTint, NothingWhereTheWeightComesToZero)
{
    // (10, 200, 30) does not survive a round trip through HSV unchanged, so an untouched pixel
    // shows that no conversion ran: strength 0, and strength 1 over g = 100 (h rounds to 0).
    EXPECT_EQ(tintOne(0xFF0AC81E, 255, 0, 0), 0xFF0AC81Eu);
    EXPECT_EQ(tintOne(0xFF0AC81E, 100, 1, 1), 0xFF0AC81Eu);
    EXPECT_EQ(tintOne(0xFF0AC81E, 0, 1, 255), 0xFF0AC81Eu);
    EXPECT_EQ(tintOne(0xFF0AC81E, 255, 0, -20), 0xFF0AC81Eu);
}

TEST(EdgeTint, MaskAcrossTileBordersAndRectangle)
{
    TintImage image;
    TintMask mask;
    ASSERT_TRUE(image.resize(300, 300));
    ASSERT_TRUE(mask.resize(300, 300));
    for (int32_t y = 120; y < 136; ++y)
        for (int32_t x = 120; x < 136; ++x) {
            image.setPixel(x, y, 0xFF808080);
            mask.setPixel(x, y, 255);
        }
    const tolv::TRect rect(126, 126, 4, 4);
    tolv::applyEdgeTint(mask, image, 1, 255, &rect);
    for (int32_t y = 120; y < 136; ++y)
        for (int32_t x = 120; x < 136; ++x)
            ASSERT_EQ(image.getPixel32(x, y), rect.contains(x, y) ? 0xFF555555u : 0xFF808080u) << x << "," << y;
    tolv::applyEdgeTint(mask, image, 1, 255, nullptr);
    EXPECT_EQ(image.getPixel32(120, 120), 0xFF555555u);
    EXPECT_EQ(image.getPixel32(135, 135), 0xFF555555u);
    EXPECT_EQ(image.getPixel32(129, 129), 0xFF383838u); // twice: R(85 x 170) = 56
}

TEST(EdgeTint, SlotsWithoutTiles)
{
    TintImage image;
    TintMask mask;
    ASSERT_TRUE(image.resize(256, 128));
    ASSERT_TRUE(mask.resize(256, 128));
    mask.setPixel(10, 10, 255);
    mask.setPixel(200, 10, 255);
    // Slot 0 transparent black: tinting it changes nothing, so it gets no tile.
    // Slot 1 one grey fill: its pixels under the mask are tinted like any others.
    image.setTileFill(1, 0, 0xFF808080);
    tolv::applyEdgeTint(mask, image, 1, 255, nullptr);
    EXPECT_EQ(image.tileAt(0, 0), nullptr);
    EXPECT_EQ(image.getPixel32(10, 10), 0u);
    EXPECT_EQ(image.getPixel32(200, 10), 0xFF555555u);
    EXPECT_EQ(image.getPixel32(201, 10), 0xFF808080u);
}

TEST(EdgeTint, EmptyInputs)
{
    TintImage image;
    TintMask mask;
    tolv::applyEdgeTint(mask, image, 0, 255, nullptr); // 0 x 0
    ASSERT_TRUE(image.resize(256, 256));
    ASSERT_TRUE(mask.resize(256, 256));
    image.fillAllTiles(0xFF336699);
    tolv::applyEdgeTint(mask, image, 0, 255, nullptr); // no mask tiles
    EXPECT_FALSE(image.hasTiles());
    mask.setPixel(3, 3, 255);
    const tolv::TRect none;
    tolv::applyEdgeTint(mask, image, 0, 255, &none);
    EXPECT_EQ(image.getPixel32(3, 3), 0xFF336699u);
}

} // namespace
