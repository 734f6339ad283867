/*
 * Runs a 256-entry table over tiled 32-bit images under an 8-bit mask with applyLutTiles, and
 * checks how the work is split into bands of rows and lists of tiles. A test builds an image and a
 * mask, applies the table, then compares pixels with applyLutPixel on the value from before the
 * run, or one run with another through lutPixels. A run changes the image and can fold the mask's
 * tiles back into fills, so each run starts from fresh ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/pixel/lut_pixel.h"
#include "engine/tileops/lut_tiles.h"
#include "tests/engine/base/global_pool_guard.h"

namespace {

using LutTile32 = tolv::CImageTile<tolv::CImage32>;
using LutTile8 = tolv::CImageTile<tolv::CImage8>;

// An inverting table: 0 becomes 255 and 200 becomes 55. No byte maps to itself, since that would
// need i = 127.5, so an entry looked up always differs from its index.
struct TLutTable {
    uint8_t t[256];
    TLutTable()
    {
        for (int i = 0; i < 256; ++i)
            t[i] = uint8_t(255 - i);
    }
};

uint32_t lutPattern(int32_t x, int32_t y)
{
    // The shift binds tighter than the or: the sum wraps modulo 2^32 and its top 24 bits become
    // the colour, clear of the alpha byte. Alpha stays within 40 .. 239, so no pattern pixel is
    // transparent and the content ends exactly where the drawing does.
    return (uint32_t(40 + (x + y) % 200) << 24) | uint32_t(x * 2654435761u + y * 40503u) >> 8;
}

// Pixels in (40..259, 30..269) of a 300 x 300 image, and a mask of varying bytes over all of
// it but a zero band.
void lutScene(LutTile32& image, LutTile8& mask)
{
    ASSERT_TRUE(image.resize(300, 300));
    ASSERT_TRUE(mask.resize(300, 300));
    for (int32_t y = 30; y < 270; ++y)
        for (int32_t x = 40; x < 260; ++x)
            image.setPixel(x, y, lutPattern(x, y));
    // The byte wraps: (50, 57) holds 207, while (100, 0) holds 300 - 256 = 44.
    for (int32_t y = 0; y < 300; ++y)
        for (int32_t x = 0; x < 300; ++x)
            mask.setPixel(x, y, y >= 140 && y < 150 ? 0 : uint8_t(x * 3 + y));
}

// The allocated tile count goes in as a last element after the pixels, so comparing two results
// also catches a tile that only one of the images allocated.
std::vector<uint32_t> lutPixels(const LutTile32& image)
{
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x)
            pixels.push_back(image.getPixel32(x, y));
    pixels.push_back(uint32_t(image.allocatedTileCount()));
    return pixels;
}

TEST(LutTiles, BandsAndTileDealing)
{
    // 100 = 12 x 8 + 4, so the first four bands take one row more. With fewer rows than bands the
    // last band stays empty.
    EXPECT_EQ(tolv::lutBandRows(100, 12), (std::vector<int32_t>{9, 9, 9, 9, 8, 8, 8, 8, 8, 8, 8, 8}));
    EXPECT_EQ(tolv::lutBandRows(2, 3), (std::vector<int32_t>{1, 1, 0}));

    // 5 x 2 slots; seven count: allocated image tiles, or absent ones with a fill, under a mask
    // slot holding a tile or a fill.
    LutTile32 image;
    LutTile8 mask;
    ASSERT_TRUE(image.resize(640, 256));
    ASSERT_TRUE(mask.resize(640, 256));
    mask.fillAllTiles(255);
    mask.setTileFill(1, 1, 0);
    mask.tileForWrite(0, 0);
    // Slots are numbered row * 5 + column. Slot 6 has an image tile but a mask fill of 0, and
    // slots 1 and 8 have neither tile nor fill. With the fill set on slot 2 below, 0, 2, 3, 4, 5,
    // 7 and 9 remain, dealt in turn to the three lists.
    for (int32_t slot : {0, 3, 4, 5, 6, 7, 9})
        image.tileForWrite(slot % 5, slot / 5);
    image.setTileFill(2, 0, 0x01000000);
    tolv::TLutApplier applier;
    applier.mask = &mask;
    const auto dealt = tolv::dealLutTiles(applier, image, tolv::TRect(0, 0, 640, 256), 3);
    EXPECT_EQ(dealt, (std::vector<std::vector<int32_t>>{{0, 4, 9}, {2, 5}, {3, 7}}));
    EXPECT_NE(image.tileAt(2, 0), nullptr) << "a slot with a fill gets its tile";
}

// With a mask offset the rows of the area change, pixel (x, y) under mask byte (x + dx, y + dy);
// the area is the content bounds within the limit and the mask's content moved back.
TEST(LutTiles, BandPathChangesExactlyTheArea)
{
    GlobalPoolGuard poolGuard;
    const TLutTable table;
    for (int32_t minJobs : {1, 13}) {
        LutTile32 image;
        LutTile8 mask;
        lutScene(image, mask);
        mask.setTileFill(2, 2, 0); // the mask's content bounds end at x = 256, y = 300
        // Columns 256 .. 299 are the whole third tile column, so the mask's content now ends at
        // column 255.
        mask.fillRectValue(256, 0, 44, 300, 0);
        mask.collapseUniformTiles();
        // The limit reaches down to row 349, past the image's last row 299, and is cut there. The
        // applier holds only its address, so it has to outlive the call.
        const tolv::TRect limit(0, 50, 280, 300);
        tolv::TLutApplier applier;
        applier.limit = &limit;
        applier.mask = &mask;
        applier.maskX = 5;
        applier.maskY = -3;
        ASSERT_TRUE(tolv::applyLutTiles(applier, image, table.t, false, false, minJobs));
        // Area: (40, 30, 220, 240) with (0, 50, 280, 250), with the mask's (0, 0, 256, 300) moved
        // by (-5, 3): (40, 50, 211, 220).
        for (int32_t y = 0; y < 300; ++y)
            for (int32_t x = 0; x < 300; ++x) {
                uint32_t expected = (x >= 40 && x < 260 && y >= 30 && y < 270) ? lutPattern(x, y) : 0;
                // Pixel (45, 60) goes by mask byte (50, 57), which is 207. Image rows 143 .. 152
                // fall under the mask's zero band.
                if (x >= 40 && x < 251 && y >= 50 && y < 270)
                    tolv::applyLutPixel(expected, mask.getPixel8(x + 5, y - 3), table.t);
                ASSERT_EQ(image.getPixel32(x, y), expected) << minJobs << ": " << x << "," << y;
            }
    }
}

// Tiles are processed whole; a mask slot held as a fill selects like a tile of that value.
TEST(LutTiles, TilePathTakesWholeTilesAndMaskFills)
{
    const TLutTable table;
    LutTile32 a, b;
    LutTile8 collapsed, allocated;
    for (LutTile32* image : {&a, &b}) {
        ASSERT_TRUE(image->resize(300, 300));
        // One pixel makes tile (0, 0) the only one with content in either image.
        image->setPixel(10, 10, 0xFF000000);
    }
    ASSERT_TRUE(collapsed.resize(300, 300));
    ASSERT_TRUE(allocated.resize(300, 300));
    collapsed.fillAllTiles(200);
    allocated.fillAllTiles(200);
    // The masks select alike and differ only in how slot (0, 0), the one under the content, is
    // held.
    allocated.tileForWrite(0, 0);
    tolv::TLutApplier applier;
    applier.mask = &collapsed;
    ASSERT_TRUE(tolv::applyLutTiles(applier, a, table.t, false, false, 13));
    applier.mask = &allocated;
    ASSERT_TRUE(tolv::applyLutTiles(applier, b, table.t, false, false, 13));
    EXPECT_EQ(lutPixels(a), lutPixels(b));
    // (100, 100) held 0 before the run, so its expected value is the table applied to 0 under mask
    // value 200.
    uint32_t zero = 0;
    tolv::applyLutPixel(zero, 200, table.t);
    EXPECT_EQ(a.getPixel32(100, 100), zero) << "the whole tile of the one pixel";
    EXPECT_EQ(a.getPixel32(200, 10), 0u) << "the next tile is outside the content";
}

TEST(LutTiles, WholeImageAndCollapsedMask)
{
    const TLutTable table;
    LutTile32 image;
    LutTile8 mask;
    ASSERT_TRUE(image.resize(300, 200));
    ASSERT_TRUE(mask.resize(300, 200));
    tolv::TLutApplier applier;
    EXPECT_FALSE(tolv::applyLutTiles(applier, image, table.t, false, false, 1)) << "no content";
    EXPECT_FALSE(image.hasTiles());

    mask.fillAllTiles(255);
    // This tile still holds 255 throughout, which is what lets it become a fill again.
    mask.tileForWrite(1, 1);
    applier.mask = &mask;
    // Taken whole, the image needs no content: 300 x 200 pixels are 3 x 2 slots, and all six get
    // tiles.
    ASSERT_TRUE(tolv::applyLutTiles(applier, image, table.t, true, true, 1));
    uint32_t zero = 0;
    tolv::applyLutPixel(zero, 255, table.t);
    EXPECT_EQ(image.getPixel32(299, 199), zero);
    EXPECT_EQ(image.allocatedTileCount(), 6);
    EXPECT_FALSE(mask.hasTiles()) << "the mask is folded back";
}

// Builds the scene anew, applies the table once and hands back pixels and tile count, so that
// calls differ only in their arguments.
void lutRunBoth(bool whole, int32_t maskX, int32_t maskY, int32_t minJobs, std::vector<uint32_t>& out)
{
    const TLutTable table;
    LutTile32 image;
    LutTile8 mask;
    lutScene(image, mask);
    image.setTileFill(2, 0, 0x80FFFFFF);
    tolv::TLutApplier applier;
    applier.mask = &mask;
    applier.maskX = maskX;
    applier.maskY = maskY;
    tolv::applyLutTiles(applier, image, table.t, whole, true, minJobs);
    out = lutPixels(image);
}

TEST(LutTiles, SerialAndParallelGiveTheSameBytes)
{
    GlobalPoolGuard poolGuard;
    struct TLutCase {
        bool whole;
        int32_t maskX, maskY;
    };
    // The offsets send some reads outside the mask: with -130, image columns 0 .. 129 ask for
    // negative mask columns, and with -20 the first twenty rows do the same.
    for (const TLutCase& c :
         {TLutCase{false, 0, 0}, TLutCase{true, 0, 0}, TLutCase{false, 7, -20}, TLutCase{true, -130, 3}}) {
        std::vector<uint32_t> serial, parallel;
        // The reference run asks for at least 13 jobs, more than the nine slots of the 3 x 3
        // scene; the runs compared with it ask for 1.
        lutRunBoth(c.whole, c.maskX, c.maskY, 13, serial);
        for (int threads : {1, 2, 8}) {
            poolGuard.pool()->setMaxThreadCount(threads);
            lutRunBoth(c.whole, c.maskX, c.maskY, 1, parallel);
            EXPECT_EQ(parallel, serial) << c.whole << " " << c.maskX << "," << c.maskY << ", " << threads;
        }
    }
}

} // namespace
