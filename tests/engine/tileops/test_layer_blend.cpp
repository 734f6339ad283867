/*
 * Checks the blending of tiled layers of 32, 8 and 1 bit onto a plain 32-bit image. A blend record
 * carries the operation, opacity, colour and scratch row slot; its blend calls clip the source
 * rectangle against both images, write the destination and store the area they worked on in
 * touchedRect. The result is false only when clipping leaves nothing, so a call can answer true
 * and still touch no pixel. The last test runs the same blend in one piece and in parallel row
 * bands and expects equal pixels and equal touched areas.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/base/thread_count.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/rows/blend_rect8_to_image32.h"
#include "engine/tile/image_tile.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/engine/base/row_band_jobs.h"

namespace {

using LayerTile32 = tolv::CImageTile<tolv::CImage32>;
using LayerTile8 = tolv::CImageTile<tolv::CImage8>;
using LayerTile1 = tolv::CImageTile<tolv::CImage1>;

// The default colour 0 is not a transparent one: 8-bit and 1-bit layers are painted in opaque
// black with it.
tolv::TLayerBlend layerBlendRecord(tolv::PasteOp op, uint8_t opacity, uint32_t color = 0)
{
    tolv::TLayerBlend blend;
    blend.op = op;
    blend.opacity = opacity;
    blend.color = color;
    return blend;
}

// One source pixel at (130, 7), across the first tile column, lands on destination pixel (1, 1).
TEST(LayerBlend, Tiled32PixelOntoPlainImageByOp)
{
    struct TCase {
        tolv::PasteOp op;
        uint8_t opacity;
        uint32_t source, destination, expected;
    };
    // e = alpha x opacity / 255; op 6 colour = (d (255 - e) + s e) / 255, both rounded as
    // ((x + 1) + ((x + 1) >> 8)) >> 8: e = 128, 0xFF - 0x11 gives (32385 + 2176) -> 135 = 0x87,
    // 0x22 -> 144 = 0x90, 0x33 -> 152 = 0x98. Multiply: 0x80 x 0x40 / 255 -> 0x20, 0x80 x 0x80
    // -> 0x40, 0x80 x 0xC0 -> 0x60.
    const TCase cases[] = {
        {tolv::PASTE_NORMAL_ALPHA, 255, 0xFF112233, 0x00000000, 0xFF112233},
        {tolv::PASTE_NORMAL_ALPHA, 255, 0x80FF0000, 0x00000000, 0x80FF0000},
        {tolv::PASTE_NORMAL_ALPHA, 128, 0xFF112233, 0x00000000, 0x80112233},
        {tolv::PASTE_NORMAL_ALPHA, 255, 0xFF112233, 0xFFFFFFFF, 0xFF112233},
        {tolv::PASTE_NORMAL, 128, 0xFF112233, 0xFFFFFFFF, 0xFF879098},
        {tolv::PASTE_NORMAL, 255, 0xFF000000, 0x80FFFFFF, 0x80000000},
        {tolv::PASTE_MUL_ALPHA, 255, 0xFF808080, 0xFF4080C0, 0xFF204060},
        {tolv::PASTE_MUL, 255, 0xFF808080, 0x804080C0, 0x80204060},
        {tolv::PASTE_ERASE_ALPHA, 255, 0xFF000000, 0xFF123456, 0x00123456},
        {tolv::PASTE_ERASE_ALPHA, 255, 0x80000000, 0xFF123456, 0x7F123456},
        {tolv::PASTE_ERASE_ALPHA_OUTSIDE, 255, 0xFF000000, 0xFF123456, 0xFF123456},
        {tolv::PASTE_COPY, 255, 0x80FF0000, 0xFF123456, 0x80FF0000},
    };
    // The table pairs operations that change the destination's alpha with ones that keep it:
    // PASTE_NORMAL over 0x80FFFFFF leaves alpha 0x80 although the source is opaque. Erasing with
    // alpha 128 leaves 255 - 128 = 127, or 0x7F, and does not change the colour.
    for (const TCase& c : cases) {
        LayerTile32 layer;
        ASSERT_TRUE(layer.resize(200, 200));
        layer.setPixel(130, 7, c.source);
        tolv::CImage32 dst(4, 4);
        dst.fill(c.destination);
        tolv::TLayerBlend blend = layerBlendRecord(c.op, c.opacity);
        // The negative position cuts off source columns 0 to 128 and rows 0 to 5, so source (129,
        // 6) lands on destination (0, 0).
        EXPECT_TRUE(blend.blendTiled32(dst, -129, -6, layer, 0, 0, 200, 200));
        EXPECT_EQ(dst.getPixel(1, 1), c.expected) << "op " << int(c.op) << " opacity " << int(c.opacity);
    }
}

TEST(LayerBlend, CoverageLayersPaintTheirColour)
{
    // Column 200 lies in the second tile, so the checks there show that the source position
    // carries on across the tile border.
    LayerTile8 layer8;
    ASSERT_TRUE(layer8.resize(300, 10));
    layer8.setPixel(0, 0, 255);
    layer8.setPixel(1, 0, 128);
    layer8.setPixel(200, 3, 255);

    tolv::CImage32 onClear(300, 10);
    onClear.fill(0);
    // Coverage becomes alpha here: 255 gives 0xFF and 128 gives 0x80, while coverage 0 leaves the
    // cleared destination alone.
    tolv::TLayerBlend black = layerBlendRecord(tolv::PASTE_NORMAL_ALPHA, 255, 0);
    EXPECT_TRUE(black.blendImage8(onClear, 0, 0, layer8));
    EXPECT_EQ(onClear.getPixel(0, 0), 0xFF000000u) << "colour 0 paints opaque black";
    EXPECT_EQ(onClear.getPixel(1, 0), 0x80000000u);
    EXPECT_EQ(onClear.getPixel(2, 0), 0u) << "coverage 0 leaves the pixel";
    EXPECT_EQ(onClear.getPixel(200, 3), 0xFF000000u);

    tolv::CImage32 onWhite(300, 10);
    onWhite.fill(0xFFFFFFFF);
    tolv::TLayerBlend blue = layerBlendRecord(tolv::PASTE_NORMAL, 255, 0xFF0000FF);
    EXPECT_TRUE(blue.blendImage8(onWhite, 0, 0, layer8));
    EXPECT_EQ(onWhite.getPixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(onWhite.getPixel(200, 3), 0xFF0000FFu);
    EXPECT_EQ(onWhite.getPixel(201, 3), 0xFFFFFFFFu);

    LayerTile1 layer1;
    ASSERT_TRUE(layer1.resize(300, 10));
    layer1.setPixel(5, 2, 1);
    layer1.setPixel(129, 2, 1);

    tolv::CImage32 ink(300, 10);
    ink.fill(0);
    // Bits at 5 and 129 lie in different tiles, and both must come out with the same colour and
    // alpha.
    tolv::TLayerBlend red = layerBlendRecord(tolv::PASTE_NORMAL_ALPHA, 255, 0x80FF0000);
    EXPECT_TRUE(red.blendImage1(ink, 0, 0, layer1));
    EXPECT_EQ(ink.getPixel(5, 2), 0x80FF0000u) << "a 1-bit layer paints its colour with the colour's alpha";
    EXPECT_EQ(ink.getPixel(129, 2), 0x80FF0000u);
    EXPECT_EQ(ink.getPixel(6, 2), 0u);

    tolv::CImage32 copied(300, 10);
    copied.fill(0x12345678);
    tolv::TLayerBlend copy = layerBlendRecord(tolv::PASTE_COPY, 255);
    // Source row 2 goes to destination row 0 and only one row is asked for, so row 1 keeps its old
    // value. Copying writes clear bits too: set bits become black and clear bits white, both
    // opaque.
    EXPECT_TRUE(copy.blendRect1(copied, 0, 0, layer1, 0, 2, 300, 1));
    EXPECT_EQ(copied.getPixel(5, 0), 0xFF000000u);
    EXPECT_EQ(copied.getPixel(6, 0), 0xFFFFFFFFu);
    EXPECT_EQ(copied.getPixel(6, 1), 0x12345678u);

    tolv::CImage32 masked(300, 10);
    masked.fill(0xFF123456);
    // This operation erases where the source is empty, so a row without any bits still has to be
    // processed. Skipping it, as the normal operations may, would leave row 9 opaque.
    tolv::TLayerBlend mask = layerBlendRecord(tolv::PASTE_ERASE_ALPHA_OUTSIDE, 255);
    EXPECT_TRUE(mask.blendImage1(masked, 0, 0, layer1));
    EXPECT_EQ(masked.getPixel(5, 2), 0xFF123456u) << "the inverted mask keeps alpha under set bits";
    EXPECT_EQ(masked.getPixel(6, 2), 0x00123456u);
    EXPECT_EQ(masked.getPixel(0, 9), 0x00123456u) << "rows without bits are not skipped by op 31";
}

// touchedRect is two columns wider than the pixels written: 30 columns give a width of 32, 300
// give 302 and 20 give 22. It can therefore reach past the image's right edge, and code that uses
// it as an exact pixel area must clip it first.
TEST(LayerBlend, EmptySourceRowsAndTouchedRectangle)
{
    LayerTile32 empty;
    ASSERT_TRUE(empty.resize(300, 300));
    tolv::CImage32 dst(100, 50);
    dst.fill(0xFF123456);

    tolv::TLayerBlend normal = layerBlendRecord(tolv::PASTE_NORMAL_ALPHA, 255);
    EXPECT_TRUE(normal.blendImage(dst, 0, 0, empty));
    // The call answered true because the rectangles overlap; the null rectangle is what tells that
    // nothing was drawn.
    EXPECT_TRUE(normal.touchedRect.isNull()) << "op 40 skips every row of an empty layer";

    tolv::TLayerBlend mask = layerBlendRecord(tolv::PASTE_ERASE_ALPHA_OUTSIDE, 255);
    // 100 rows are asked for from row 20 of a 50-row image, so 30 remain. Columns 10 to 39 lose
    // their alpha and column 40 keeps it.
    EXPECT_TRUE(mask.blendTiled32(dst, 10, 20, empty, 0, 0, 30, 100));
    EXPECT_EQ(mask.touchedRect, tolv::TRect(10, 20, 32, 30)) << "rows 20..49, columns 10..41";
    EXPECT_EQ(dst.getPixel(10, 20), 0x00123456u);
    EXPECT_EQ(dst.getPixel(39, 49), 0x00123456u);
    EXPECT_EQ(dst.getPixel(40, 49), 0xFF123456u);
    EXPECT_EQ(dst.getPixel(10, 19), 0xFF123456u);

    // Content in tile row 1 only: with op 40 only rows over it are combined.
    LayerTile32 layer;
    ASSERT_TRUE(layer.resize(300, 300));
    layer.setPixel(0, 200, 0xFF00FF00);
    tolv::CImage32 tall(300, 300);
    tall.fill(0);
    tolv::TLayerBlend rows = layerBlendRecord(tolv::PASTE_NORMAL_ALPHA, 255);
    EXPECT_TRUE(rows.blendImage(tall, 0, 0, layer));
    // Tile row 1 covers rows 128 to 255. The single pixel at row 200 makes that whole row of tiles
    // count as content, and the rows above and below are skipped.
    EXPECT_EQ(rows.touchedRect, tolv::TRect(0, 128, 302, 128));
    EXPECT_EQ(tall.getPixel(0, 200), 0xFF00FF00u);

    LayerTile8 cover;
    ASSERT_TRUE(cover.resize(64, 64));
    // No pixel is stored for this layer, so the coverage has to come from the tile's fill value:
    // 200 is 0xC8, the alpha expected below.
    cover.setTileFill(0, 0, 200);
    tolv::CImage32 band(64, 64);
    band.fill(0);
    tolv::TLayerBlend span = layerBlendRecord(tolv::PASTE_NORMAL_ALPHA, 255, 0xFF0000FF);
    EXPECT_TRUE(tolv::blendRect8ToImage32(span, band, 5, 10, cover, 0, 0, 20, 10));
    EXPECT_EQ(span.touchedRect, tolv::TRect(5, 10, 22, 10)) << "x 5 to 26, y 10 to 19";
    EXPECT_EQ(band.getPixel(5, 10), 0xC80000FFu);
    EXPECT_EQ(band.getPixel(24, 19), 0xC80000FFu);
    EXPECT_EQ(band.getPixel(25, 19), 0u);
}

// Each call misses by a different route: right of the destination, wholly above it, a source start
// past the layer's edge, a width of 0, wholly to the left, and a source rectangle that ends at
// column 0.
TEST(LayerBlend, NothingLeftAfterClippingAnswersFalse)
{
    LayerTile32 layer;
    ASSERT_TRUE(layer.resize(200, 200));
    layer.fillAllTiles(0xFFFFFFFF);
    tolv::CImage32 dst(50, 50);
    dst.fill(0);
    tolv::TLayerBlend blend = layerBlendRecord(tolv::PASTE_COPY, 255);
    // A rectangle no blend here would produce, so the check at the end shows that a false result
    // leaves touchedRect as it was. A caller that reuses a record must look at the result before
    // reading it.
    blend.touchedRect = tolv::TRect(1, 2, 3, 4);
    EXPECT_FALSE(blend.blendImage(dst, 50, 0, layer));
    EXPECT_FALSE(blend.blendImage(dst, 0, -200, layer));
    EXPECT_FALSE(blend.blendTiled32(dst, 0, 0, layer, 200, 0, 10, 10));
    EXPECT_FALSE(blend.blendTiled32(dst, 0, 0, layer, 0, 0, 0, 10));
    LayerTile8 layer8;
    ASSERT_TRUE(layer8.resize(10, 10));
    EXPECT_FALSE(blend.blendImage8(dst, -10, 0, layer8));
    LayerTile1 layer1;
    ASSERT_TRUE(layer1.resize(10, 10));
    EXPECT_FALSE(blend.blendRect1(dst, 0, 0, layer1, -20, 0, 20, 10));
    EXPECT_EQ(blend.touchedRect, tolv::TRect(1, 2, 3, 4));
    EXPECT_EQ(dst.getPixel(0, 0), 0u);
}

// The slot passed to the record picks a scratch row buffer of the layer. Two are allocated, so 0
// and 1 exist; 2 and 3 lie past the end and -2 before the start. With such a slot the blend still
// answers true, so a wrong slot shows up only as missing pixels and a null touchedRect.
TEST(LayerBlend, RowSlotWithoutABufferLeavesEveryRowOut)
{
    LayerTile32 layer;
    ASSERT_TRUE(layer.resize(200, 200));
    layer.fillAllTiles(0xFF00FF00);
    ASSERT_TRUE(layer.allocScratchRows(2));
    for (int32_t slot : {3, 2, -2}) {
        tolv::CImage32 dst(20, 20);
        dst.fill(0);
        tolv::TLayerBlend blend(slot);
        blend.op = tolv::PASTE_NORMAL_ALPHA;
        EXPECT_TRUE(blend.blendImage(dst, 0, 0, layer)) << slot;
        EXPECT_TRUE(blend.touchedRect.isNull()) << slot;
        EXPECT_EQ(dst.getPixel(0, 0), 0u) << slot;
    }
    tolv::CImage32 dst(20, 20);
    dst.fill(0);
    // Slot 1 is the last valid one. The same blend now draws, which proves that the slot alone
    // made the difference above.
    tolv::TLayerBlend blend(1);
    blend.op = tolv::PASTE_NORMAL_ALPHA;
    EXPECT_TRUE(blend.blendImage(dst, 0, 0, layer));
    EXPECT_EQ(dst.getPixel(19, 19), 0xFF00FF00u);
}

// Layers with allocated tiles, tile fills and empty slots; bands of 100 rows cut through tiles.
struct TLayerBlendSources {
    LayerTile32 layer32;
    LayerTile8 layer8;
    LayerTile1 layer1;

    TLayerBlendSources()
    {
        layer32.resize(700, 900);
        layer8.resize(700, 900);
        layer1.resize(700, 900);
        // The three fills sit in slots whose column and row add up to a multiple of 3 (4 + 2, 1 +
        // 5, 3 + 6). The loop below skips exactly those slots; a pixel set there would turn the
        // fill into an allocated tile.
        layer32.setTileFill(4, 2, 0x80406080);
        layer8.setTileFill(1, 5, 90);
        layer1.setTileFill(3, 6, 1);
        for (int32_t y = 0; y < 900; y += 3)
            for (int32_t x = (y * 7) % 13; x < 700; x += 17) {
                // Skipped slots without a fill, such as (0, 0), stay empty, so the three kinds of
                // slot lie side by side in the bands.
                if ((x / 128 + y / 128) % 3 == 0)
                    continue;
                // Unsigned arithmetic wraps, so the values are the same on each run. The 8-bit and
                // 1-bit layers take the top bits of the same number.
                const uint32_t v = uint32_t(x) * 2654435761u + uint32_t(y) * 40503u;
                layer32.setPixel(x, y, v);
                layer8.setPixel(x, y, uint8_t(v >> 24));
                layer1.setPixel(x, y, uint8_t(v >> 31));
            }
    }
};

enum class ELayerBlendDepth { depth32, depth8, depth1 };

// The result of one run in a form that can be compared: the pixels row by row and the union of the
// touched areas.
struct TLayerBlendRun {
    std::vector<uint32_t> pixels;
    tolv::TRect touched;
};

TLayerBlendRun layerBlendRun(TLayerBlendSources& sources, ELayerBlendDepth depth, tolv::PasteOp op, bool banded)
{
    tolv::CImage32 dst(650, 880);
    // The two checker colours differ in alpha as well as in shade, so a pixel blended at the wrong
    // place or twice is likely to show.
    dst.fillChecker(0xFFFFFFFF, 0x80C0C0C0, 16);
    // One entry per band: 880 rows in bands of 100 need 9 of the 20, the last band having 80 rows.
    // Unused entries stay null and add nothing to the union.
    std::vector<tolv::TRect> touched(20);
    // Destination row y takes source row y + 10, columns 30.. at x 0..
    const RowBandFunction band = [&](int32_t slot, int32_t y0, int32_t rows) {
        // The record is local to the band because a blend writes its touchedRect; one record
        // shared between threads would be a data race.
        tolv::TLayerBlend blend(slot);
        blend.op = tolv::PasteOp(op);
        blend.opacity = 200;
        blend.color = 0xFF3366CC;
        switch (depth) {
        case ELayerBlendDepth::depth32:
            blend.blendTiled32(dst, 0, y0, sources.layer32, 30, y0 + 10, 700, rows);
            break;
        case ELayerBlendDepth::depth8:
            tolv::blendRect8ToImage32(blend, dst, 0, y0, sources.layer8, 30, y0 + 10, 700, rows);
            break;
        case ELayerBlendDepth::depth1:
            blend.blendRect1(dst, 0, y0, sources.layer1, 30, y0 + 10, 700, rows);
            break;
        }
        // Bands start at multiples of 100, so each writes its own element and no lock is needed.
        // The vector must not be resized while bands run.
        touched[size_t(y0 / 100)] = blend.touchedRect;
    };
    if (banded)
        runRowBands(dst.height, 100, band);
    else
        band(-1, 0, dst.height);
    TLayerBlendRun run;
    for (const tolv::TRect& r : touched)
        run.touched.unite(r);
    for (int32_t y = 0; y < dst.height; ++y)
        for (int32_t x = 0; x < dst.width; ++x)
            run.pixels.push_back(dst.getPixel(x, y));
    return run;
}

TEST(LayerBlend, SerialAndParallelBandsGiveTheSameBytes)
{
    GlobalPoolGuard poolGuard;
    // The switch is global state, so its value is kept and put back at the end for the tests that
    // follow.
    const bool savedSwitch = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(true);
    TLayerBlendSources sources;
    struct TCase {
        ELayerBlendDepth depth;
        tolv::PasteOp op;
    };
    const TCase cases[] = {{ELayerBlendDepth::depth32, tolv::PASTE_NORMAL_ALPHA},
                           {ELayerBlendDepth::depth32, tolv::PASTE_MUL_ALPHA},
                           {ELayerBlendDepth::depth32, tolv::PASTE_ERASE_ALPHA_OUTSIDE},
                           {ELayerBlendDepth::depth8, tolv::PASTE_OVERLAY_ALPHA},
                           {ELayerBlendDepth::depth8, tolv::PASTE_FILL_UNCOVERED},
                           {ELayerBlendDepth::depth1, tolv::PASTE_SCREEN}};
    for (const TCase& c : cases) {
        // The serial result is the reference for three thread counts. Bands on one thread show
        // errors of the splitting itself; 2 and 8 threads add those of running at the same time.
        const TLayerBlendRun serial = layerBlendRun(sources, c.depth, c.op, false);
        for (int threads : {1, 2, 8}) {
            poolGuard.pool()->setMaxThreadCount(threads);
            const TLayerBlendRun parallel = layerBlendRun(sources, c.depth, c.op, true);
            EXPECT_TRUE(parallel.pixels == serial.pixels) << "op " << int(c.op) << ", " << threads << " threads";
            EXPECT_EQ(parallel.touched, serial.touched) << "op " << int(c.op) << ", " << threads << " threads";
        }
    }
    // The loop uses EXPECT checks, which carry on after a failure, so this line is still reached.
    // A failing ASSERT there would return early and leave the switch changed.
    tolv::setMultiThreadEnabled(savedSwitch);
}

} // namespace
