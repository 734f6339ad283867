#include "engine/selection/manga_selection.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/elapsed_clock.h"
#include "tests/engine/selection/selection_test_helpers.h"

namespace {

using namespace selection_test;

TEST(MangaSelection, NewSelectionDefaults)
{
    const CMangaSelection sel;
    EXPECT_EQ(sel.document(), nullptr);
    EXPECT_EQ(sel.mask.width(), 0);
    EXPECT_EQ(sel.mask.height(), 0);
    EXPECT_EQ(sel.pyramid.base(), &sel.mask);
    for (int32_t k = 1; k < 8; ++k) {
        ASSERT_NE(sel.pyramid.levelAt(k), nullptr);
        EXPECT_EQ(sel.pyramid.levelAt(k)->width(), 1);
        EXPECT_EQ(sel.pyramid.levelAt(k)->height(), 1);
    }
    EXPECT_EQ(sel.thumbnail().width, 1);
    EXPECT_EQ(sel.thumbnail().height, 1);
    EXPECT_TRUE(sel.outline.edges.empty());
    EXPECT_EQ(sel.selectState, CMangaSelection::stateNone);
    EXPECT_FALSE(sel.isChanged());
    EXPECT_EQ(sel.changeTime(), 0);
    EXPECT_EQ(sel.memoryUsage(), 0);
}

TEST(MangaSelection, LevelsOfATinyMask)
{
    CMangaSelection sel;
    selSize(sel, 2, 1);
    // Level 1: width 1 is odd and becomes 2, height 0 becomes 1.
    EXPECT_EQ(sel.pyramid.levelAt(1)->width(), 2);
    EXPECT_EQ(sel.pyramid.levelAt(1)->height(), 1);
    for (int32_t k = 2; k < 8; ++k) {
        EXPECT_EQ(sel.pyramid.levelAt(k)->width(), 1) << k;
        EXPECT_EQ(sel.pyramid.levelAt(k)->height(), 1) << k;
    }
}

TEST(MangaSelection, ThumbnailKeepsTheMaskAspectInside50)
{
    const int32_t cases[][4] = {
        // mask w, h -> thumbnail w, h
        {4000, 1000, 50, 12}, {1000, 4000, 12, 50}, {300, 200, 50, 33},
        {100, 100, 50, 50},   {100, 0, 50, 50}, // no height counts as square
        {0, 0, 50, 50},       {1, 100, 1, 50},  // never narrower than one pixel
    };
    for (const auto& c : cases) {
        CMangaSelection sel;
        selSize(sel, c[0], c[1]);
        EXPECT_EQ(sel.thumbnail().width, c[2]) << c[0] << " x " << c[1];
        EXPECT_EQ(sel.thumbnail().height, c[3]) << c[0] << " x " << c[1];
    }
}

TEST(MangaSelection, ThumbnailSamplesTheNearestMaskPixel)
{
    // 2 x 1 into 50 x 25: step trunc(2 / 50 * 65536) = 2621, so columns 0..25 read mask
    // column 0 (25 * 2621 = 65525) and 26..49 column 1; every row reads mask row 0.
    CMangaSelection tiny;
    selSize(tiny, 2, 1);
    ASSERT_EQ(tiny.thumbnail().width, 50);
    ASSERT_EQ(tiny.thumbnail().height, 25);
    tiny.mask.setPixel(0, 0, 10);
    tiny.mask.setPixel(1, 0, 250);
    EXPECT_TRUE(tiny.updateThumbnail());
    for (int32_t y = 0; y < 25; ++y)
        for (int32_t x = 0; x < 50; ++x)
            ASSERT_EQ(tiny.thumbnail().getPixel(x, y), x <= 25 ? 10 : 250) << x << ", " << y;

    // 100 x 50 into 50 x 25: step exactly 2, thumbnail (X, Y) reads mask (2X, 2Y).
    CMangaSelection even;
    selSize(even, 100, 50);
    even.mask.setPixel(2, 2, 200);
    even.mask.setPixel(3, 3, 77);
    even.mask.setPixel(98, 48, 9);
    EXPECT_TRUE(even.updateThumbnail());
    EXPECT_EQ(even.thumbnail().getPixel(1, 1), 200);
    EXPECT_EQ(even.thumbnail().getPixel(2, 2), 0);
    EXPECT_EQ(even.thumbnail().getPixel(49, 24), 9);
    EXPECT_EQ(even.thumbnail().getPixel(0, 0), 0);

    // An empty mask draws nothing.
    CMangaSelection empty;
    empty.clearThumbnail();
    EXPECT_TRUE(empty.updateThumbnail());
    EXPECT_EQ(empty.thumbnail().getPixel(0, 0), 0);
}

TEST(MangaSelection, RefreshOfAChangedRectangleEqualsAFullRebuild)
{
    CMangaSelection sel;
    selSize(sel, 300, 200);
    selPaintSample(sel);
    ASSERT_TRUE(sel.rebuildPyramid());

    // Change a thin strip and clear a tile, then refresh only what changed.
    for (int32_t y = 60; y < 62; ++y)
        for (int32_t x = 130; x < 290; ++x)
            sel.mask.setPixel(x, y, uint8_t(255 - x));
    sel.mask.freeTile(0, 0);
    EXPECT_TRUE(sel.updateRect(130, 60, 160, 2));
    EXPECT_TRUE(sel.updateRect(0, 0, 128, 128));

    CMangaSelection rebuilt;
    selSize(rebuilt, 300, 200);
    ASSERT_TRUE(rebuilt.mask.copyFrom(sel.mask));
    ASSERT_TRUE(rebuilt.rebuildPyramid());
    selExpectSameDisplay(sel, rebuilt);
    // Uniform level tiles are folded into fills by both.
    EXPECT_EQ(sel.memoryUsage(), rebuilt.memoryUsage());

    // A rebuild of the whole rectangle starts from empty levels and comes to the same.
    CMangaSelection whole;
    selSize(whole, 300, 200);
    ASSERT_TRUE(whole.mask.copyFrom(sel.mask));
    whole.selectAllDisplay();
    EXPECT_TRUE(whole.rebuildRect(0, 0, 300, 200));
    selExpectSameDisplay(whole, rebuilt);
}

TEST(MangaSelection, SelectAllAndClearDisplays)
{
    CMangaSelection sel;
    selSize(sel, 300, 200);
    sel.mask.fillAllTiles(255);
    sel.selectAllDisplay();
    for (int32_t k = 1; k < 8; ++k) {
        EXPECT_FALSE(sel.pyramid.levelAt(k)->hasTiles()) << k;
        EXPECT_TRUE(selAllPixels(*sel.pyramid.levelAt(k), 255)) << k;
    }
    EXPECT_TRUE(selUniform(sel.thumbnail(), 255));
    // Fully selected costs no tiles.
    EXPECT_EQ(sel.memoryUsage(), 0);

    // clear leaves the thumbnail, clearDisplay empties it.
    sel.outline.buildRect(sel.mask);
    sel.selectState = CMangaSelection::stateAll;
    sel.clear();
    EXPECT_TRUE(selAllPixels(sel.mask, 0));
    EXPECT_TRUE(selAllPixels(*sel.pyramid.levelAt(1), 0));
    EXPECT_TRUE(sel.outline.edges.empty());
    EXPECT_EQ(sel.selectState, CMangaSelection::stateNone);
    EXPECT_TRUE(selUniform(sel.thumbnail(), 255));
    sel.clearDisplay();
    EXPECT_TRUE(selUniform(sel.thumbnail(), 0));

    // Without a mask the thumbnail still shows everything selected.
    CMangaSelection detached;
    detached.pyramid.setBase(nullptr);
    detached.selectAllDisplay();
    EXPECT_EQ(detached.thumbnail().getPixel(0, 0), 255);
    EXPECT_FALSE(detached.rebuildPyramid());
}

TEST(MangaSelection, MemoryCountsAllocatedTilesOnly)
{
    CMangaSelection sel;
    selSize(sel, 300, 200);
    sel.mask.setPixel(0, 0, 255);
    ASSERT_TRUE(sel.rebuildPyramid());
    // Level 1 holds 255 >> 2 = 63, level 2 15, level 3 3, level 4 0: four tiles in all.
    EXPECT_EQ(sel.pyramid.levelAt(3)->getPixel8(0, 0), 3);
    EXPECT_EQ(sel.pyramid.levelAt(4)->allocatedTileCount(), 0);
    EXPECT_EQ(sel.memoryUsage(), 4 * 16384);
}

TEST(MangaSelection, TouchStampsTheEngineClock)
{
    tolv::setMsecClock([]() -> int64_t { return 123456789012; });
    CMangaSelection sel;
    sel.touch();
    tolv::setMsecClock(nullptr);
    EXPECT_TRUE(sel.isChanged());
    EXPECT_EQ(sel.changeTime(), 123456789012);
    sel.setChanged(false);
    EXPECT_FALSE(sel.isChanged());
    EXPECT_EQ(sel.changeTime(), 123456789012);
}

TEST(MangaSelection, ImageResizeOfAFullySelectedMaskStaysFullySelected)
{
    CMangaSelection sel;
    selSize(sel, 200, 100);
    sel.mask.fillAllTiles(255);
    sel.selectAllDisplay();
    ASSERT_TRUE(sel.resizeImage(500, 300, nullptr));
    EXPECT_EQ(sel.mask.width(), 500);
    EXPECT_EQ(sel.mask.height(), 300);
    EXPECT_TRUE(selAllPixels(sel.mask, 255));
    EXPECT_EQ(sel.pyramid.levelAt(1)->width(), 250);
    EXPECT_TRUE(selAllPixels(*sel.pyramid.levelAt(1), 255));
    // The thumbnail keeps its size and is redrawn.
    EXPECT_EQ(sel.thumbnail().width, 50);
    EXPECT_EQ(sel.thumbnail().height, 25);
    EXPECT_TRUE(selUniform(sel.thumbnail(), 255));
    // The outline is the canvas border: 2 x 500 + 2 x 300 unit edges.
    EXPECT_EQ(sel.outline.edges.size(), 1600u);
    EXPECT_EQ(sel.outline.width, 500);
}

TEST(MangaSelection, ImageResizeResamplesTheSquaresOfTheTilesWithContent)
{
    // Only tile (1, 1) is selected, as a fill. Halving averages 2 x 2 blocks exactly (step 2,
    // the third column of each footprint weighs 0): pixels 64..127 come from that tile and
    // are 255, pixel 128 reads the empty tile (2, 2) and stays 0.
    CMangaSelection sel;
    selSize(sel, 300, 300);
    sel.mask.setTileFill(1, 1, 255);
    ASSERT_TRUE(sel.resizeImage(150, 150, nullptr));
    const int32_t cases[][3] = {
        {63, 64, 0}, {64, 64, 255}, {127, 127, 255}, {128, 100, 0}, {100, 128, 0}, {0, 0, 0}, {149, 149, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sel.mask.getPixel8(c[0], c[1]), c[2]) << c[0] << ", " << c[1];
    // The levels follow the new mask.
    CMangaSelection rebuilt;
    selSize(rebuilt, 150, 150);
    ASSERT_TRUE(rebuilt.mask.copyFrom(sel.mask));
    ASSERT_TRUE(rebuilt.rebuildPyramid());
    for (int32_t k = 1; k < 8; ++k)
        selExpectSameTiled(*sel.pyramid.levelAt(k), *rebuilt.pyramid.levelAt(k), "level");

    // An empty mask is only resized.
    CMangaSelection empty;
    selSize(empty, 300, 300);
    ASSERT_TRUE(empty.resizeImage(40, 30, nullptr));
    EXPECT_EQ(empty.mask.width(), 40);
    EXPECT_FALSE(empty.mask.hasTiles());
    EXPECT_EQ(empty.pyramid.levelAt(1)->width(), 20);
}

TEST(MangaSelection, CanvasResizeMovesTheMaskWithoutScaling)
{
    // Enlarging a fully selected canvas by 10 on the left and 20 on top: the old canvas lies at
    // (10, 20) .. (209, 119), the added area is not selected.
    CMangaSelection sel;
    selSize(sel, 200, 100);
    sel.mask.fillAllTiles(255);
    ASSERT_TRUE(sel.resizeCanvas(-10, -20, 300, 200));
    EXPECT_EQ(sel.mask.width(), 300);
    const int32_t cases[][3] = {
        {9, 20, 0}, {10, 19, 0}, {10, 20, 255}, {209, 119, 255}, {210, 119, 0}, {10, 120, 0}, {299, 199, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sel.mask.getPixel8(c[0], c[1]), c[2]) << c[0] << ", " << c[1];
    EXPECT_EQ(sel.outline.width, 300);
    EXPECT_EQ(sel.outline.edges.size(), 2u * 200 + 2u * 100);
    EXPECT_EQ(sel.pyramid.levelAt(1)->getPixel8(5, 10), 255);
    EXPECT_EQ(sel.pyramid.levelAt(1)->getPixel8(4, 10), 0);

    // Shrinking drops what falls outside.
    CMangaSelection cut;
    selSize(cut, 200, 100);
    cut.mask.setPixel(60, 5, 7);
    cut.mask.setPixel(20, 5, 9);
    ASSERT_TRUE(cut.resizeCanvas(50, 0, 100, 100));
    EXPECT_EQ(cut.mask.getPixel8(10, 5), 7);
    EXPECT_TRUE(cut.mask.getContentBounds() == tolv::TRect(10, 5, 1, 1));
}

} // namespace
