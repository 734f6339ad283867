#include "engine/tileops/tiled_copies.h"

#include <gtest/gtest.h>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/tile/image_tile.h"

namespace {

constexpr uint32_t copiesBlack = 0xff000000u;
constexpr uint32_t copiesWhite = 0xffffffffu;

// 130 x 2 bits across two tiles, set at (0, 0) and (129, 1).
void copiesTwoBits(tolv::CImageTile<tolv::CImage1>& bits)
{
    ASSERT_TRUE(bits.resize(130, 2));
    bits.setPixel(0, 0, 1);
    bits.setPixel(129, 1, 1);
}

} // namespace

// Set bits become opaque black and clear bits opaque white, in flat and tiled 32-bit targets.
TEST(TiledCopies, BitsBecomeBlackOnWhite)
{
    tolv::CImageTile<tolv::CImage1> bits;
    copiesTwoBits(bits);
    tolv::CImage32 flat(130, 2);
    flat.fill(0x12345678u);
    ASSERT_TRUE(tolv::copyTiled1ToImage32(flat, 0, 0, bits));
    tolv::CImageTile<tolv::CImage32> tiled;
    ASSERT_TRUE(tiled.resize(130, 2));
    ASSERT_TRUE(tolv::copyTiled1ToTiled32(tiled, 0, 0, bits));
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 130; ++x) {
            const uint32_t expected = (x == 0 && y == 0) || (x == 129 && y == 1) ? copiesBlack : copiesWhite;
            ASSERT_EQ(flat.getPixel(x, y), expected) << x << ", " << y;
            ASSERT_EQ(tiled.getPixel32(x, y), expected) << x << ", " << y;
        }
    }

    tolv::CImageTile<tolv::CImage1> empty;
    ASSERT_TRUE(empty.resize(5, 3));
    tolv::CImage32 white(5, 3);
    ASSERT_TRUE(tolv::copyTiled1ToImage32(white, 0, 0, empty));
    uint32_t uniform = 0;
    EXPECT_TRUE(white.isUniform(uniform));
    EXPECT_EQ(uniform, copiesWhite);
}

// 8-bit ink becomes black whose alpha is the ink; no ink is transparent, over whatever was there.
TEST(TiledCopies, InkBecomesBlackOfThatAlpha)
{
    tolv::CImageTile<tolv::CImage8> ink;
    ASSERT_TRUE(ink.resize(140, 3));
    ink.setPixel(2, 1, 200);
    ink.setPixel(139, 2, 255);
    tolv::CImage32 flat(140, 3);
    flat.fill(0x12345678u);
    ASSERT_TRUE(tolv::copyTiled8ToImage32(flat, 0, 0, ink));
    tolv::CImageTile<tolv::CImage32> tiled;
    ASSERT_TRUE(tiled.resize(140, 3));
    tiled.setPixel(5, 0, 0x80808080u);
    ASSERT_TRUE(tolv::copyTiled8ToTiled32(tiled, 0, 0, ink));
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 140; ++x) {
            uint32_t expected = 0;
            if (x == 2 && y == 1)
                expected = 0xc8000000u;
            if (x == 139 && y == 2)
                expected = copiesBlack;
            ASSERT_EQ(flat.getPixel(x, y), expected) << x << ", " << y;
            ASSERT_EQ(tiled.getPixel32(x, y), expected) << x << ", " << y;
        }
    }
}

// Placement clips to the destination: only the overlap is copied, and nothing overlapping is false.
TEST(TiledCopies, PlacementClipsToTheDestination)
{
    tolv::CImageTile<tolv::CImage8> ink;
    ASSERT_TRUE(ink.resize(4, 4));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            ink.setPixel(x, y, uint8_t(10 * y + x + 1));
    tolv::CImage8 small(2, 2);
    small.fill(99);
    ASSERT_TRUE(tolv::copyTiled8ToImage8(small, -1, -2, ink));
    EXPECT_EQ(small.getPixel(0, 0), 22);
    EXPECT_EQ(small.getPixel(1, 0), 23);
    EXPECT_EQ(small.getPixel(0, 1), 32);
    EXPECT_EQ(small.getPixel(1, 1), 33);
    EXPECT_FALSE(tolv::copyTiled8ToImage8(small, 2, 0, ink));
    EXPECT_FALSE(tolv::copyTiled8ToImage8(small, 0, -4, ink));

    tolv::CImageTile<tolv::CImage1> bits;
    ASSERT_TRUE(bits.resize(3, 1));
    bits.setPixel(2, 0, 1);
    tolv::CImage1 flatBits(10, 1);
    flatBits.fill(0);
    ASSERT_TRUE(tolv::copyTiled1ToImage1(flatBits, 7, 0, bits));
    for (int32_t x = 0; x < 10; ++x)
        EXPECT_EQ(flatBits.getPixel(x, 0), x == 9 ? 1 : 0) << x;
    tolv::CImage32 outside(2, 2);
    EXPECT_FALSE(tolv::copyTiled1ToImage32(outside, 5, 5, bits));
}

// An op that keeps the destination under an empty source leaves rows over untouched tiles alone
// and grows the rectangle only by the rows it wrote; op 0 writes every row with the fill.
TEST(TiledCopies, EmptySourceRowsAreSkippedOnlyWhenTheOpAllows)
{
    tolv::CImageTile<tolv::CImage8> ink;
    ASSERT_TRUE(ink.resize(4, 200));
    ink.setPixel(1, 0, 10);
    tolv::CImage8 dst(4, 200);

    dst.fill(50);
    tolv::TBlendParam add;
    add.op = tolv::PASTE_ADD;
    ASSERT_TRUE(add.blendRect8ToImage8(dst, 0, 0, ink, 0, 0, 4, 200));
    EXPECT_EQ(dst.getPixel(1, 0), 60);
    EXPECT_EQ(dst.getPixel(1, 199), 50);
    // Only the first tile row has content: the rectangle covers rows 0 to 127 from x 0 to 5.
    EXPECT_EQ(add.touchedRect, tolv::TRect(0, 0, 6, 128));

    dst.fill(50);
    tolv::TBlendParam copy;
    ASSERT_TRUE(copy.blendRect8ToImage8(dst, 0, 0, ink, 0, 0, 4, 200));
    EXPECT_EQ(dst.getPixel(1, 0), 10);
    EXPECT_EQ(dst.getPixel(3, 199), 0);
    EXPECT_EQ(copy.touchedRect, tolv::TRect(0, 0, 6, 200));
}

// Op 6 from 32-bit pixels: alpha 128 and above sets dark and clears light pixels, lower alpha
// leaves the bit that was there.
TEST(TiledCopies, PastingPixelsOntoBitsKeepsBitsUnderFaintPixels)
{
    tolv::CImageTile<tolv::CImage1> bits;
    ASSERT_TRUE(bits.resize(4, 1));
    bits.setPixel(1, 0, 1);
    bits.setPixel(2, 0, 1);
    tolv::CImage32 row(4, 1);
    const uint32_t pixels[4] = {0xc8646464u, 0xc8c8c8c8u, 0x64000000u, 0x64ffffffu};
    for (int32_t x = 0; x < 4; ++x)
        row.setPixel(x, 0, pixels[x]);
    tolv::TBlendParam normal;
    normal.op = tolv::PASTE_NORMAL;
    ASSERT_TRUE(bits.pasteImage32(normal, 0, 0, row));
    const uint8_t expected[4] = {1, 0, 1, 0};
    for (int32_t x = 0; x < 4; ++x)
        EXPECT_EQ(bits.getPixel1(x, 0), expected[x]) << x;
    EXPECT_FALSE(bits.pasteImage32(normal, 4, 0, row));
}

// Allocated tiles are copied and unallocated ones filled with their own fill.
TEST(TiledCopies, CopyToImageFillsUnallocatedTiles)
{
    tolv::CImageTile<tolv::CImage32> tiled;
    ASSERT_TRUE(tiled.resize(200, 130));
    tiled.setTileFill(0, 0, 0xff00ff00u);
    tiled.setPixel(150, 129, 0xff0000ffu);
    tolv::CImage32 out(200, 130);
    out.fill(0x12345678u);
    ASSERT_TRUE(tiled.copyToImage(out));
    EXPECT_EQ(out.getPixel(0, 0), 0xff00ff00u);
    EXPECT_EQ(out.getPixel(127, 127), 0xff00ff00u);
    EXPECT_EQ(out.getPixel(150, 129), 0xff0000ffu);
    EXPECT_EQ(out.getPixel(150, 0), 0u);
    EXPECT_EQ(out.getPixel(0, 129), 0u);
}
