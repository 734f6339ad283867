/*
 * Checks flood filling of a document's composite into a canvas-sized 8-bit mask, and the functions
 * that tell whether a selection mask has an effect. The fill tests build a small page whose region
 * is known exactly, fill from a seed and count the mask pixels at 255. floodFill frees the
 * composited rows when it is done, while floodFillComposite leaves them in rowCache for the caller
 * to free.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/selection/manga_selection.h"
#include "engine/selection/selection_in_force.h"
#include "tests/engine/document/composite_test_support.h"

using compositetest::CompositeDoc;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaLayer;

namespace {

struct FloodDoc : CompositeDoc {
    FloodDoc(int32_t w, int32_t h) : CompositeDoc(w, h) { doc.setCanvasSize(w, h); }
};

// An all-0 mask of the canvas size.
struct CanvasMask : CImageTile<CImage8> {
    explicit CanvasMask(const FloodDoc& c) { resize(c.doc.width, c.doc.height); }
};

// The range is half-open: column x1 and row y1 are not counted. Values other than 255 do not count
// either, so a partly covered pixel would show up as a shortfall.
int64_t floodCount(const CImageTile<CImage8>& mask, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    int64_t n = 0;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
            n += mask.getPixel8(x, y) == 255;
    return n;
}

} // namespace

TEST(DocumentFloodFill, FillsTheCompositeAndFreesItsRows)
{
    FloodDoc c(200, 300);
    c.add32(0xffffffffu);
    CMangaLayer& top = c.add(CMangaLayer::kind32);
    // A one-pixel black column from top to bottom splits the page, so a fill from x = 10 has to
    // stop at x = 99.
    CompositeDoc::paint(top, 100, 0, 1, 300, 0xff000000u);

    CanvasMask mask(c);
    ASSERT_TRUE(c.doc.floodFill(mask, 10, 250, 255, 10, false, nullptr, 0));
    EXPECT_EQ(floodCount(mask, 0, 0, 100, 300), 100 * 300);
    EXPECT_EQ(floodCount(mask, 100, 0, 200, 300), 0);
    for (int32_t y = 0; y < 300; ++y)
        ASSERT_EQ(c.doc.rowCache[y], nullptr) << y;

    CanvasMask none(c);
    // x = 200 is one past the last column and y = -1 is above the page: both seeds fail and leave
    // the mask empty.
    EXPECT_FALSE(c.doc.floodFill(none, 200, 0, 255, 10, false, nullptr, 0));
    EXPECT_FALSE(c.doc.floodFill(none, 0, -1, 255, 10, false, nullptr, 0));
    EXPECT_FALSE(none.hasContent());
}

TEST(DocumentFloodFill, CompositesOnlyTheBandsTheRegionReaches)
{
    FloodDoc c(100, 256);
    c.add32(0xffffffffu);
    CMangaLayer& top = c.add(CMangaLayer::kind32);
    CompositeDoc::paint(top, 0, 62, 100, 1, 0xff000000u);

    CanvasMask mask(c);
    // Called directly, since floodFill would have freed the rows that show how far compositing
    // went. The black line in row 62 limits the region to rows 0 to 61, so row 64 is not
    // composited.
    ASSERT_TRUE(c.doc.floodFillComposite(mask, 50, 10, 255, 10, false, nullptr, 0));
    EXPECT_EQ(floodCount(mask, 0, 0, 100, 256), 100 * 62);
    EXPECT_NE(c.doc.rowCache[0], nullptr);
    EXPECT_EQ(c.doc.rowCache[64], nullptr);
    EXPECT_EQ(c.doc.rowCache[200], nullptr);
    c.doc.freeCompositeCache();
}

TEST(DocumentFloodFill, AreaLimitStopsWithTheSpansFoundSoFar)
{
    FloodDoc c(50, 50);
    c.add32(0xff336699u);
    CanvasMask mask(c);
    // The seed's row (50 pixels), then the row above it: 50 x 2 reaches the limit of 100.
    EXPECT_FALSE(c.doc.floodFill(mask, 10, 20, 255, 10, false, nullptr, 100));
    EXPECT_EQ(floodCount(mask, 0, 0, 50, 50), 100);
    EXPECT_EQ(floodCount(mask, 0, 19, 50, 21), 100);

    CanvasMask unlimited(c);
    // The limit is one above the page's 50 x 50 = 2500 pixels, so the count cannot reach it and
    // the fill succeeds.
    EXPECT_TRUE(c.doc.floodFill(unlimited, 10, 20, 255, 10, false, nullptr, 2501));
    EXPECT_EQ(floodCount(unlimited, 0, 0, 50, 50), 2500);
}

TEST(DocumentFloodFill, MarkedSelectionSeparatesSelectedFromUnselected)
{
    FloodDoc c(50, 40);
    // The page has one flat colour, so the selection's edge is the one thing inside it that can
    // bound a fill.
    c.add32(0xff808080u);
    CanvasMask noSelection(c);
    EXPECT_FALSE(c.doc.floodFill(noSelection, 5, 5, 255, 100, true, nullptr, 0));
    EXPECT_FALSE(noSelection.hasContent());

    tolv::CMangaSelection* selection = c.doc.addSelection();
    ASSERT_NE(selection, nullptr);
    selection->mask.resize(50, 40);
    selection->mask.fillRect(0, 0, 25, 40, 255);

    CanvasMask inside(c);
    ASSERT_TRUE(c.doc.floodFill(inside, 5, 5, 255, 100, true, nullptr, 0));
    EXPECT_EQ(floodCount(inside, 0, 0, 25, 40), 25 * 40);
    EXPECT_EQ(floodCount(inside, 25, 0, 50, 40), 0);

    CanvasMask outside(c);
    ASSERT_TRUE(c.doc.floodFill(outside, 45, 5, 255, 100, true, nullptr, 0));
    EXPECT_EQ(floodCount(outside, 0, 0, 25, 40), 0);
    EXPECT_EQ(floodCount(outside, 25, 0, 50, 40), 25 * 40);
}

TEST(SelectionInForce, FillValuesAloneCount)
{
    EXPECT_FALSE(tolv::isSelectionInForce(nullptr));
    FloodDoc c(300, 260);
    tolv::CMangaSelection* selection = c.doc.addSelection();
    ASSERT_NE(selection, nullptr);
    selection->mask.resize(300, 260);
    EXPECT_FALSE(tolv::isSelectionInForce(selection));
    EXPECT_FALSE(tolv::isSelectionLimiting(selection));

    // A rectangle on tile boundaries, held as one fill value and no tile.
    selection->mask.setTileFill(1, 1, 255);
    ASSERT_FALSE(selection->mask.hasTiles());
    EXPECT_TRUE(tolv::isSelectionInForce(selection));
    EXPECT_TRUE(tolv::isSelectionLimiting(selection));

    // 255 everywhere: fills, and a tile holding 255 where it lies inside the image.
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t col = 0; col < 3; ++col)
            selection->mask.setTileFill(col, row, 255);
    EXPECT_TRUE(tolv::isMaskFull(selection->mask));
    // A full mask is in force but limits nothing, as every pixel is selected.
    EXPECT_FALSE(tolv::isSelectionLimiting(selection));
    // This is the image's last pixel, in the 44 x 4 part of the corner tile that lies inside it.
    // Writing it swaps the fill value for a tile, which stays when 255 is put back.
    selection->mask.setPixel(299, 259, 254);
    EXPECT_FALSE(tolv::isMaskFull(selection->mask));
    selection->mask.setPixel(299, 259, 255);
    ASSERT_TRUE(selection->mask.hasTiles());
    EXPECT_TRUE(tolv::isMaskFull(selection->mask));
    EXPECT_TRUE(tolv::isSelectionInForce(selection));

    CImageTile<CImage8> empty;
    // An image without pixels does not count as full.
    EXPECT_FALSE(tolv::isMaskFull(empty));
}
