/*
 * Checks how the reduced levels of a tiled image are built, refreshed in part and copied. A pixel
 * of level k stands for a 2^k x 2^k block of the base, and a changed base rectangle is widened to
 * the level pixels it touches. 1-bit images get 8-bit coverage in their levels. Refreshes read the
 * base image the pyramid points to and are measured against a full rebuild, while copies are
 * compared tile by tile.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/pyramid/pyramid_levels.h"

namespace {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImagePyramid;
using tolv::CImageTile;
using tolv::TRect;

TEST(PyramidLevels, LevelRectangleCoversEveryTouchedBlock)
{
    struct TCase {
        TRect in;
        int32_t k;
        TRect out;
    };
    // The start is rounded down and the end up: x 5 to 15 at level 1 gives 2 to 8, so w is 6.
    // Negative starts round away from zero, -3 to -2, where a plain division would give -1 and
    // lose a column.
    const TCase cases[] = {
        {{5, 5, 10, 10}, 1, {2, 2, 6, 6}}, {{5, 5, 10, 10}, 7, {0, 0, 1, 1}},   {{0, 0, 128, 128}, 1, {0, 0, 64, 64}},
        {{-3, 0, 4, 1}, 1, {-2, 0, 3, 1}}, {{128, 256, 1, 1}, 7, {1, 2, 1, 1}},
    };
    for (const TCase& c : cases) {
        const TRect r = tolv::pyramidLevelRect(c.in, c.k);
        EXPECT_EQ(r.x, c.out.x) << c.k;
        EXPECT_EQ(r.y, c.out.y) << c.k;
        EXPECT_EQ(r.w, c.out.w) << c.k;
        EXPECT_EQ(r.h, c.out.h) << c.k;
    }
}

TEST(PyramidLevels, RectangleReductionsByHand)
{
    CImageTile<CImage8> source;
    ASSERT_TRUE(source.resize(4, 2));
    const uint8_t values[2][4] = {{10, 20, 255, 255}, {30, 41, 255, 254}};
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 4; ++x)
            source.setPixel(x, y, values[y][x]);
    CImageTile<CImage8> target;
    ASSERT_TRUE(target.resize(2, 1));
    EXPECT_TRUE(tolv::reduceLevel8(target, source, TRect(0, 0, 4, 2)));
    EXPECT_EQ(target.getPixel8(0, 0), 25);  // 101 / 4
    EXPECT_EQ(target.getPixel8(1, 0), 254); // 1019 / 4, truncated
    // The rectangle starts at x 10, past the 4-pixel-wide source, so there is nothing to reduce
    // and the call reports false.
    EXPECT_FALSE(tolv::reduceLevel8(target, source, TRect(10, 0, 4, 2)));

    CImageTile<CImage1> bits;
    ASSERT_TRUE(bits.resize(4, 2));
    bits.setPixel(0, 0, 1);
    bits.setPixel(1, 0, 1);
    bits.setPixel(0, 1, 1);
    bits.setPixel(2, 1, 1);
    EXPECT_TRUE(tolv::reduceLevel1(target, bits, TRect(0, 0, 4, 2)));
    // A set bit adds 64 to its 2 x 2 block: three bits give 192, one gives 64. Four give 255
    // rather than 256, as the full blocks of the next test show.
    EXPECT_EQ(target.getPixel8(0, 0), 192);
    EXPECT_EQ(target.getPixel8(1, 0), 64);
}

TEST(PyramidLevels, OneBitLevelsNeedTheirBaseUnderTheRectangle)
{
    CImagePyramid<CImage1> loose;
    EXPECT_FALSE(tolv::reduceLevels1(loose, TRect(0, 0, 8, 8), 7));

    CImageTile<CImage1> image;
    ASSERT_TRUE(image.resize(8, 8));
    CImagePyramid<CImage1> pyramid(&image);
    ASSERT_TRUE(pyramid.resetLevels());
    EXPECT_FALSE(tolv::reduceLevels1(pyramid, TRect(20, 20, 4, 4), 7));
    // The image is filled after resetLevels, so the 255s below can come only from the
    // reduceLevels1 call.
    image.fillRect(0, 0, 8, 8, 1);
    // Only the levels asked for are built.
    EXPECT_TRUE(tolv::reduceLevels1(pyramid, TRect(0, 0, 8, 8), 2));
    EXPECT_EQ(pyramid.levelAt(1)->getPixel8(3, 3), 255);
    EXPECT_EQ(pyramid.levelAt(2)->getPixel8(1, 1), 255);
    EXPECT_EQ(pyramid.levelAt(3)->getPixel8(0, 0), 0);
}

// Levels rounded up to an even size take a row or column whose source lies past the edge of the
// level above (inside its last tiles); the refresh must read it as the rebuild does.
TEST(PyramidLevels, OneBitRefreshEqualsRebuildAtRoundedUpEdges)
{
    struct TCase {
        int32_t w;
        int32_t h;
        int32_t col;
        int32_t row;
    };
    // 1110 x 165: levels 556 x 82, 278 x 42, 138 x 20, 70 x 10, 34 x 6, 18 x 2, 8 x 2; row 1
    // of level 7 comes from rows 2 and 3 of level 6, past its height.
    const TCase cases[] = {{1110, 165, 2, 1}, {165, 1110, 1, 2}, {777, 523, 5, 3}, {300, 300, 0, 0}};
    for (const TCase& c : cases) {
        CImageTile<CImage1> image;
        ASSERT_TRUE(image.resize(c.w, c.h));
        CImagePyramid<CImage1> refreshed(&image);
        ASSERT_TRUE(refreshed.rebuildLevels());
        // In the first two cases the tile overhangs the image: row 1 spans y 128 to 255 while the
        // image ends at 165.
        image.setTileFill(c.col, c.row, 1);
        EXPECT_TRUE(tolv::reduceLevels1(refreshed, TRect(c.col * 128, c.row * 128, 128, 128), 7));

        // Built from the image as already filled, so it is the reference the partial refresh has
        // to match in every level.
        CImagePyramid<CImage1> rebuilt(&image);
        ASSERT_TRUE(rebuilt.rebuildLevels());
        for (int32_t k = 1; k < 8; ++k) {
            const CImageTile<CImage8>& a = *refreshed.levelAt(k);
            const CImageTile<CImage8>& b = *rebuilt.levelAt(k);
            int32_t differing = 0;
            for (int32_t y = 0; y < a.height(); ++y)
                for (int32_t x = 0; x < a.width(); ++x)
                    differing += a.getPixel8(x, y) != b.getPixel8(x, y);
            EXPECT_EQ(differing, 0) << c.w << "x" << c.h << " level " << k;
        }
        // The whole filled tile is one level-7 pixel, fully covered.
        EXPECT_EQ(refreshed.levelAt(7)->getPixel8(c.col, c.row), 255) << c.w << "x" << c.h;
    }
}

TEST(PyramidLevels, CopiedLevelsTakeSizesTilesAndFills)
{
    CImageTile<CImage32> image;
    ASSERT_TRUE(image.resize(600, 300));
    image.fillRect(0, 0, 300, 300, 0xff112233u);
    image.setPixel(590, 290, 0x80ffffffu);
    CImagePyramid<CImage32> source(&image);
    ASSERT_TRUE(source.rebuildLevels());
    tolv::collapseLevels32(source, TRect(0, 0, 600, 300));
    ASSERT_EQ(source.levelAt(1)->tileAt(0, 0), nullptr); // one colour: folded
    ASSERT_NE(source.levelAt(1)->tileAt(1, 0), nullptr); // colour and empty
    // The base is empty under this tile, so the green exists in the source's level alone; a copy
    // that recomputed levels from the base would lose it.
    source.levelAt(2)->setTileFill(1, 0, 0xff00ff00u);

    CImageTile<CImage32> other;
    // Much smaller than the source, so the copy has to resize the target's levels as well as fill
    // them.
    ASSERT_TRUE(other.resize(50, 50));
    CImagePyramid<CImage32> target(&other);
    ASSERT_TRUE(target.rebuildLevels());
    tolv::copyLevels32(target, source);
    for (int32_t k = 1; k < 8; ++k) {
        const CImageTile<CImage32>& a = *source.levelAt(k);
        const CImageTile<CImage32>& b = *target.levelAt(k);
        ASSERT_EQ(a.width(), b.width()) << k;
        ASSERT_EQ(a.height(), b.height()) << k;
        for (int32_t row = 0; row < a.tilesY(); ++row) {
            for (int32_t col = 0; col < a.tilesX(); ++col) {
                uint32_t fa = 0;
                uint32_t fb = 0;
                // Null means the tile is held as a single colour, handed back through the last
                // argument; that colour is compared only when there are no pixels to compare.
                const CImage32* ta = a.tileAndFill(col, row, fa);
                const CImage32* tb = b.tileAndFill(col, row, fb);
                ASSERT_EQ(ta != nullptr, tb != nullptr) << k;
                if (ta) {
                    EXPECT_NE(ta, tb) << k; // a copy, not a shared tile
                    EXPECT_TRUE(ta->equals(*tb)) << k;
                } else {
                    EXPECT_EQ(fa, fb) << k;
                }
            }
        }
    }
    // Column 130 lies in tile 1, the one given the green fill above.
    EXPECT_EQ(target.levelAt(2)->getPixel32(130, 0), 0xff00ff00u);
}

} // namespace
