/*
 * Checks how a document tracks which 128-pixel tiles of its cached composite are up to date. A
 * clear bit in compositeValid marks a stale tile: invalidation clears bits, and rendering a tile
 * sets its bit again. Tests put the document in a known state, make a few calls and compare the
 * bits left clear, the area gathered for a view or the bytes in the memory estimate.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/document/manga_document.h"
#include "tests/engine/document/composite_test_support.h"

using compositetest::CompositeDoc;
using tolv::CMangaLayer;

namespace {

struct CacheDoc : CompositeDoc {
    CacheDoc(int32_t w, int32_t h) : CompositeDoc(w, h) { doc.setCanvasSize(w, h); }

    std::vector<int32_t> clearBits() const
    {
        std::vector<int32_t> clear;
        for (int32_t i = 0; i < doc.compositeValid.count(); ++i)
            if (!doc.compositeValid.test(i))
                clear.push_back(i);
        return clear;
    }
};

struct InvalidateCase {
    int32_t x, y, w, h;
    std::vector<int32_t> cleared;
};

} // namespace

// A 512 x 512 page has 4 x 4 tiles, bit = column + 4 x row.
TEST(DocumentCaches, RectangleInvalidationClearsTheTilesUnderIt)
{
    const InvalidateCase cases[] = {
        {100, 100, 20, 20, {0}},
        // 100 + 50 reaches past pixel 127 into the next tiles.
        {100, 100, 50, 50, {0, 1, 4, 5}},
        {100, 100, 100, 100, {0, 1, 4, 5}},
        {128, 0, 128, 1, {1}},
        {500, 500, 100, 100, {15}},
        {-300, -300, 100, 100, {}},
        {-10, 0, 20, 1, {0}},
        {100, 100, 0, 10, {}},
    };
    for (const InvalidateCase& k : cases) {
        CacheDoc c(512, 512);
        // Needed because rectangles leave the bits alone while the cache is off. With every bit
        // set first, the ones found clear afterwards come from this call alone.
        c.doc.compositeCacheOn = 1;
        c.doc.compositeValid.setAll(true);
        c.doc.invalidateCompositeRect(k.x, k.y, k.w, k.h);
        EXPECT_EQ(c.clearBits(), k.cleared) << k.x << ", " << k.y << ", " << k.w << ", " << k.h;
    }
}

TEST(DocumentCaches, DisabledCacheIgnoresRectanglesButNotFullInvalidation)
{
    CacheDoc c(512, 512);
    c.doc.compositeValid.setAll(true);
    c.doc.invalidateCompositeRect(0, 0, 512, 512);
    EXPECT_TRUE(c.clearBits().empty());
    // All 16 bits are set here, yet a cache that is off does not report itself complete.
    EXPECT_FALSE(c.doc.isCompositeCacheComplete());
    c.doc.invalidateComposite();
    EXPECT_EQ(int32_t(c.clearBits().size()), 16);

    int32_t percent = -1;
    // With the cache off there is nothing to fill, so the first call reports the end and 100
    // percent, although all 16 bits are clear.
    EXPECT_TRUE(c.doc.renderNextCompositeTile(percent));
    EXPECT_EQ(percent, 100);
    EXPECT_EQ(c.doc.composite.allocatedTileCount(), 0);
}

// A view keeping composited pixels learns of every change, whether the tiled cache is on or off:
// rectangles gather into one area, whole invalidations count.
TEST(DocumentCaches, ChangesAreGatheredForTheViewWhateverTheCache)
{
    for (const uint8_t on : {uint8_t(0), uint8_t(1)}) {
        CacheDoc c(512, 512);
        c.doc.compositeCacheOn = on;
        c.doc.invalidateCompositeRect(100, 100, 0, 10);
        EXPECT_TRUE(c.doc.compositeChangedRect.isNull());
        c.doc.invalidateCompositeRect(100, 100, 20, 20);
        c.doc.invalidateCompositeRect(300, 50, 10, 10);
        // The union spans x 100 to 310 and y 50 to 120, held as origin and size: 310 - 100 = 210
        // and 120 - 50 = 70. The empty rectangle before them added nothing.
        EXPECT_EQ(c.doc.compositeChangedRect, tolv::TRect(100, 50, 210, 70));
        const uint64_t serial = c.doc.compositeSerial;
        c.doc.invalidateComposite();
        EXPECT_EQ(c.doc.compositeSerial, serial + 1);
    }
}

TEST(DocumentCaches, CacheFillerRendersOneTileAtATimeInRowMajorOrder)
{
    CacheDoc c(256, 128);
    c.add32(0xff0000ffu);
    c.doc.compositeCacheOn = 1;
    int32_t percent = -1;
    // False means this call rendered a tile, and percent is the share that was valid before it: 0
    // of 2, then 1 of 2. The end is thus reported one call after the last tile is rendered.
    EXPECT_FALSE(c.doc.renderNextCompositeTile(percent));
    EXPECT_EQ(percent, 0);
    EXPECT_EQ(c.clearBits(), std::vector<int32_t>{1});
    EXPECT_FALSE(c.doc.isCompositeCacheComplete());
    EXPECT_FALSE(c.doc.renderNextCompositeTile(percent));
    EXPECT_EQ(percent, 50);
    EXPECT_TRUE(c.doc.isCompositeCacheComplete());
    EXPECT_TRUE(c.doc.renderNextCompositeTile(percent));
    EXPECT_EQ(percent, 100);

    // The tiles hold the page's pixels and nothing else, up to their edges.
    for (const auto& [x, y] :
         {std::pair{64, 64}, std::pair{0, 0}, std::pair{127, 127}, std::pair{191, 127}, std::pair{255, 0}})
        EXPECT_EQ(c.doc.composite.getPixel32(x, y), 0xff0000ffu) << x << ", " << y;
    EXPECT_EQ(c.doc.compositePyramid.levelAt(1)->getPixel32(32, 32), 0xff0000ffu);
}

TEST(DocumentCaches, AnEmptyPageLeavesTheCompositeTileUnallocated)
{
    CacheDoc c(256, 128);
    c.doc.compositeCacheOn = 1;
    c.doc.renderCompositeTile(1, 0);
    // The bit records that the tile was rendered, not that it has pixels, so a tile without
    // storage still counts as valid.
    EXPECT_EQ(c.clearBits(), std::vector<int32_t>{0});
    EXPECT_EQ(c.doc.composite.allocatedTileCount(), 0);
    // Column 2 lies past the two columns of a 256-pixel page, and the call has to leave the bits
    // untouched.
    c.doc.renderCompositeTile(2, 0);
    EXPECT_EQ(c.clearBits(), std::vector<int32_t>{0});
}

// Each cache counts its tiles at the bytes of their depth.
TEST(DocumentCaches, MemoryEstimateCountsEveryCache)
{
    CacheDoc c(256, 256);
    const int64_t before = c.doc.memoryUsage();

    c.doc.sampleComposite.setPixel(0, 0, 1u);
    EXPECT_EQ(c.doc.memoryUsage() - before, 65536);
    c.doc.composite.fillRect(0, 0, 128, 128, 0xff000000u);
    c.doc.compositePyramid.updateRect(0, 0, 128, 128);
    // The tile and one tile in each of the seven levels.
    EXPECT_EQ(c.doc.memoryUsage() - before, 65536 * 9);
    c.doc.layerCopy8.setPixel(0, 0, 1);
    c.doc.layerCopy1.setPixel(0, 0, 1);
    c.doc.layerCopy32.setPixel(0, 0, 1u);
    // A tile of 128 x 128 pixels takes 65536 bytes at 32 bits, 16384 at 8 bits and 2048 at 1 bit;
    // layerCopy32 holds the tenth 32-bit tile.
    EXPECT_EQ(c.doc.memoryUsage() - before, 65536 * 10 + 16384 + 2048);

    // A view image of 10 x 10 and a preview of 256 / 16 square replace the images there were.
    const auto imageBytes = [](const tolv::CImage32& image) { return int64_t(image.width) * image.height * 4; };
    // The old images' bytes are taken off first, since setPreviewSize replaces both and their
    // former sizes would distort the difference.
    const int64_t withoutPreview = c.doc.memoryUsage() - imageBytes(c.doc.previewImage) - imageBytes(c.doc.viewImage);
    c.doc.setPreviewSize(10, 10);
    EXPECT_EQ(c.doc.memoryUsage() - withoutPreview, 400 + 16 * 16 * 4);

    CMangaLayer& layer = c.add32(0xff000000u);
    EXPECT_EQ(c.doc.memoryUsage() - withoutPreview, 400 + 16 * 16 * 4 + layer.memorySize());
}
