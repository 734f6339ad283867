#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/flip_selected_part.h"

namespace {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::TRect;

// A 2 x 2 mask placed at (mx, my) of a canvas of the given size: rows {a, b} and {c, d}.
void makeFlipMask(CImageTile<CImage8>& mask, int32_t w, int32_t h, int32_t mx, int32_t my, const uint8_t (&m)[4])
{
    ASSERT_TRUE(mask.resize(w, h));
    for (int32_t i = 0; i < 4; ++i)
        mask.setPixel(mx + i % 2, my + i / 2, m[i]);
}

template <class TileImage, class Pixel>
void makeFlipImage(CImageTile<TileImage>& image, const Pixel (&v)[4])
{
    ASSERT_TRUE(image.resize(2, 2));
    for (int32_t i = 0; i < 4; ++i)
        image.setPixel(i % 2, i / 2, v[i]);
}

std::vector<uint32_t> flipPixels8(const CImageTile<CImage8>& image)
{
    return {image.getPixel8(0, 0), image.getPixel8(1, 0), image.getPixel8(0, 1), image.getPixel8(1, 1)};
}

struct TFlipPartCase {
    const char* name;
    int32_t maskX; // where the mask's L shape sits on the canvas
    int32_t dx;
    bool horizontal;
    std::vector<uint32_t> expected;
};

TEST(FlipSelectedPart, EightBitPartLandsAsTheLargerValue)
{
    // Image {128, 127 / 10, 20}; selected: (0, 0), (0, 1), (1, 1). The selected 128 flips onto
    // the unselected 127 and keeps 128 (a bitwise combine would give 255).
    const uint8_t shape[4] = {255, 0, 255, 255};
    const TFlipPartCase cases[] = {
        {"mask over the image", 0, 0, true, {0, 128, 20, 10}},
        {"layer offset by two", 2, -2, true, {0, 128, 20, 10}},
        // Upside down: column 0 swaps 128 and 10; the selected 20 lands under the unselected
        // 127 and the larger stays.
        {"upside down", 0, 0, false, {10, 127, 128, 0}},
        // The mask reaches one pixel past the image's right edge: what flips out is gone and
        // zero flips in.
        {"mask past the image", 0, 1, true, {128, 0, 10, 0}},
    };
    for (const TFlipPartCase& c : cases) {
        SCOPED_TRACE(c.name);
        CImageTile<CImage8> mask;
        makeFlipMask(mask, 6, 4, c.maskX, 0, shape);
        CImageTile<CImage8> image;
        makeFlipImage(image, {uint8_t(128), uint8_t(127), uint8_t(10), uint8_t(20)});
        ASSERT_TRUE(tolv::flipSelectedPart8(image, mask, TRect(c.maskX, 0, 2, 2), c.dx, 0, c.horizontal));
        EXPECT_EQ(flipPixels8(image), c.expected);
    }
}

TEST(FlipSelectedPart, OneBitSelectsFromHalfAndLandsAsInk)
{
    // Ink {1, 0 / 1, 1}; mask {128, 0 / 127, 255}: (0, 0) and (1, 1) are taken, (0, 1) stays.
    // Flipped, (0, 0) lands at (1, 0) and (1, 1) at (0, 1), over the ink that stayed.
    CImageTile<CImage8> mask;
    makeFlipMask(mask, 2, 2, 0, 0, {128, 0, 127, 255});
    CImageTile<CImage1> image;
    makeFlipImage(image, {uint8_t(1), uint8_t(0), uint8_t(1), uint8_t(1)});
    ASSERT_TRUE(tolv::flipSelectedPart1(image, mask, TRect(0, 0, 2, 2), 0, 0, true));
    EXPECT_EQ(image.getPixel1(0, 0), 0);
    EXPECT_EQ(image.getPixel1(1, 0), 1);
    EXPECT_EQ(image.getPixel1(0, 1), 1);
    EXPECT_EQ(image.getPixel1(1, 1), 0);
}

TEST(FlipSelectedPart, ThirtyTwoBitPartIsCompositedOver)
{
    // {P0, P1 / Q0, Q1} with the L shape selected: opaque P0 replaces P1; the bottom row swaps
    // onto emptied pixels unchanged, half-transparent Q0 included.
    CImageTile<CImage8> mask;
    makeFlipMask(mask, 2, 2, 0, 0, {255, 0, 255, 255});
    CImageTile<CImage32> image;
    makeFlipImage(image, {0xFF112233u, 0x80445566u, 0x80AABBCCu, 0xFF010203u});
    ASSERT_TRUE(tolv::flipSelectedPart32(image, mask, TRect(0, 0, 2, 2), 0, 0, true));
    EXPECT_EQ(image.getPixel32(0, 0), 0u);
    EXPECT_EQ(image.getPixel32(1, 0), 0xFF112233u);
    EXPECT_EQ(image.getPixel32(0, 1), 0xFF010203u);
    EXPECT_EQ(image.getPixel32(1, 1), 0x80AABBCCu);

    // Partly selected (m = 100) alpha 200: 100 stays, 200 - 155 = 45 is flipped onto itself;
    // 45 over 100 of the same colour: m' = 255 x 100 + 45 x 255 - 100 x 45 = 32475,
    // alpha R(32475 / 255) = 127.
    CImageTile<CImage8> partMask;
    ASSERT_TRUE(partMask.resize(1, 1));
    partMask.setPixel(0, 0, 100);
    CImageTile<CImage32> single;
    ASSERT_TRUE(single.resize(1, 1));
    single.setPixel(0, 0, 0xC8102030u);
    ASSERT_TRUE(tolv::flipSelectedPart32(single, partMask, TRect(0, 0, 1, 1), 0, 0, false));
    EXPECT_EQ(single.getPixel32(0, 0), 0x7F102030u);
}

TEST(FlipSelectedPart, MaskHeldInFillValuesSelects)
{
    // A whole tile selected through its fill value only, as "Select All" leaves it.
    CImageTile<CImage8> mask;
    ASSERT_TRUE(mask.resize(256, 128));
    mask.setTileFill(0, 0, 255);
    CImageTile<CImage8> image;
    ASSERT_TRUE(image.resize(256, 128));
    image.setPixel(0, 5, 9);
    image.setPixel(130, 5, 4);
    ASSERT_TRUE(tolv::flipSelectedPart8(image, mask, TRect(0, 0, 128, 128), 0, 0, true));
    EXPECT_EQ(image.getPixel8(0, 5), 0);
    EXPECT_EQ(image.getPixel8(127, 5), 9);
    EXPECT_EQ(image.getPixel8(130, 5), 4);
}

} // namespace
