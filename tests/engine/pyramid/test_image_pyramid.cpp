#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/thread_count.h"
#include "engine/pyramid/image_pyramid.h"
#include "tests/engine/base/global_pool_guard.h"

namespace {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImagePyramid;
using tolv::CImageTile;
using tolv::ELevelTiles;

// Every test may run pyramid work on Qt's global pool.
class ImagePyramidTest : public ::testing::Test {
protected:
    GlobalPoolGuard poolGuard;
};

// All pixels of every row of a level, whole tile spans included: the spans past the right
// edge feed the next level's last column when its width was rounded up.
template <class Level>
std::vector<typename Level::Pixel> pyramidLevelPixels(Level& level)
{
    std::vector<typename Level::Pixel> pixels;
    const size_t span = size_t(level.tilesX()) * size_t(level.tileWidth());
    for (int32_t y = 0; y < level.height(); ++y) {
        const auto* row = level.readRow(0, y, level.width());
        pixels.insert(pixels.end(), row, row + span);
    }
    return pixels;
}

template <class BaseTile>
void expectSameLevels(CImagePyramid<BaseTile>& a, CImagePyramid<BaseTile>& b, const char* what)
{
    for (int32_t k = 1; k < 8; ++k) {
        ASSERT_EQ(a.levelAt(k)->width(), b.levelAt(k)->width()) << what << " level " << k;
        ASSERT_EQ(a.levelAt(k)->height(), b.levelAt(k)->height()) << what << " level " << k;
        EXPECT_TRUE(pyramidLevelPixels(*a.levelAt(k)) == pyramidLevelPixels(*b.levelAt(k))) << what << " level " << k;
    }
}

// Random pixel values of a depth, zero a quarter of the time; 32-bit alphas are 0, 255 or in
// between so that every branch of the weighted average is used.
template <class BaseTile>
typename CImageTile<BaseTile>::Pixel pyramidRandomPixel(std::mt19937& rng)
{
    const uint32_t r = rng();
    if ((r & 3) == 0)
        return 0;
    if constexpr (std::is_same_v<BaseTile, CImage32>) {
        const uint32_t alphas[] = {0u, 255u, (r >> 24) & 0xFF};
        return (r & 0x00FFFFFFu) | (alphas[(r >> 2) % 3] << 24);
    } else if constexpr (std::is_same_v<BaseTile, CImage8>) {
        return uint8_t(r >> 8);
    } else {
        return 1;
    }
}

template <class BaseTile>
typename CImageTile<BaseTile>::Pixel pyramidFillPixel()
{
    if constexpr (std::is_same_v<BaseTile, CImage32>)
        return 0xFF3060C0u;
    else if constexpr (std::is_same_v<BaseTile, CImage8>)
        return 200;
    else
        return 0xFF;
}

// A base with allocated random tiles, fill-only slots and untouched slots.
template <class BaseTile>
void pyramidFillBase(CImageTile<BaseTile>& base, std::mt19937& rng)
{
    for (int32_t row = 0; row < base.tilesY(); ++row)
        for (int32_t col = 0; col < base.tilesX(); ++col) {
            switch ((col + 2 * row) % 4) {
            case 0:
                break;
            case 1:
                base.setTileFill(col, row, pyramidFillPixel<BaseTile>());
                break;
            default:
                for (int32_t y = row * 128; y < std::min(base.height(), row * 128 + 128); y += 1 + int32_t(rng() % 3))
                    for (int32_t x = col * 128; x < std::min(base.width(), col * 128 + 128); ++x)
                        base.setPixel(x, y, pyramidRandomPixel<BaseTile>(rng));
                break;
            }
        }
}

// Changes the base inside the rectangle only: random values, erasures, and for a rectangle
// that covers whole tiles also whole slots erased or set to a fill.
template <class BaseTile>
void pyramidPaintRect(CImageTile<BaseTile>& base, tolv::TRect r, std::mt19937& rng)
{
    for (int32_t y = std::max(r.y, 0); y < std::min(r.y + r.h, base.height()); ++y)
        for (int32_t x = std::max(r.x, 0); x < std::min(r.x + r.w, base.width()); ++x)
            base.setPixel(x, y, pyramidRandomPixel<BaseTile>(rng));
    if (r.x <= 0 && r.y <= 0 && r.x + r.w >= base.width() && r.y + r.h >= base.height()) {
        base.setTileFill(0, 0, 0);
        base.setTileFill(base.tilesX() - 1, 0, pyramidFillPixel<BaseTile>());
    }
}

template <class BaseTile>
void pyramidCheckRefreshEqualsRebuild(tolv::ELevelTiles tiles)
{
    // 777 x 523: odd sizes whose levels round up (389 -> 390, 49 -> 50 ...), 7 x 5 tiles.
    const tolv::TRect rects[] = {
        {0, 0, 1, 1},     {257, 131, 1, 1},    {383, 0, 1, 523}, {0, 255, 777, 1}, {776, 522, 1, 1},
        {127, 127, 3, 5}, {301, 99, 200, 200}, {-5, -5, 20, 20}, {770, 1, 100, 1}, {0, 0, 777, 523},
    };
    for (const tolv::TRect& r : rects) {
        std::mt19937 rng(uint32_t(r.x * 31 + r.y * 7 + r.w));
        CImageTile<BaseTile> base;
        ASSERT_TRUE(base.resize(777, 523));
        pyramidFillBase(base, rng);
        CImagePyramid<BaseTile> refreshed(&base, tiles);
        ASSERT_TRUE(refreshed.rebuildLevels());
        // Owners collapse uniform level tiles into fills; a refresh must not leave such fills stale.
        for (int32_t k = 1; k < 8; ++k)
            refreshed.levelAt(k)->collapseUniformTiles();

        pyramidPaintRect(base, r, rng);
        ASSERT_TRUE(refreshed.updateRect(r.x, r.y, r.w, r.h));

        CImagePyramid<BaseTile> rebuilt(&base, tiles);
        ASSERT_TRUE(rebuilt.rebuildLevels());
        const std::string what = "rect " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w)
            + "x" + std::to_string(r.h) + (tiles == tolv::ELevelTiles::halving ? " halving" : "");
        expectSameLevels(refreshed, rebuilt, what.c_str());
    }
}

TEST_F(ImagePyramidTest, LevelSizesHalveTruncateAndRoundOddUp)
{
    struct {
        int32_t w, h;
        int32_t widths[7], heights[7];
    } cases[] = {
        {1000, 700, {500, 250, 126, 62, 32, 16, 8}, {350, 176, 88, 44, 22, 10, 6}},
        {1000, 1000, {500, 250, 126, 62, 32, 16, 8}, {500, 250, 126, 62, 32, 16, 8}},
        {1, 1, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}},
        // Every side comes from the base, not from the level above: 300 / 8 = 37.5 gives 38, and
        // 300 / 16 = 18.75 gives 18, not half of 38.
        {300, 300, {150, 76, 38, 18, 10, 4, 2}, {150, 76, 38, 18, 10, 4, 2}},
        {1000, 1500, {500, 250, 126, 62, 32, 16, 8}, {750, 376, 188, 94, 46, 24, 12}},
    };
    for (const auto& c : cases) {
        CImageTile<CImage8> base;
        ASSERT_TRUE(base.resize(c.w, c.h));
        CImagePyramid<CImage8> pyramid(&base);
        ASSERT_TRUE(pyramid.resetLevels());
        for (int32_t k = 1; k < 8; ++k) {
            EXPECT_EQ(pyramid.levelAt(k)->width(), c.widths[k - 1]) << c.w << " level " << k;
            EXPECT_EQ(pyramid.levelAt(k)->height(), c.heights[k - 1]) << c.h << " level " << k;
        }
    }
}

// The level drawn is the largest whose half still fits the target.
TEST_F(ImagePyramidTest, LevelForSizeTakesTheLargestLevelWhoseHalfFits)
{
    CImageTile<CImage32> base;
    ASSERT_TRUE(base.resize(1000, 1500));
    tolv::CMipmapTile pyramid(&base);
    const struct {
        int32_t w, h, level;
    } cases[] = {
        {600, 800, 0},                // 500 x 750 fits
        {500, 750, 0},                // exactly the half
        {499, 750, 1},                // one column short: 250 x 375 fits
        {300, 400, 1}, {600, 374, 2}, // the height decides: 187.5 is the first half under 374
        {8, 12, 6},                   // 1000 / 128 = 7.8, 1500 / 128 = 11.7
        {7, 4000, -1},                // narrower than the base's 1/128
        {0, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pyramid.levelForSize(c.w, c.h), c.level) << c.w << " x " << c.h;
    EXPECT_EQ(tolv::CMipmapTile().levelForSize(100, 100), -1);
}

// Texture pyramids lower odd sides instead: every level pixel is a whole 2 x 2 block above.
TEST_F(ImagePyramidTest, TextureLevelSizesRoundOddDown)
{
    CImageTile<CImage32> base;
    ASSERT_TRUE(base.resize(300, 5));
    CImagePyramid<CImage32> pyramid(&base, tolv::ELevelTiles::fixed, tolv::ELevelSize::evenDown);
    ASSERT_TRUE(pyramid.resetLevels());
    const int32_t widths[7] = {150, 74, 36, 18, 8, 4, 2};
    const int32_t heights[7] = {2, 1, 1, 1, 1, 1, 1};
    for (int32_t k = 1; k < 8; ++k) {
        EXPECT_EQ(pyramid.levelAt(k)->width(), widths[k - 1]) << "level " << k;
        EXPECT_EQ(pyramid.levelAt(k)->height(), heights[k - 1]) << "level " << k;
    }
}

// A block of transparent pixels, whatever their colour bytes, reduces to 0 next to a painted
// block; an untouched slot of fill 0 costs the levels no tile.
TEST_F(ImagePyramidTest, TransparentBlocksAndEmptySlotsLeaveZero32)
{
    CImageTile<CImage32> base;
    ASSERT_TRUE(base.resize(300, 5));
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 2; ++x) {
            base.setPixel(x, y, 0x00FFFFFFu);
            base.setPixel(2 + x, y, 0xFF204060u);
        }
    CImagePyramid<CImage32> pyramid(&base, tolv::ELevelTiles::fixed, tolv::ELevelSize::evenDown);
    ASSERT_TRUE(pyramid.rebuildLevels());
    EXPECT_EQ(pyramid.levelAt(1)->getPixel32(0, 0), 0u);
    EXPECT_EQ(pyramid.levelAt(1)->getPixel32(1, 0), 0xFF204060u);
    // Only the painted tile (0, 0) of the base feeds a level tile; slots (1, 0) and (2, 0) are empty.
    EXPECT_EQ(pyramid.levelAt(1)->allocatedTileCount(), 1);

    CImageTile<CImage32> empty;
    ASSERT_TRUE(empty.resize(600, 300));
    CImagePyramid<CImage32> nothing(&empty, tolv::ELevelTiles::fixed, tolv::ELevelSize::evenDown);
    ASSERT_TRUE(nothing.rebuildLevels());
    for (int32_t k = 1; k < 8; ++k)
        EXPECT_EQ(nothing.levelAt(k)->allocatedTileCount(), 0) << k;
}

TEST_F(ImagePyramidTest, LevelAccessAndMissingBase)
{
    CImageTile<CImage8> base;
    ASSERT_TRUE(base.resize(300, 200));
    CImagePyramid<CImage8> pyramid(&base);
    EXPECT_EQ(pyramid.levelAt(0), &base);
    EXPECT_NE(pyramid.levelAt(7), nullptr);
    EXPECT_EQ(pyramid.levelAt(8), nullptr);
    EXPECT_EQ(pyramid.levelAt(-1), nullptr);

    CImageTile<CImage1> bits;
    CImagePyramid<CImage1> coverage(&bits);
    EXPECT_EQ(coverage.levelAt(0), nullptr); // the 1-bit base is no 8-bit level

    CImagePyramid<CImage32> empty;
    EXPECT_FALSE(empty.resetLevels());
    EXPECT_FALSE(empty.rebuildLevels());
    EXPECT_FALSE(empty.updateRect(0, 0, 10, 10));
    EXPECT_FALSE(empty.updateLevelRect(1, 0, 0, 10, 10));

    // A rectangle that misses the base refreshes nothing.
    EXPECT_FALSE(pyramid.updateRect(300, 0, 10, 10));
    EXPECT_FALSE(pyramid.updateRect(-20, 0, 20, 10));

    // Freed levels end every operation at once.
    base.setPixel(3, 3, 9);
    pyramid.freeLevels();
    EXPECT_EQ(pyramid.levelAt(1), nullptr);
    EXPECT_TRUE(pyramid.rebuildLevels());
    EXPECT_TRUE(pyramid.updateRect(0, 0, 10, 10));
    EXPECT_FALSE(pyramid.updateLevelRect(1, 0, 0, 10, 10));
}

TEST_F(ImagePyramidTest, EightBitLevelsAverageTwoByTwoBlocks)
{
    CImageTile<CImage8> base;
    ASSERT_TRUE(base.resize(300, 200));
    base.setPixel(10, 20, 10);
    base.setPixel(11, 20, 20);
    base.setPixel(10, 21, 30);
    base.setPixel(11, 21, 41);
    CImagePyramid<CImage8> pyramid(&base);
    ASSERT_TRUE(pyramid.rebuildLevels());
    EXPECT_EQ(pyramid.levelAt(1)->getPixel8(5, 10), 25); // (10 + 20 + 30 + 41) >> 2
    EXPECT_EQ(pyramid.levelAt(2)->getPixel8(2, 5), 6);   // (25 + 0 + 0 + 0) >> 2
    EXPECT_EQ(pyramid.levelAt(3)->getPixel8(1, 2), 1);   // 6 >> 2
    EXPECT_EQ(pyramid.levelAt(4)->getPixel8(0, 1), 0);   // 1 >> 2
    EXPECT_EQ(pyramid.levelAt(4)->allocatedTileCount(), 1);
}

TEST_F(ImagePyramidTest, FillsBecomeQuadrantsAndEmptyBasesAllocateNothing)
{
    CImageTile<CImage8> base;
    ASSERT_TRUE(base.resize(512, 256));
    base.setPixel(5, 5, 80);
    CImagePyramid<CImage8> pyramid(&base);
    ASSERT_TRUE(pyramid.rebuildLevels());
    EXPECT_GT(pyramid.levelAt(1)->allocatedTileCount(), 0);

    // An untouched base frees every level tile again.
    base.clear();
    ASSERT_TRUE(pyramid.rebuildLevels());
    for (int32_t k = 1; k < 8; ++k)
        EXPECT_EQ(pyramid.levelAt(k)->allocatedTileCount(), 0) << k;

    // A fill of 255 in slot (1, 0) is the top-right quadrant of level-1 tile (0, 0).
    base.setTileFill(1, 0, 255);
    ASSERT_TRUE(pyramid.rebuildLevels());
    CImageTile<CImage8>& level1 = *pyramid.levelAt(1);
    EXPECT_NE(level1.tileAt(0, 0), nullptr);
    EXPECT_EQ(level1.getPixel8(64, 0), 255);
    EXPECT_EQ(level1.getPixel8(127, 63), 255);
    EXPECT_EQ(level1.getPixel8(63, 0), 0);
    EXPECT_EQ(level1.getPixel8(64, 64), 0);
    EXPECT_EQ(level1.tileAt(1, 0), nullptr);
    EXPECT_EQ(pyramid.levelAt(2)->getPixel8(32, 0), 255);
}

TEST_F(ImagePyramidTest, OneBitBaseGivesCoverage)
{
    CImageTile<CImage1> base;
    ASSERT_TRUE(base.resize(512, 256));
    base.setPixel(0, 0, 1);
    base.setPixel(1, 0, 1);
    base.setPixel(0, 1, 1);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 2; x < 4; ++x)
            base.setPixel(x, y, 1);
    base.setPixel(4, 0, 1);
    base.setTileFill(3, 1, 1); // a collapsed all-set slot: fill 1
    CImagePyramid<CImage1> pyramid(&base);
    ASSERT_TRUE(pyramid.rebuildLevels());
    const CImageTile<CImage8>& level1 = *pyramid.levelAt(1);
    EXPECT_EQ(level1.getPixel8(0, 0), 192); // 3 bits set
    EXPECT_EQ(level1.getPixel8(1, 0), 255); // 4 bits set
    EXPECT_EQ(level1.getPixel8(2, 0), 64);  // 1 bit set
    EXPECT_EQ(level1.getPixel8(3, 0), 0);
    EXPECT_EQ(level1.getPixel8(192, 64), 255);
    EXPECT_EQ(level1.getPixel8(255, 127), 255);
    EXPECT_EQ(pyramid.levelAt(2)->getPixel8(0, 0), (192 + 255 + 0 + 0) >> 2);
}

TEST_F(ImagePyramidTest, ThirtyTwoBitLevelsWeighColoursByAlpha)
{
    struct {
        uint32_t block[4];
        uint32_t expected;
    } cases[] = {
        {{0, 0, 0, 0}, 0},
        // Four opaque pixels: the plain channel averages, alpha 255.
        {{0xFF204060, 0xFF204060, 0xFF204060, 0xFF000000}, 0xFF183048},
        // One opaque blue pixel among transparent ones keeps its colour at a quarter of its alpha.
        {{0xFF0000FF, 0, 0, 0}, 0x3F0000FF},
        // R = 255 * 128 / 383, B = 255 * 255 / 383, A = 383 >> 2.
        {{0x80FF0000, 0xFF0000FF, 0, 0}, 0x5F5500A9},
        // Equal alphas: plain colour averages, the common alpha.
        {{0x40100000, 0x40300000, 0x40000010, 0x40000031}, 0x40100010},
    };
    for (const auto& c : cases) {
        CImageTile<CImage32> base;
        ASSERT_TRUE(base.resize(130, 130));
        base.setPixel(128, 128, c.block[0]);
        base.setPixel(129, 128, c.block[1]);
        base.setPixel(128, 129, c.block[2]);
        base.setPixel(129, 129, c.block[3]);
        tolv::CMipmapTile pyramid(&base);
        ASSERT_TRUE(pyramid.rebuildLevels());
        EXPECT_EQ(pyramid.levelAt(1)->getPixel32(64, 64), c.expected) << std::hex << c.expected;
    }
}

// A fill-only slot reduces to what a tile of that colour reduces to: a transparent colour weighs
// nothing and becomes 0, whatever its colour channels; so a write that turns the slot into a
// tile leaves the rest of its quadrant as a rebuild would.
TEST_F(ImagePyramidTest, FillSlotsReduceLikeTilesOfTheirColour)
{
    struct TCase {
        uint32_t fill;
        uint32_t reduced;
    } cases[] = {
        {0x00123456u, 0u},          {0x00FFFFFFu, 0u},          {0x01123456u, 0x01123456u},
        {0x80123456u, 0x80123456u}, {0xFF123456u, 0xFF123456u},
    };
    for (const TCase& c : cases) {
        CImageTile<CImage32> base;
        ASSERT_TRUE(base.resize(512, 256));
        base.setTileFill(1, 0, c.fill);
        tolv::CMipmapTile refreshed(&base);
        ASSERT_TRUE(refreshed.rebuildLevels());
        EXPECT_EQ(refreshed.levelAt(1)->getPixel32(100, 30), c.reduced) << std::hex << c.fill;
        EXPECT_EQ(refreshed.levelAt(7)->getPixel32(1, 0), c.reduced) << std::hex << c.fill;

        base.setPixel(130, 10, 0xFF000000u);
        ASSERT_NE(base.tileAt(1, 0), nullptr);
        ASSERT_TRUE(refreshed.updateRect(130, 10, 1, 1));
        EXPECT_EQ(refreshed.levelAt(1)->getPixel32(100, 30), c.reduced) << std::hex << c.fill;

        tolv::CMipmapTile rebuilt(&base);
        ASSERT_TRUE(rebuilt.rebuildLevels());
        expectSameLevels(refreshed, rebuilt, "transparent fill");
    }
}

TEST_F(ImagePyramidTest, ErasedSlotClearsItsQuadrantOnly)
{
    CImageTile<CImage8> base;
    ASSERT_TRUE(base.resize(512, 256));
    base.setPixel(10, 10, 100);
    base.setPixel(130, 10, 100);
    CImagePyramid<CImage8> pyramid(&base);
    ASSERT_TRUE(pyramid.rebuildLevels());
    ASSERT_EQ(pyramid.levelAt(1)->getPixel8(65, 5), 25);
    ASSERT_EQ(pyramid.levelAt(1)->tileAt(1, 0), nullptr);

    base.setTileFill(1, 0, 0);
    base.setTileFill(2, 0, 0);
    ASSERT_TRUE(pyramid.updateRect(128, 0, 256, 128));
    EXPECT_EQ(pyramid.levelAt(1)->getPixel8(65, 5), 0);
    EXPECT_EQ(pyramid.levelAt(1)->getPixel8(5, 5), 25);
    EXPECT_EQ(pyramid.levelAt(1)->tileAt(1, 0), nullptr); // stays unallocated
}

TEST_F(ImagePyramidTest, RefreshClearsCollapsedLevelFills)
{
    CImageTile<CImage8> base;
    ASSERT_TRUE(base.resize(256, 256));
    base.fillAllTiles(200);
    base.setPixel(0, 0, 200); // one allocated tile, uniform
    CImagePyramid<CImage8> pyramid(&base);
    ASSERT_TRUE(pyramid.rebuildLevels());
    pyramid.levelAt(1)->collapseUniformTiles();
    ASSERT_EQ(pyramid.levelAt(1)->tileAt(0, 0), nullptr);
    ASSERT_EQ(pyramid.levelAt(1)->getPixel8(0, 0), 200);

    // Erasing a base slot must reach the level even though its slot reads as a fill of 200.
    base.setTileFill(0, 0, 0);
    ASSERT_TRUE(pyramid.updateRect(0, 0, 128, 128));
    EXPECT_EQ(pyramid.levelAt(1)->getPixel8(0, 0), 0);
    EXPECT_EQ(pyramid.levelAt(1)->getPixel8(63, 63), 0);
    EXPECT_EQ(pyramid.levelAt(1)->getPixel8(64, 0), 200);
    EXPECT_EQ(pyramid.levelAt(2)->getPixel8(0, 0), 0);
    EXPECT_EQ(pyramid.levelAt(2)->getPixel8(32, 0), 200);
}

// A dirty rectangle thinner than 2^k must still refresh level k and every level below it.
TEST_F(ImagePyramidTest, RefreshAfterAnyDirtyRectEqualsRebuild32)
{
    pyramidCheckRefreshEqualsRebuild<CImage32>(tolv::ELevelTiles::fixed);
    pyramidCheckRefreshEqualsRebuild<CImage32>(tolv::ELevelTiles::halving);
}

TEST_F(ImagePyramidTest, RefreshAfterAnyDirtyRectEqualsRebuild8)
{
    pyramidCheckRefreshEqualsRebuild<CImage8>(tolv::ELevelTiles::fixed);
    pyramidCheckRefreshEqualsRebuild<CImage8>(tolv::ELevelTiles::halving);
}

TEST_F(ImagePyramidTest, RefreshAfterAnyDirtyRectEqualsRebuild1)
{
    pyramidCheckRefreshEqualsRebuild<CImage1>(tolv::ELevelTiles::fixed);
    pyramidCheckRefreshEqualsRebuild<CImage1>(tolv::ELevelTiles::halving);
}

TEST_F(ImagePyramidTest, ThinRectReachesTheSmallestLevel)
{
    CImageTile<CImage8> base;
    ASSERT_TRUE(base.resize(1024, 1024));
    CImagePyramid<CImage8> pyramid(&base);
    ASSERT_TRUE(pyramid.rebuildLevels());
    for (int32_t y = 0; y < 1024; ++y)
        base.setPixel(301, y, 255);
    ASSERT_TRUE(pyramid.updateRect(301, 0, 1, 1024));
    // Column 301 halves into columns 150, 75, 37, 18, 9, 4 and 2, each the sum of its two
    // non-zero upper pixels >> 2: 127, 63, 31, 15, 7, 3, 1.
    const int32_t columns[] = {150, 75, 37, 18, 9, 4, 2};
    const int32_t values[] = {127, 63, 31, 15, 7, 3, 1};
    for (int32_t k = 1; k < 8; ++k) {
        EXPECT_EQ(pyramid.levelAt(k)->getPixel8(columns[k - 1], 0), values[k - 1]) << k;
        EXPECT_EQ(pyramid.levelAt(k)->getPixel8(columns[k - 1] + 1, 0), 0) << k;
    }
}

TEST_F(ImagePyramidTest, UpdateLevelRectRefreshesOneLevel)
{
    CImageTile<CImage8> base;
    ASSERT_TRUE(base.resize(600, 600));
    CImagePyramid<CImage8> pyramid(&base);
    ASSERT_TRUE(pyramid.rebuildLevels());
    base.setTileFill(4, 4, 40);
    ASSERT_TRUE(pyramid.updateLevelRect(1, 512, 512, 88, 88));
    EXPECT_EQ(pyramid.levelAt(1)->getPixel8(256, 256), 40);
    EXPECT_EQ(pyramid.levelAt(1)->getPixel8(299, 299), 40);
    EXPECT_EQ(pyramid.levelAt(1)->getPixel8(255, 256), 0);
    EXPECT_EQ(pyramid.levelAt(2)->getPixel8(128, 128), 0); // only level 1
    ASSERT_TRUE(pyramid.updateLevelRect(2, 256, 256, 1, 1));
    EXPECT_EQ(pyramid.levelAt(2)->getPixel8(128, 128), 40);
    EXPECT_FALSE(pyramid.updateLevelRect(8, 0, 0, 1, 1));
    EXPECT_FALSE(pyramid.updateLevelRect(2, 400, 0, 1, 1)); // outside level 1
}

TEST_F(ImagePyramidTest, SerialAndParallelGiveTheSameLevels)
{
    std::mt19937 rng(77);
    CImageTile<CImage32> base;
    ASSERT_TRUE(base.resize(1500, 1100));
    pyramidFillBase(base, rng);
    const bool savedSwitch = tolv::isMultiThreadEnabled();

    tolv::setMultiThreadEnabled(false);
    tolv::CMipmapTile serial(&base);
    ASSERT_TRUE(serial.rebuildLevels());
    tolv::CMipmapTile serialRefresh(&base);
    ASSERT_TRUE(serialRefresh.resetLevels());
    ASSERT_TRUE(serialRefresh.updateRect(0, 0, 1500, 1100));
    expectSameLevels(serial, serialRefresh, "serial refresh of everything");

    tolv::setMultiThreadEnabled(true);
    for (int threads : {1, 2, 8}) {
        poolGuard.pool()->setMaxThreadCount(threads);
        tolv::CMipmapTile parallel(&base);
        ASSERT_TRUE(parallel.rebuildLevels());
        expectSameLevels(serial, parallel, ("rebuild, threads " + std::to_string(threads)).c_str());
        ASSERT_TRUE(parallel.resetLevels());
        ASSERT_TRUE(parallel.updateRect(0, 0, 1500, 1100));
        expectSameLevels(serial, parallel, ("refresh, threads " + std::to_string(threads)).c_str());
    }
    tolv::setMultiThreadEnabled(savedSwitch);
}

// Pyramids rebuilt together have the levels each gets from its own rebuild, serially and with 1,
// 2 and 8 threads: images of other sizes and tile rules side by side, one without a base and one
// whose levels were let go, which are passed over.
TEST_F(ImagePyramidTest, RebuildingSeveralTogetherGivesEachTheLevelsOfItsOwnRebuild)
{
    std::mt19937 rng(78);
    const struct {
        int32_t w;
        int32_t h;
        ELevelTiles tiles;
    } shapes[] = {{1500, 1100, ELevelTiles::fixed}, {700, 1900, ELevelTiles::halving}, {130, 90, ELevelTiles::halving}};
    std::vector<std::unique_ptr<CImageTile<CImage32>>> bases;
    std::vector<std::unique_ptr<tolv::CMipmapTile>> alone;
    for (const auto& shape : shapes) {
        bases.push_back(std::make_unique<CImageTile<CImage32>>());
        ASSERT_TRUE(bases.back()->resize(shape.w, shape.h));
        pyramidFillBase(*bases.back(), rng);
        alone.push_back(std::make_unique<tolv::CMipmapTile>(bases.back().get(), shape.tiles));
        ASSERT_TRUE(alone.back()->rebuildLevels());
    }
    const bool savedSwitch = tolv::isMultiThreadEnabled();
    for (const auto& [parallel, threads] :
         {std::pair{false, 1}, std::pair{true, 1}, std::pair{true, 2}, std::pair{true, 8}}) {
        tolv::setMultiThreadEnabled(parallel);
        poolGuard.pool()->setMaxThreadCount(threads);
        std::vector<std::unique_ptr<tolv::CMipmapTile>> together;
        for (size_t i = 0; i < bases.size(); ++i)
            together.push_back(std::make_unique<tolv::CMipmapTile>(bases[i].get(), shapes[i].tiles));
        tolv::CMipmapTile baseless;
        tolv::CMipmapTile freed(bases[0].get());
        freed.freeLevels();
        std::vector<tolv::CMipmapTile*> list{together[0].get(), &baseless, together[1].get(), &freed,
                                             together[2].get()};
        tolv::CMipmapTile::rebuildLevelsOf(list.data(), list.size());
        const std::string what = "threads " + std::to_string(parallel ? threads : 0);
        for (size_t i = 0; i < bases.size(); ++i)
            expectSameLevels(*alone[i], *together[i], (what + " image " + std::to_string(i)).c_str());
        EXPECT_EQ(baseless.levelAt(1)->width(), 0);
        EXPECT_EQ(freed.levelAt(1), nullptr);
    }
    tolv::setMultiThreadEnabled(savedSwitch);
}

// The pixels of a level inside its size, where readers look.
template <class Level>
std::vector<typename Level::Pixel> pyramidVisiblePixels(const Level& level)
{
    std::vector<typename Level::Pixel> pixels;
    for (int32_t y = 0; y < level.height(); ++y)
        for (int32_t x = 0; x < level.width(); ++x) {
            typename Level::Pixel fill = 0;
            const auto* tile = level.tileAndFillAt(x, y, fill);
            if constexpr (Level::isDepth32)
                pixels.push_back(tile ? level.getPixel32(x, y) : fill);
            else
                pixels.push_back(tile ? level.getPixel8(x, y) : fill);
        }
    return pixels;
}

// Halving level tiles: level k has tiles of 128 >> k down to 16, and the levels hold the pixels
// fixed 128-pixel tiles hold, after a rebuild and after refreshes, on every depth, on sizes whose
// levels round up and on sizes that are whole tiles.
template <class BaseTile>
void pyramidCheckHalvingEqualsFixed()
{
    // Sizes whose levels round up past the level above, whose last base tiles hold little of
    // the image, and which are whole tiles.
    const int32_t sizes[][2] = {{777, 523}, {1024, 256}, {130, 2050}, {384, 129}, {4000, 17}, {2305, 1}};
    for (const auto& size : sizes) {
        std::mt19937 rng(uint32_t(size[0] + size[1]));
        CImageTile<BaseTile> base;
        ASSERT_TRUE(base.resize(size[0], size[1]));
        pyramidFillBase(base, rng);
        CImagePyramid<BaseTile> fixed(&base);
        CImagePyramid<BaseTile> halving(&base, tolv::ELevelTiles::halving);
        ASSERT_TRUE(fixed.rebuildLevels());
        ASSERT_TRUE(halving.rebuildLevels());
        for (int32_t k = 1; k < 8; ++k) {
            EXPECT_EQ(fixed.levelAt(k)->tileWidth(), 128);
            EXPECT_EQ(halving.levelAt(k)->tileWidth(), std::max(128 >> k, 16)) << k;
        }
        const std::string what = std::to_string(size[0]) + "x" + std::to_string(size[1]);
        for (int32_t k = 1; k < 8; ++k)
            EXPECT_TRUE(pyramidVisiblePixels(*fixed.levelAt(k)) == pyramidVisiblePixels(*halving.levelAt(k)))
                << what << " rebuilt, level " << k;
        const tolv::TRect rect(size[0] / 3, size[1] / 4, 150, 70);
        pyramidPaintRect(base, rect, rng);
        ASSERT_TRUE(fixed.updateRect(rect.x, rect.y, rect.w, rect.h));
        ASSERT_TRUE(halving.updateRect(rect.x, rect.y, rect.w, rect.h));
        for (int32_t k = 1; k < 8; ++k)
            EXPECT_TRUE(pyramidVisiblePixels(*fixed.levelAt(k)) == pyramidVisiblePixels(*halving.levelAt(k)))
                << what << " refreshed, level " << k;
    }
}

TEST_F(ImagePyramidTest, HalvingLevelTilesHoldTheFixedTilesPixels)
{
    pyramidCheckHalvingEqualsFixed<CImage32>();
    pyramidCheckHalvingEqualsFixed<CImage8>();
    pyramidCheckHalvingEqualsFixed<CImage1>();
}

// One base tile of content costs each halving level one tile of its side: levels 1..7 of a
// single painted 128 x 128 tile hold 64^2 + 32^2 + 5 x 16^2 pixels, a third of the tile and
// under, where fixed tiles take 7 whole tiles; a uniform base keeps fill-only levels.
TEST_F(ImagePyramidTest, HalvingLevelsOfOneTileAreSmall)
{
    CImageTile<CImage8> base;
    ASSERT_TRUE(base.resize(4096, 4096));
    for (int32_t y = 1024; y < 1152; ++y)
        for (int32_t x = 2048; x < 2176; ++x)
            base.setPixel(x, y, uint8_t(x + 3 * y));
    CImagePyramid<CImage8> halving(&base, tolv::ELevelTiles::halving);
    CImagePyramid<CImage8> fixed(&base);
    ASSERT_TRUE(halving.rebuildLevels());
    ASSERT_TRUE(fixed.rebuildLevels());
    uint64_t halvingBytes = 0;
    uint64_t fixedBytes = 0;
    for (int32_t k = 1; k < 8; ++k) {
        EXPECT_EQ(halving.levelAt(k)->allocatedTileCount(), 1) << k;
        halvingBytes += halving.levelAt(k)->memorySize();
        fixedBytes += fixed.levelAt(k)->memorySize();
    }
    EXPECT_EQ(halvingBytes, uint64_t(64 * 64 + 32 * 32 + 5 * 16 * 16));
    EXPECT_EQ(fixedBytes, uint64_t(7 * 128 * 128));

    base.fillAllTiles(90);
    ASSERT_TRUE(halving.rebuildLevels());
    for (int32_t k = 1; k < 8; ++k) {
        EXPECT_FALSE(halving.levelAt(k)->hasTiles()) << k;
        EXPECT_EQ(halving.levelAt(k)->getPixel8(3, 3), 90) << k;
    }
}

// A base of 256 x 256 all 0 with its levels built, then a 4 x 4 block changed in the base alone.
struct PyramidLevelsFixture {
    CImageTile<CImage8> base;
    CImagePyramid<CImage8> pyramid{&base};

    PyramidLevelsFixture()
    {
        base.resize(256, 256);
        pyramid.rebuildLevels();
        // A 4 x 4 block of 160 averages to 160 down to level 2 and to 40 at level 3.
        base.fillRect(0, 0, 4, 4, 160);
    }
};

TEST_F(ImagePyramidTest, LevelLimitedRefreshStopsAtTheLastLevel)
{
    struct Case {
        int32_t lastLevel;
        uint8_t level1, level2, level3;
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {1, 160, 0, 0}, {2, 160, 160, 0}, {3, 160, 160, 40}, {12, 160, 160, 40},
    };
    for (const Case& c : cases) {
        PyramidLevelsFixture f;
        ASSERT_TRUE(f.pyramid.updateRectLevels(0, 0, 4, 4, c.lastLevel)) << c.lastLevel;
        EXPECT_EQ(f.pyramid.levelAt(1)->getPixel8(0, 0), c.level1) << c.lastLevel;
        EXPECT_EQ(f.pyramid.levelAt(2)->getPixel8(0, 0), c.level2) << c.lastLevel;
        EXPECT_EQ(f.pyramid.levelAt(3)->getPixel8(0, 0), c.level3) << c.lastLevel;
    }
    PyramidLevelsFixture outside;
    EXPECT_FALSE(outside.pyramid.updateRectLevels(256, 0, 4, 4, 7));
}

// A base of fill-only slots gives levels of fill-only slots where four such slots meet, with the
// pixels a base of allocated tiles of the same colours gives, on both threading paths.
TEST_F(ImagePyramidTest, FillOnlyBaseKeepsItsLevelsFillsWithTheSamePixels)
{
    const bool savedSwitch = tolv::isMultiThreadEnabled();
    for (const bool parallel : {false, true}) {
        tolv::setMultiThreadEnabled(parallel);
        CImageTile<CImage32> fills;
        CImageTile<CImage32> tiles;
        ASSERT_TRUE(fills.resize(4096, 2048));
        ASSERT_TRUE(tiles.resize(4096, 2048));
        fills.fillAllTiles(0xff336699u);
        fills.setTileFill(3, 2, 0x80102030u); // one slot of another colour
        for (int32_t row = 0; row < tiles.tilesY(); ++row)
            for (int32_t col = 0; col < tiles.tilesX(); ++col) {
                CImage32* tile = tiles.tileForWrite(col, row);
                ASSERT_NE(tile, nullptr);
                tile->fill(col == 3 && row == 2 ? 0x80102030u : 0xff336699u);
            }
        CImagePyramid<CImage32> fromFills(&fills);
        CImagePyramid<CImage32> fromTiles(&tiles);
        ASSERT_TRUE(fromFills.rebuildLevels());
        ASSERT_TRUE(fromTiles.rebuildLevels());
        for (int32_t k = 1; k < CImagePyramid<CImage32>::levelCount; ++k)
            EXPECT_EQ(pyramidLevelPixels(*fromFills.levelAt(k)), pyramidLevelPixels(*fromTiles.levelAt(k)))
                << "level " << k << (parallel ? " parallel" : " serial");
        // Level 1 has a tile only where the odd slot meets three others; level 2 (8 x 4 tiles) only
        // there as well.
        EXPECT_EQ(fromFills.levelAt(1)->allocatedTileCount(), 1) << parallel;
        EXPECT_EQ(fromFills.levelAt(2)->allocatedTileCount(), 1) << parallel;
    }
    tolv::setMultiThreadEnabled(savedSwitch);
}

// A base of one colour in fill-only slots gives the levels a base of allocated tiles of that
// colour gives, pixel for pixel, whether or not the grid of each level above reaches over all of
// the level below (odd sizes round the levels up), with either kind of level tiles; and levels
// without a tile where the level above reaches over all of them.
TEST_F(ImagePyramidTest, UniformFillBaseGivesTheLevelsOfItsTiles)
{
    const std::pair<int32_t, int32_t> sizes[] = {{777, 523}, {1024, 512}, {130, 2}};
    for (const tolv::ELevelTiles kind : {tolv::ELevelTiles::fixed, tolv::ELevelTiles::halving})
        for (const auto& [w, h] : sizes) {
            CImageTile<CImage32> fills;
            CImageTile<CImage32> tiles;
            ASSERT_TRUE(fills.resize(w, h));
            ASSERT_TRUE(tiles.resize(w, h));
            fills.fillAllTiles(0xc0336699u);
            for (int32_t row = 0; row < tiles.tilesY(); ++row)
                for (int32_t col = 0; col < tiles.tilesX(); ++col) {
                    CImage32* tile = tiles.tileForWrite(col, row);
                    ASSERT_NE(tile, nullptr);
                    tile->fill(0xc0336699u);
                }
            CImagePyramid<CImage32> fromFills(&fills, kind);
            CImagePyramid<CImage32> fromTiles(&tiles, kind);
            ASSERT_TRUE(fromFills.rebuildLevels());
            ASSERT_TRUE(fromTiles.rebuildLevels());
            for (int32_t k = 1; k < CImagePyramid<CImage32>::levelCount; ++k)
                EXPECT_EQ(pyramidLevelPixels(*fromFills.levelAt(k)), pyramidLevelPixels(*fromTiles.levelAt(k)))
                    << w << " x " << h << " level " << k;
            // 1024 x 512: the grids of levels 1 and 2 lie inside what the level above reduces to.
            if (w == 1024) {
                for (int32_t k = 1; k <= 2; ++k)
                    EXPECT_EQ(fromFills.levelAt(k)->allocatedTileCount(), 0) << "level " << k;
            }
        }
}

} // namespace
