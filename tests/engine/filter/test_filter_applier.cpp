/*
 * Checks how a filter finds the part of a layer it may change, with small layers and masks whose
 * results can be worked out by hand. The tests run from the target rectangle, through the
 * applier's setup and the selection byte of one pixel, to copying pixels between tiled layers and
 * flat working images. Throughout, a selection coordinate is the layer coordinate plus the
 * applier's offset, and the expected tile numbers rest on tiles of 128 x 128 pixels. The applier
 * keeps the selection by pointer, so each mask is declared before the applier that uses it.
 */
#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_target_rect.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using Tile32 = tolv::CImageTile<tolv::CImage32>;
using Tile8 = tolv::CImageTile<tolv::CImage8>;

void expectRect(const tolv::TRect& r, int32_t x, int32_t y, int32_t w, int32_t h)
{
    EXPECT_EQ(r, tolv::TRect(x, y, w, h)) << r.x << "," << r.y << "," << r.w << "," << r.h;
}

TEST(FilterTargetRectTest, ContentBoundsOrWholeLayer)
{
    Tile32 layer;
    ASSERT_TRUE(layer.resize(300, 200));
    const tolv::CFilterApplier applier;
    EXPECT_TRUE(tolv::filterTargetRect(applier, layer, false).isNull());
    // One pixel has alpha but no colour, the next has colour but zero alpha. Both must count as
    // content: columns 10 to 59 and rows 20 to 79 give 50 x 60.
    layer.setPixel(10, 20, 0x01000000u);
    layer.setPixel(59, 79, 0x00000001u);
    expectRect(tolv::filterTargetRect(applier, layer, false), 10, 20, 50, 60);
    expectRect(tolv::filterTargetRect(applier, layer, true), 0, 0, 300, 200);

    tolv::CFilterApplier cut;
    // The rectangle runs past the layer. Cut to the content it keeps columns 50 to 59 and rows 70
    // to 79; cut to the whole layer it keeps 300 - 50 = 250 by 200 - 70 = 130.
    cut.rect.set(50, 70, 500, 500);
    expectRect(tolv::filterTargetRect(cut, layer, false), 50, 70, 10, 10);
    expectRect(tolv::filterTargetRect(cut, layer, true), 50, 70, 250, 130);
    // Inside the layer but right of the last content column, 59, so nothing is left to filter.
    cut.rect.set(100, 0, 10, 10);
    EXPECT_TRUE(tolv::filterTargetRect(cut, layer, false).isNull());

    Tile8 layer8;
    ASSERT_TRUE(layer8.resize(300, 200));
    EXPECT_TRUE(tolv::filterTargetRect8(applier, layer8, false).isNull());
    layer8.setPixel(299, 199, 1);
    expectRect(tolv::filterTargetRect8(applier, layer8, false), 299, 199, 1, 1);
}

TEST(FilterTargetRectTest, SelectionBoundsMoveByTheLayerOffset)
{
    Tile32 layer;
    ASSERT_TRUE(layer.resize(300, 300));
    Tile8 selection;
    ASSERT_TRUE(selection.resize(400, 400));
    tolv::CFilterApplier applier;
    applier.selection = &selection;
    applier.offsetX = 30;
    applier.offsetY = -20;
    // Allocated tiles holding only zeros select nothing.
    ASSERT_NE(selection.getOrCreateTile(0, 0), nullptr);
    // A selection that selects nothing gives a null rectangle even when the whole layer is asked
    // for; it does not count as having no selection.
    EXPECT_TRUE(tolv::filterTargetRect(applier, layer, true).isNull());
    selection.setPixel(100, 100, 1);
    selection.setPixel(149, 149, 255);
    // Selection columns and rows 100 to 149 become layer columns 100 - 30 = 70 onwards and rows
    // 100 + 20 = 120 onwards.
    expectRect(tolv::filterTargetRect(applier, layer, true), 70, 120, 50, 50);
    // Cut to the layer at the end.
    applier.offsetX = 120;
    // The selected columns now start at 100 - 120 = -20 and end at 29, so 30 of the 50 remain.
    expectRect(tolv::filterTargetRect(applier, layer, true), 0, 120, 30, 50);
}

TEST(FilterApplierTest, SetupKeepsASelectionThatLimitsTheEdit)
{
    Tile32 layer;
    ASSERT_TRUE(layer.resize(300, 200));
    // Masks of 300 x 200 (3 x 2 tiles): what each holds, and the rectangle the applier then works on.
    const struct {
        const char* name;
        std::function<void(Tile8&)> make;
        bool kept;
        // In layer coordinates: the bounds of the mask's used tiles less the offset (7, 9). It is
        // not cut to the layer, so it can start below zero or be larger than the layer.
        tolv::TRect rect;
    } cases[] = {
        {"empty", [](Tile8&) {}, false, tolv::TRect(0, 0, 300, 200)},
        {"zero tile", [](Tile8& m) { ASSERT_NE(m.getOrCreateTile(2, 1), nullptr); }, true,
         tolv::TRect(256 - 7, 128 - 9, 128, 128)},
        {"fill only", [](Tile8& m) { m.setTileFill(1, 1, 255); }, true, tolv::TRect(128 - 7, 128 - 9, 128, 128)},
        {"fill and pixel",
         [](Tile8& m) {
             // Tile (1, 1) is held as a fill and the pixel lies in tile (2, 0). The bounds must
             // join both kinds: columns 1 to 2 and rows 0 to 1, so 256 x 256 from (128, 0).
             m.setTileFill(1, 1, 255);
             m.setPixel(280, 10, 9);
         },
         true, tolv::TRect(128 - 7, 0 - 9, 256, 256)},
        {"full", [](Tile8& m) { m.fillRect(0, 0, 300, 200, 255); }, false, tolv::TRect(0, 0, 300, 200)},
        {"full but one pixel",
         [](Tile8& m) {
             m.fillRect(0, 0, 300, 200, 255);
             // A single 254 is enough to keep the mask; it is dropped as full only where its
             // pixels are 255.
             m.setPixel(299, 199, 254);
         },
         true, tolv::TRect(0 - 7, 0 - 9, 384, 256)},
        {"full tiles",
         [](Tile8& m) {
             m.fillRect(0, 0, 300, 200, 255);
             // Makes sure one tile is allocated, so that a full mask is recognised from stored
             // pixels and not from fills alone.
             ASSERT_NE(m.getOrCreateTile(2, 1), nullptr);
         },
         false, tolv::TRect(0, 0, 300, 200)},
    };
    for (const auto& c : cases) {
        // Names the case on failure, since a mismatch inside expectRect reports that helper's line
        // whichever case ran.
        SCOPED_TRACE(c.name);
        Tile8 mask;
        ASSERT_TRUE(mask.resize(300, 200));
        // A failed ASSERT inside the lambda leaves only the lambda; the checks below still run for
        // that case.
        c.make(mask);
        tolv::CFilterApplier applier;
        applier.setup(layer, 7, 9, &mask, nullptr);
        EXPECT_EQ(applier.selection, c.kept ? &mask : nullptr);
        expectRect(applier.rect, c.rect.x, c.rect.y, c.rect.w, c.rect.h);
        EXPECT_EQ(applier.offsetX, 7);
        EXPECT_EQ(applier.offsetY, 9);
    }
}

TEST(FilterApplierTest, ASelectionHeldInFillsLimitsTheFilter)
{
    // A rectangle on tile boundaries: tile (1, 0) selected by its fill, no tile allocated.
    Tile8 mask;
    ASSERT_TRUE(mask.resize(300, 200));
    mask.setTileFill(1, 0, 255);
    // The test depends on this: with an allocated tile the mask could be found without looking at
    // fills.
    ASSERT_FALSE(mask.hasTiles());
    Tile32 layer;
    ASSERT_TRUE(layer.resize(300, 200));
    layer.fillRect(0, 0, 300, 200, 0xFF102030u);
    layer.allocateTiles(tolv::TRect(0, 0, 300, 200));
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, &mask, nullptr);
    // Output R, G, B take input B, G, R.
    applier.channelOperation(layer, 0, 3, 2, 1);
    // Points on both sides of the edges of tile (1, 0), which covers columns 128 to 255 and rows 0
    // to 127.
    const struct {
        int32_t x, y;
        uint32_t expected;
    } cases[] = {{127, 0, 0xFF102030u}, {128, 0, 0xFF302010u},   {255, 127, 0xFF302010u},
                 {256, 0, 0xFF102030u}, {128, 128, 0xFF102030u}, {0, 199, 0xFF102030u}};
    for (const auto& c : cases)
        EXPECT_EQ(layer.getPixel32(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(FilterApplierTest, ANullRectangleReachesEveryTile)
{
    // Five by four tiles; before, a null rectangle walked only the first two by two.
    Tile32 layer;
    ASSERT_TRUE(layer.resize(600, 500));
    layer.fillRect(0, 0, 600, 500, 0xFF102030u);
    layer.allocateTiles(tolv::TRect(0, 0, 600, 500));
    tolv::CFilterApplier applier;
    // Without a call to setup the rectangle stays null, which here means no limit.
    ASSERT_TRUE(applier.rect.isNull());
    applier.channelOperation(layer, 0, 3, 2, 1);
    // Apart from (0, 0), the points lie in tile column 2 or beyond, or in tile row 3: (300, 0) is
    // in tile (2, 0) and (599, 499) in tile (4, 3).
    for (const auto& [x, y] : {std::pair{0, 0}, {300, 0}, {599, 0}, {0, 499}, {599, 499}, {400, 300}})
        EXPECT_EQ(layer.getPixel32(x, y), 0xFF302010u) << x << "," << y;
}

TEST(FilterApplierTest, SelectionByteFollowsTilesFillsAndEdges)
{
    Tile8 selection;
    ASSERT_TRUE(selection.resize(300, 200));
    selection.setTileFill(1, 0, 77);
    selection.setPixel(5, 6, 200);
    tolv::CFilterApplier applier;
    // With no selection the byte is 255, even left of the layer.
    EXPECT_EQ(applier.selectionByte(-50, 10), 255);
    applier.selection = &selection;
    applier.offsetX = -10;
    applier.offsetY = 4;
    // Layer (15, 2) reads selection (5, 6), the pixel set to 200, and (140, 0) reads (130, 4) from
    // the fill of 77. The last four fall outside the selection image, for example (150, 196) at
    // row 200, and give 0.
    const struct {
        int32_t x, y;
        uint8_t byte;
    } cases[] = {{15, 2, 200}, {15, 3, 0}, {140, 0, 77}, {9, 0, 0}, {5, 0, 0}, {310, 0, 0}, {150, 196, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(applier.selectionByte(c.x, c.y), c.byte) << c.x << "," << c.y;
}

TEST(FilterApplierTest, WriteBackCopiesWhereTheSelectionIsNotZero)
{
    Tile32 layer;
    ASSERT_TRUE(layer.resize(20, 4));
    for (int32_t x = 0; x < 20; ++x)
        layer.setPixel(x, 1, 0xFF000000u | uint32_t(x));
    tolv::CImage32 work;
    ASSERT_TRUE(work.resize(30, 3));
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 30; ++x)
            *work.pixelPtr(x, y) = 0x80000000u | uint32_t(x + 100 * y);

    Tile8 selection;
    ASSERT_TRUE(selection.resize(20, 4));
    selection.setPixel(0, 1, 255); // document x 0: layer x 3
    // A byte of 1 copies the working pixel whole, just as 255 does: write-back tests for zero and
    // does not mix.
    selection.setPixel(1, 1, 1);   // layer x 4
    tolv::CFilterApplier applier;
    applier.selection = &selection;
    applier.offsetX = -3;
    // Working pixel (0, 0) over layer pixel (-5, 0); target row 1, columns 0..9.
    applier.writeBack32(layer, work, tolv::TRect(0, 1, 10, 1), -5, 0);
    // Layer x 3 takes working column 3 + 5 = 8 of row 1, whose low bits hold 8 + 100 = 108.
    for (int32_t x = 0; x < 20; ++x) {
        // Layer x 0..2 lie left of the selection image and keep their value.
        const uint32_t expected = x == 3 || x == 4 ? 0x80000000u | uint32_t(x + 5 + 100) : 0xFF000000u | uint32_t(x);
        EXPECT_EQ(layer.getPixel32(x, 1), expected) << x;
    }

    const tolv::CFilterApplier plain;
    // With no selection the whole rectangle is copied, columns 2 to 4 of rows 0 and 1. The checks
    // read its corners and the pixels just outside.
    plain.writeBack32(layer, work, tolv::TRect(2, 0, 3, 2), 0, 0);
    EXPECT_EQ(layer.getPixel32(1, 0), 0u);
    EXPECT_EQ(layer.getPixel32(2, 0), 0x80000002u);
    EXPECT_EQ(layer.getPixel32(4, 1), 0x80000000u | 104u);
    EXPECT_EQ(layer.getPixel32(5, 1), 0xFF000005u);
    EXPECT_EQ(layer.getPixel32(2, 2), 0u);
}

TEST(FilterApplierTest, WriteBack8AndReadTiledRectRoundTrip)
{
    Tile8 layer;
    ASSERT_TRUE(layer.resize(260, 3));
    for (int32_t x = 0; x < 260; ++x)
        layer.setPixel(x, 1, uint8_t(x));
    tolv::CImage8 work;
    ASSERT_TRUE(work.resize(10, 2));
    ASSERT_TRUE(work.fillRect(0, 0, 10, 2, 0));
    // Layer columns 125 to 130 cross the tile edge at 128 and land in working columns 1 to 6. The
    // second row comes from layer row 2, which is zero.
    tolv::readTiledRect8(work, 1, 0, layer, 125, 1, 6, 2);
    EXPECT_EQ(work.getPixel(0, 0), 0);
    EXPECT_EQ(work.getPixel(1, 0), 125);
    EXPECT_EQ(work.getPixel(6, 0), 130);
    EXPECT_EQ(work.getPixel(1, 1), 0);
    for (int32_t x = 0; x < 10; ++x)
        work.setPixel(x, 0, uint8_t(200 + x));
    const tolv::CFilterApplier applier;
    // Working column 0 lies over layer column 120, so layer 127 takes working column 7, which
    // holds 207. The three columns again cross the tile edge.
    applier.writeBack8(layer, work, tolv::TRect(127, 1, 3, 1), 120, 1);
    EXPECT_EQ(layer.getPixel8(126, 1), 126);
    EXPECT_EQ(layer.getPixel8(127, 1), 207);
    EXPECT_EQ(layer.getPixel8(129, 1), 209);
    EXPECT_EQ(layer.getPixel8(130, 1), 130);

    // A rectangle starting left of the layer into a working image offset left and narrower than it:
    // working column 1 + i takes layer column i for i = 0 .. 8, column 0 (layer -1) stays.
    tolv::CImage8 clipped;
    ASSERT_TRUE(clipped.resize(10, 1));
    // A value other than zero shows that column 0 is left alone, not cleared, where the source
    // lies outside the layer.
    ASSERT_TRUE(clipped.fillRect(0, 0, 10, 1, 0xEE));
    tolv::readTiledRect8(clipped, -2, 0, layer, -3, 1, 14, 1);
    EXPECT_EQ(clipped.getPixel(0, 0), 0xEE);
    for (int32_t x = 1; x < 10; ++x)
        EXPECT_EQ(clipped.getPixel(x, 0), x - 1) << x;

    Tile32 layer32;
    ASSERT_TRUE(layer32.resize(5, 5));
    layer32.setPixel(4, 4, 0x12345678u);
    tolv::CImage32 work32;
    ASSERT_TRUE(work32.resize(3, 3));
    // The 3 x 3 read starts at (3, 3) and runs one pixel past the 5 x 5 layer on the right and
    // below; layer (4, 4) lands at (1, 1).
    tolv::readTiledRect32(work32, 0, 0, layer32, 3, 3, 3, 3);
    EXPECT_EQ(*work32.pixelPtr(1, 1), 0x12345678u);
}

TEST(FilterTileSpanTest, SpansAndRanges)
{
    // The span is roomier than the tiles touched: 300 x 200 from the origin touches 3 x 2 tiles
    // but gives 5 x 4.
    expectRect(tolv::tileSpan(tolv::TRect(0, 0, 300, 200)), 0, 0, 5, 4);
    expectRect(tolv::tileSpan(tolv::TRect(130, 0, 10, 10)), 1, 0, 3, 3);
    // The range is exact: columns 130 to 259 touch tiles 1 and 2. In the next check a rectangle
    // ending on a tile edge does not count the tile after it.
    expectRect(tolv::tileRangeOfRect(tolv::TRect(130, 0, 130, 10)), 1, 0, 2, 1);
    expectRect(tolv::tileRangeOfRect(tolv::TRect(0, 0, 128, 256)), 0, 0, 1, 2);
}

} // namespace
