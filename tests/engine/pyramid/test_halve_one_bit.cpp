#include <gtest/gtest.h>

#include "engine/pyramid/halve_tiled_image.h"

namespace {

TEST(HalveOneBit, CoverageOfEachBlock)
{
    tolv::CImageTile<tolv::CImage1> bits;
    ASSERT_TRUE(bits.resize(300, 140));
    // Block (0, 0): three set pixels; block (1, 0): four; block (2, 0): one; (3, 0): none.
    bits.setPixel(0, 0, 1);
    bits.setPixel(1, 0, 1);
    bits.setPixel(0, 1, 1);
    for (const int32_t x : {2, 3})
        for (const int32_t y : {0, 1})
            bits.setPixel(x, y, 1);
    bits.setPixel(5, 1, 1);
    // The third tile column is all set through its fill: a 255 block, clipped to the target.
    bits.setTileFill(2, 0, 1);
    tolv::CImageTile<tolv::CImage8> half;
    ASSERT_TRUE(half.resize(150, 70));
    half.fillAllTiles(9);
    tolv::halveOneBitTiledImage(&half, &bits);
    EXPECT_EQ(half.getPixel8(0, 0), 192);
    EXPECT_EQ(half.getPixel8(1, 0), 255);
    EXPECT_EQ(half.getPixel8(2, 0), 64);
    EXPECT_EQ(half.getPixel8(3, 0), 0);
    EXPECT_EQ(half.getPixel8(40, 40), 0); // emptied first
    EXPECT_EQ(half.getPixel8(140, 10), 255);
    EXPECT_EQ(half.getPixel8(149, 60), 255);
    EXPECT_EQ(half.getPixel8(149, 69), 0); // the second tile row is clear

    // A missing image changes nothing.
    tolv::halveOneBitTiledImage(&half, nullptr);
    tolv::halveOneBitTiledImage(nullptr, &bits);
    EXPECT_EQ(half.getPixel8(0, 0), 192);

    // The 8-bit kernel: 10, 20, 30 and 41 average to 25.
    tolv::CImageTile<tolv::CImage8> bytes;
    ASSERT_TRUE(bytes.resize(256, 256));
    bytes.setPixel(0, 0, 10);
    bytes.setPixel(1, 0, 20);
    bytes.setPixel(0, 1, 30);
    bytes.setPixel(1, 1, 41);
    tolv::CImageTile<tolv::CImage8> small;
    ASSERT_TRUE(small.resize(128, 128));
    tolv::halveTiledImage(&small, &bytes);
    EXPECT_EQ(small.getPixel8(0, 0), 25);
}

} // namespace
