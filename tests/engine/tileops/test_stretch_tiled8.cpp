#include <gtest/gtest.h>

#include <cstdint>

#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/image_tile_stretch.h"

namespace {

using tolv::CImage8;
using tolv::CImageTile;

TEST(StretchTiled8, EnlargingTwiceOrMoreIsAlwaysNearest)
{
    // 100 -> 250: ratio 0.4, step trunc(0.4 * 65536) = 26214; destination 2 reads source
    // 52428 >> 16 = 0, destination 3 reads 78642 >> 16 = 1.
    CImageTile<CImage8> source;
    ASSERT_TRUE(source.resize(100, 100));
    source.setPixel(0, 0, 50);
    source.setPixel(1, 1, 200);
    for (const int32_t mode : {0, 1, 2}) {
        CImageTile<CImage8> target;
        ASSERT_TRUE(target.resize(250, 250));
        EXPECT_TRUE(stretchRectFrom(target, source, 0, 0, 250, 250, mode, nullptr));
        EXPECT_EQ(target.getPixel8(2, 2), 50) << mode;
        EXPECT_EQ(target.getPixel8(3, 3), 200) << mode;
        EXPECT_EQ(target.getPixel8(3, 2), 0) << mode;
    }
    // Other modes draw nothing when the enlargement is smaller.
    CImageTile<CImage8> smaller;
    ASSERT_TRUE(smaller.resize(150, 150));
    EXPECT_TRUE(stretchRectFrom(smaller, source, 0, 0, 150, 150, 2, nullptr));
    EXPECT_FALSE(smaller.hasTiles());
}

TEST(StretchTiled8, AreaAverageWeighsTheCoveredShares)
{
    // 3 x 1 -> 2 x 1: stepX = 1.5 * 65536 = 98304 (fraction byte 128 at 1.5), stepY = 65536.
    // The second footprint row starts exactly at row 1 and weighs 0.
    // Pixel 0: column 0 weighs 255, column 1 weighs 128: (100 + 200 * 128 / 255) = 200 of 383,
    //          255 * 200 / 383 = 133.
    // Pixel 1: column 1 weighs 127, column 2 255, column 3 0: (200 * 127 / 255 + 40) = 139 of
    //          382, 255 * 139 / 382 = 92.
    CImageTile<CImage8> source;
    ASSERT_TRUE(source.resize(3, 1));
    source.setPixel(0, 0, 100);
    source.setPixel(1, 0, 200);
    source.setPixel(2, 0, 40);
    CImage8 plain(2, 1);
    plain.fill(7);
    EXPECT_TRUE(plain.stretchRectFrom(source, 0, 0, 2, 1, 1, nullptr));
    EXPECT_EQ(plain.getPixel(0, 0), 133);
    EXPECT_EQ(plain.getPixel(1, 0), 92);

    CImageTile<CImage8> tiled;
    ASSERT_TRUE(tiled.resize(2, 1));
    EXPECT_TRUE(stretchRectFrom(tiled, source, 0, 0, 2, 1, 1, nullptr));
    EXPECT_EQ(tiled.getPixel8(0, 0), 133);
    EXPECT_EQ(tiled.getPixel8(1, 0), 92);

    // A footprint of zeros is 0, with no division.
    CImageTile<CImage8> zeros;
    ASSERT_TRUE(zeros.resize(3, 1));
    EXPECT_TRUE(stretchRectFrom(tiled, zeros, 0, 0, 2, 1, 1, nullptr));
    EXPECT_EQ(tiled.getPixel8(0, 0), 0);
    EXPECT_EQ(tiled.getPixel8(1, 0), 0);
}

TEST(StretchTiled8, SourceRectangleMapsOntoOneMorePixel)
{
    // (10, 10, 5, 5) into a destination twice as large: (20, 20, 11, 11).
    CImageTile<CImage8> source;
    ASSERT_TRUE(source.resize(50, 50));
    source.fillAllTiles(255);
    CImageTile<CImage8> target;
    ASSERT_TRUE(target.resize(100, 100));
    EXPECT_TRUE(stretchSourceRect(target, source, 10, 10, 5, 5, 0, nullptr));
    EXPECT_TRUE(target.getContentBounds() == tolv::TRect(20, 20, 11, 11));
}

TEST(StretchTiled8, NothingToDrawAllocatesNothing)
{
    CImageTile<CImage8> source;
    ASSERT_TRUE(source.resize(300, 300));
    source.setPixel(5, 5, 9);
    CImageTile<CImage8> target;
    ASSERT_TRUE(target.resize(200, 200));
    // Wholly outside, empty, or from an empty source.
    EXPECT_TRUE(stretchRectFrom(target, source, 200, 0, 50, 50, 1, nullptr));
    EXPECT_TRUE(stretchRectFrom(target, source, -60, 0, 50, 50, 1, nullptr));
    EXPECT_TRUE(stretchRectFrom(target, source, 0, 0, 0, 50, 1, nullptr));
    CImageTile<CImage8> empty;
    EXPECT_TRUE(stretchSourceRect(target, empty, 0, 0, 10, 10, 1, nullptr));
    EXPECT_FALSE(target.hasTiles());
    // Zeros written over untouched slots create no tiles either.
    EXPECT_TRUE(stretchRectFrom(target, source, 0, 128, 200, 72, 1, nullptr));
    EXPECT_FALSE(target.hasTiles());
    // Into an empty destination.
    CImageTile<CImage8> zeroSized;
    EXPECT_TRUE(stretchSourceRect(zeroSized, source, 0, 0, 300, 300, 1, nullptr));
}

} // namespace
