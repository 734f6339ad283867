/*
 * Checks the reduction of a tiled 8-bit image to half size, where each target pixel is the sum of
 * a 2 x 2 source block shifted right by 2. Four source tiles feed the quadrants of one target
 * tile, so the tests look at quadrant borders, at slots that hold only a fill value and at target
 * edges inside a tile. The target must be given its size before the call, which empties it and
 * then writes the averages.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/pyramid/halve_tiled_image.h"

namespace {

using Tile8 = tolv::CImageTile<tolv::CImage8>;

TEST(HalveTiledImage, BlocksAverageByTruncatedQuarterSums)
{
    Tile8 source;
    ASSERT_TRUE(source.resize(256, 256));
    source.setPixel(0, 0, 10);
    source.setPixel(1, 0, 20);
    source.setPixel(0, 1, 30);
    source.setPixel(1, 1, 41);  // 101 >> 2 = 25
    source.setPixel(130, 2, 3); // 3 >> 2 = 0: nothing to store
    source.setPixel(254, 254, 255);
    source.setPixel(255, 255, 254); // 509 >> 2 = 127
    Tile8 target;
    ASSERT_TRUE(target.resize(128, 128));
    target.setPixel(100, 100, 9); // emptied first

    tolv::halveTiledImage(&target, &source);
    EXPECT_EQ(target.getPixel8(0, 0), 25);
    EXPECT_EQ(target.getPixel8(1, 0), 0);
    EXPECT_EQ(target.getPixel8(65, 1), 0);
    EXPECT_EQ(target.getPixel8(127, 127), 127);
    EXPECT_EQ(target.getPixel8(100, 100), 0);
    EXPECT_EQ(target.allocatedTileCount(), 1);
}

// A target tile stays a fill only when its four quadrants agree on one value; otherwise it is
// allocated and each quadrant is written.
TEST(HalveTiledImage, UniformSourcesStayFills)
{
    Tile8 source;
    ASSERT_TRUE(source.resize(512, 256));
    // Target tile (0, 0) gets four uniform quadrants of 255: kept as a fill.
    source.setTileFill(0, 0, 255);
    source.setTileFill(1, 0, 255);
    source.setTileFill(0, 1, 255);
    for (int32_t y = 128; y < 256; ++y)
        for (int32_t x = 128; x < 256; ++x)
            source.setPixel(x, y, 255); // an allocated, uniform tile
    // Target tile (1, 0): one quadrant of 7 from a fill, one of 0 from an allocated zero tile.
    source.setTileFill(2, 0, 7);
    // Slot (3, 1) lands in the lower right quadrant, x 192 to 255 and y 64 to 127; slots (3, 0)
    // and (2, 1) are left untouched and read as 0.
    source.tileForWrite(3, 1);
    Tile8 target;
    ASSERT_TRUE(target.resize(256, 128));

    tolv::halveTiledImage(&target, &source);
    uint8_t fill = 0;
    // A null tile means the slot has no pixels of its own, and its value comes back through fill.
    EXPECT_EQ(target.tileAndFill(0, 0, fill), nullptr);
    EXPECT_EQ(fill, 255);
    ASSERT_NE(target.tileAt(1, 0), nullptr);
    EXPECT_EQ(target.getPixel8(128, 0), 7);
    EXPECT_EQ(target.getPixel8(191, 63), 7);
    EXPECT_EQ(target.getPixel8(192, 0), 0);
    EXPECT_EQ(target.getPixel8(255, 127), 0);
    EXPECT_EQ(target.getPixel8(128, 64), 0);
}

TEST(HalveTiledImage, WritesNothingPastTheTargetSize)
{
    Tile8 source;
    ASSERT_TRUE(source.resize(200, 130));
    for (int32_t y = 0; y < 128; ++y)
        for (int32_t x = 128; x < 200; ++x)
            source.setPixel(x, y, uint8_t(40 + (x & 1)));
    source.setTileFill(0, 1, 90); // reaches rows 128..129 only: block row 64 of the target
    Tile8 target;
    ASSERT_TRUE(target.resize(100, 65));

    tolv::halveTiledImage(&target, &source);
    // Reads the tile itself, because the pixels checked past column 99 and row 64 lie outside the
    // target's size but inside its 128 x 128 tile.
    const tolv::CImage8* tile = target.tileAt(0, 0);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(target.getPixel8(99, 0), 40); // (40 + 41 + 40 + 41) >> 2
    EXPECT_EQ(tile->getPixel(100, 0), 0);   // past the width, inside the tile
    EXPECT_EQ(tile->getPixel(127, 63), 0);
    EXPECT_EQ(target.getPixel8(0, 64), 90);
    EXPECT_EQ(tile->getPixel(0, 65), 0);
    EXPECT_EQ(tile->getPixel(63, 64), 90);
    // The fill of slot (0, 1) covers target columns 0 to 63 only, so column 64 stays 0.
    EXPECT_EQ(tile->getPixel(64, 64), 0);
}

TEST(HalveTiledImage, MissingOrSharedImagesDoNothing)
{
    Tile8 image;
    ASSERT_TRUE(image.resize(256, 256));
    image.setPixel(3, 3, 200);
    tolv::halveTiledImage(nullptr, &image);
    tolv::halveTiledImage(&image, nullptr);
    // With one image as both source and target, emptying the target first would lose the 200 at
    // (3, 3).
    tolv::halveTiledImage(&image, &image);
    EXPECT_EQ(image.getPixel8(3, 3), 200);

    Tile8 empty;
    // An unsized target stays unsized; it isn't grown to half the source.
    tolv::halveTiledImage(&empty, &image);
    EXPECT_EQ(empty.width(), 0);
}

} // namespace
