/*
 * Checks the flipping of a rectangle in tiled images of 1, 8 and 32 bits per pixel. The 8-bit
 * cases number five pixels in a row or column, flip a rectangle over them and read the line back
 * as a vector. The other tests set a tile fill or single pixels and look for them at their flipped
 * positions, also across tile borders.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/flip_rect.h"

namespace {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::TRect;

// The rectangle is x, y, width, height and may reach outside the five-pixel line or be empty.
struct TFlipRectCase {
    const char* name;
    bool horizontal;
    TRect rect;
    std::vector<uint8_t> expected; // along the flipped line, starting from 1 2 3 4 5
};

std::vector<uint8_t> flipRectLine(const CImageTile<CImage8>& image, bool horizontal)
{
    std::vector<uint8_t> out;
    for (int32_t i = 0; i < 5; ++i)
        out.push_back(horizontal ? image.getPixel8(i, 0) : image.getPixel8(0, i));
    return out;
}

// A rectangle at x -1 with width 3 spans -1 to 1: pixel 0 is the centre and stays, while pixel 1
// takes the 0 read from x -1.
TEST(FlipRect, EightBitLineFlipsInsideTheRectangleAndFlipsZeroInFromOutside)
{
    const TFlipRectCase cases[] = {
        {"inner mirror", true, TRect(1, 0, 3, 1), {1, 4, 3, 2, 5}},
        {"whole mirror", true, TRect(0, 0, 5, 1), {5, 4, 3, 2, 1}},
        {"mirror past the left edge", true, TRect(-1, 0, 3, 1), {1, 0, 3, 4, 5}},
        {"mirror past the right edge", true, TRect(3, 0, 4, 1), {1, 2, 3, 0, 0}},
        {"inner upside down", false, TRect(0, 1, 1, 3), {1, 4, 3, 2, 5}},
        {"upside down past the top", false, TRect(0, -2, 1, 4), {0, 0, 3, 4, 5}},
        {"empty rectangle", true, TRect(1, 0, 0, 1), {1, 2, 3, 4, 5}},
    };
    for (const TFlipRectCase& c : cases) {
        SCOPED_TRACE(c.name);
        CImageTile<CImage8> image;
        ASSERT_TRUE(image.resize(c.horizontal ? 5 : 1, c.horizontal ? 1 : 5));
        // Numbering starts at 1, so a 0 in the result can only have come from outside the image.
        for (int32_t i = 0; i < 5; ++i)
            image.setPixel(c.horizontal ? i : 0, c.horizontal ? 0 : i, uint8_t(i + 1));
        if (c.horizontal)
            tolv::mirrorRect(image, c.rect);
        else
            tolv::upsideDownRect(image, c.rect);
        EXPECT_EQ(flipRectLine(image, c.horizontal), c.expected);
    }
}

TEST(FlipRect, AcrossTilesFillsMoveAndEmptySlotsStayUnallocated)
{
    // Slot 0 is held as the fill 7 alone, slot 1 empty; the mirror swaps them.
    CImageTile<CImage8> image;
    ASSERT_TRUE(image.resize(256, 128));
    image.setTileFill(0, 0, 7);
    tolv::mirrorRect(image, TRect(0, 0, 256, 128));
    EXPECT_EQ(image.getPixel8(0, 0), 0);
    EXPECT_EQ(image.getPixel8(127, 64), 0);
    EXPECT_EQ(image.getPixel8(128, 64), 7);
    EXPECT_EQ(image.getPixel8(255, 127), 7);

    // An image of zeros flipped writes only values equal to the fills: no tile appears.
    CImageTile<CImage8> blank;
    ASSERT_TRUE(blank.resize(300, 200));
    // The rectangle spans rows -10 to 209, so image row 0 trades places with row 199.
    tolv::upsideDownRect(blank, TRect(-10, -10, 320, 220));
    EXPECT_EQ(blank.allocatedTileCount(), 0);
}

TEST(FlipRect, OneAndThirtyTwoBitPixelsMoveWhole)
{
    CImageTile<CImage1> ink;
    ASSERT_TRUE(ink.resize(200, 3));
    ink.setPixel(2, 1, 1);
    // Column x lands at 199 - x, so the ink at 2 moves to 197, in the next tile.
    tolv::mirrorRect(ink, TRect(0, 0, 200, 3));
    EXPECT_EQ(ink.getPixel1(197, 1), 1);
    EXPECT_EQ(ink.getPixel1(2, 1), 0);

    CImageTile<CImage32> colour;
    ASSERT_TRUE(colour.resize(3, 140));
    colour.setPixel(1, 0, 0x80112233u);
    colour.setPixel(1, 139, 0xFF445566u);
    // Rows 0 and 139 lie in different tile rows, and their different alphas show that the whole
    // pixel moves.
    tolv::upsideDownRect(colour, TRect(0, 0, 3, 140));
    EXPECT_EQ(colour.getPixel32(1, 139), 0x80112233u);
    EXPECT_EQ(colour.getPixel32(1, 0), 0xFF445566u);
}

} // namespace
