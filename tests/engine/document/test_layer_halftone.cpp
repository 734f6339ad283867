/*
 * Checks how grey tones of an 8-bit image become 1-bit halftone dots, first through renderHalftone
 * on bare tiled images, then through a layer that owns the screen settings. In the layer tests the
 * tones sit in image8 and pyramid8, full-size dots go to image1 and the reduced levels' dots to
 * pyramid1. Tests that drive the stages by hand paint image8, bring pyramid8 up to date and then
 * refresh the halftone; the last test leaves all of that to the layer's own pyramid calls. Most
 * expected dots come from one checkerboard formula, because tone 128 on the round-dot screen inks
 * every other cell.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/document/manga_layer.h"
#include "engine/pyramid/halftone_render.h"
#include "tests/engine/base/global_pool_guard.h"

namespace {

using tolv::CHalftonePattern;
using tolv::CImage1;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaLayer;
using tolv::TIntPoint;
using tolv::TRect;

// On the 600 dpi, 60 line round-dot screen (7 x 7 cells) tone 128 is a checkerboard of cells.
int32_t halftoneChecker(int32_t x, int32_t y, int32_t side)
{
    // Cells whose column and row indices add up to an even number are inked: with side 7, (0, 0)
    // gives 1 and (7, 0) gives 0. Division truncates towards zero, so this holds only for
    // coordinates that are not negative; callers with a shifted screen add a non-negative shift
    // first.
    return ((x / side + y / side) & 1) == 0 ? 1 : 0;
}

CHalftonePattern halftoneCircle600()
{
    CHalftonePattern p;
    p.build(CHalftonePattern::modeCircle, 60, 600);
    return p;
}

TEST(HalftoneRender, TilesFromPixelsFillsAndEmptySources)
{
    GlobalPoolGuard guard;
    CImageTile<CImage8> source;
    CImageTile<CImage1> target;
    source.resize(384, 128);
    target.resize(384, 128);
    source.setPixel(3, 3, 3); // level 3: the centre pixel of even cells
    // Same tone as its neighbour but off the cell centre, so it must stay blank. (10, 10) is the
    // centre of cell (1, 1), whose indices add up to 2, so it gets a dot like (3, 3).
    source.setPixel(4, 3, 3);
    source.setPixel(10, 10, 3);
    source.setTileFill(1, 0, 128);        // a tile that is only a fill: one tone throughout
    target.fillRect(256, 0, 128, 128, 1); // stale dots over an empty source
    const CHalftonePattern pattern = halftoneCircle600();
    tolv::renderHalftone(target, source, TRect(0, 0, 384, 128), pattern, TIntPoint{}, nullptr);

    EXPECT_EQ(target.getPixel1(3, 3), 1);
    EXPECT_EQ(target.getPixel1(4, 3), 0);
    EXPECT_EQ(target.getPixel1(10, 10), 1);
    EXPECT_EQ(target.getPixel1(5, 5), 0);
    for (int32_t y = 0; y < 128; y += 3)
        for (int32_t x = 128; x < 256; ++x)
            ASSERT_EQ(target.getPixel1(x, y), halftoneChecker(x, y, 7)) << x << "," << y;
    // Starts at a value the call must overwrite, so the check for 0 shows that the fill was really
    // reported. The null tile shows that the stale dots were dropped and not just overwritten with
    // zero pixels.
    uint8_t fill = 9;
    EXPECT_EQ(target.tileAndFill(2, 0, fill), nullptr);
    EXPECT_EQ(fill, 0);
}

TEST(HalftoneRender, OriginShiftsTheScreenAndFarOriginsStaySafe)
{
    GlobalPoolGuard guard;
    CImageTile<CImage8> source;
    source.resize(128, 128);
    source.setTileFill(0, 0, 128);
    const CHalftonePattern pattern = halftoneCircle600();
    CImageTile<CImage1> shifted;
    shifted.resize(128, 128);
    tolv::renderHalftone(shifted, source, TRect(0, 0, 128, 128), pattern, TIntPoint{7, 0}, nullptr);
    // Pixel x samples screen x + 7: one cell over, so the checkerboard flips.
    EXPECT_EQ(shifted.getPixel1(0, 0), 0);
    EXPECT_EQ(shifted.getPixel1(7, 0), 1);
    // An origin near the end of the int range renders as the same screen shifted by it modulo the
    // screen's repeat (16 cells of 7 pixels), with no overflow.
    CImageTile<CImage1> far;
    far.resize(128, 128);
    // 2147483641: adding a pixel x of 7 or more would already leave the 32-bit range. The y origin
    // is the smallest 32-bit value, so both ends are covered.
    const int32_t farX = 2147483647 - 6;
    tolv::renderHalftone(far, source, TRect(0, 0, 128, 128), pattern, TIntPoint{farX, -2147483647 - 1}, nullptr);
    // The remainder of a negative number is negative in C++, hence the added 112 and the second
    // remainder. Here dx is 9 and dy is 96, small enough for the checkerboard formula.
    const int32_t dx = int32_t((int64_t(farX) % 112 + 112) % 112);
    const int32_t dy = int32_t(((-2147483648LL) % 112 + 112) % 112);
    for (int32_t y = 0; y < 128; y += 5)
        for (int32_t x = 0; x < 128; ++x)
            ASSERT_EQ(far.getPixel1(x, y), halftoneChecker(x + dx, y + dy, 7)) << x << "," << y;
}

TEST(HalftoneRender, SameDotsWithOneOrManyThreads)
{
    GlobalPoolGuard guard;
    CImageTile<CImage8> source;
    source.resize(700, 500);
    // Tones vary from pixel to pixel with untouched gaps between them, and 700 x 500 is no whole
    // number of 128-pixel tiles, so partly covered border tiles are rendered too.
    for (int32_t y = 0; y < 500; y += 3)
        for (int32_t x = (y * 7) % 5; x < 700; x += 2)
            source.setPixel(x, y, uint8_t((x * 13 + y * 7) & 255));
    const CHalftonePattern pattern = halftoneCircle600();
    std::vector<std::vector<uint8_t>> results;
    for (int threads : {1, 2, 8}) {
        guard.pool()->setMaxThreadCount(threads);
        CImageTile<CImage1> target;
        target.resize(700, 500);
        tolv::renderHalftone(target, source, TRect(0, 0, 700, 500), pattern, TIntPoint{-5, 3}, nullptr);
        std::vector<uint8_t> bits;
        // Row by row, so pixel (x, y) is found at y * 700 + x below.
        for (int32_t y = 0; y < 500; ++y)
            for (int32_t x = 0; x < 700; ++x)
                bits.push_back(target.getPixel1(x, y));
        results.push_back(bits);
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
    // Each pixel is the pattern's sample at its screen position.
    for (int32_t y = 0; y < 500; y += 37)
        for (int32_t x = 0; x < 700; ++x) {
            uint8_t bit = 0;
            // Uses the same origin (-5, 3) as the render call. The first five columns therefore
            // sample negative screen positions.
            pattern.sample(bit, x - 5, y + 3, source.getPixel8(x, y));
            ASSERT_EQ(results[0][size_t(y * 700 + x)], bit) << x << "," << y;
        }
}

// An 8-bit layer of w x h with its halftone pyramid sized; no document: 600 dpi.
void halftoneLayer(CMangaLayer& layer, int32_t w, int32_t h)
{
    // The kind has to be set before any setHalftone call, which leaves layers of other kinds
    // unchanged.
    layer.kind = CMangaLayer::kind8;
    layer.image8.resize(w, h);
    layer.pyramid8.resetLevels();
}

TEST(LayerHalftone, SettingsAreKeptInRangeOnEightBitLayersOnly)
{
    CMangaLayer layer;
    layer.setHalftone(1, 2, 0, 0, true);
    EXPECT_EQ(layer.attributes.halftoneType, 0); // a 32-bit layer takes no screen
    EXPECT_EQ(layer.attributes.halftoneLine, 60);
    halftoneLayer(layer, 64, 64);
    layer.setHalftone(1, 2, 0, 0, true);
    EXPECT_EQ(layer.attributes.halftoneType, 1);
    EXPECT_EQ(layer.attributes.halftoneLine, 5);
    EXPECT_EQ(layer.attributes.halftoneDensityValue, 1);
    // Density 150 is cut to 100, while the origin takes negative values as they are.
    layer.setHalftoneAll(2, 85, 1, 150, 4, -9, true);
    EXPECT_EQ(layer.attributes.halftoneLine, 85);
    EXPECT_EQ(layer.attributes.halftoneDensityValue, 100);
    EXPECT_EQ(layer.attributes.halftoneOriginX, 4);
    EXPECT_EQ(layer.attributes.halftoneOriginY, -9);
    layer.setHalftone(3, 60, 0, 10, true); // the origin stays
    EXPECT_EQ(layer.attributes.halftoneOriginY, -9);
    EXPECT_EQ(layer.halftonePatterns[0].getMode(), 3);
    // 600 / 60 = 10 pixels. The round-dot screen divides by 1.414 as well and gets 7.
    EXPECT_EQ(layer.halftonePatterns[0].getCellWidth(), 10);
    layer.clearHalftoneType(false);
    EXPECT_EQ(layer.attributes.halftoneType, 0);
    EXPECT_EQ(layer.halftonePatterns[0].levelCell(0), nullptr);
}

TEST(LayerHalftone, ToneTables)
{
    CMangaLayer layer;
    halftoneLayer(layer, 64, 64);
    // The third argument 1 selects fixed density: every tone but 0 maps to the same value, and 0
    // stays 0 so that blank pixels get no dots.
    layer.setHalftone(1, 60, 1, 10, true); // 10 % of 255 = 25.5: 26
    EXPECT_EQ(layer.getToneTable()[0], 0);
    EXPECT_EQ(layer.getToneTable()[1], 26);
    EXPECT_EQ(layer.getToneTable()[255], 26);
    layer.setHalftone(1, 60, 1, 50, true); // 127.5: 128
    EXPECT_EQ(layer.getToneTable()[77], 128);
    // With the third argument 0 the density is ignored and each tone maps to itself.
    layer.setHalftone(1, 60, 0, 50, true);
    EXPECT_EQ(layer.getToneTable()[77], 77);
    EXPECT_EQ(layer.getToneTable()[128], 128);
}

TEST(LayerHalftone, FixedDensityRendersOneToneForEveryInkedPixel)
{
    GlobalPoolGuard guard;
    CMangaLayer layer;
    halftoneLayer(layer, 256, 128);
    layer.setHalftone(1, 60, 1, 50, true);
    // Three bands of very different tones that together cover x 0 to 127. At 50 % all become tone
    // 128, so one unbroken checkerboard is expected across their borders.
    layer.image8.fillRect(0, 0, 50, 128, 1);
    layer.image8.fillRect(50, 0, 50, 128, 200);
    layer.image8.fillRect(100, 0, 28, 128, 255);
    layer.pyramid8.rebuildLevels();
    layer.refreshHalftone();
    for (int32_t y = 0; y < 128; ++y)
        for (int32_t x = 0; x < 256; ++x)
            ASSERT_EQ(layer.image1.getPixel1(x, y), x < 128 ? halftoneChecker(x, y, 7) : 0) << x << "," << y;
}

TEST(LayerHalftone, EveryDisplayLevelShowsDotsOfItsOwnScreen)
{
    GlobalPoolGuard guard;
    CMangaLayer layer;
    halftoneLayer(layer, 1024, 1024);
    layer.setHalftone(1, 60, 0, 10, true);
    layer.image8.fillRect(0, 0, 1024, 512, 128); // the lower half stays empty
    layer.pyramid8.rebuildLevels();
    layer.refreshHalftone();
    // Level resolutions 300, 150, 76, 38, 18, 10, 4 dpi: cells of 4 (300 / 60 / 1.414 = 3.54) and
    // then 2 pixels; tone 128 is a checkerboard of cells at every level.
    const int32_t cells[8] = {7, 4, 2, 2, 2, 2, 2, 2};
    EXPECT_EQ(layer.halftonePatterns[1].getCellWidth(), 4);
    for (int32_t k = 0; k < 8; ++k)
        EXPECT_EQ(layer.halftonePatterns[k].getCellWidth(), cells[k]) << k;
    // The checkerboard repeats every 14 pixels, and steps of 9 and 3 share no factor with 14, so
    // the thinned-out sampling still meets every position in the repeat.
    for (int32_t y = 0; y < 1024; y += 9)
        for (int32_t x = 0; x < 1024; x += 3)
            ASSERT_EQ(layer.image1.getPixel1(x, y), y < 512 ? halftoneChecker(x, y, 7) : 0) << x << "," << y;
    for (int32_t k = 1; k < 8; ++k) {
        // Reduced levels hold their dots as 8-bit pixels of 0 or 255, unlike the 1-bit image1.
        CImageTile<CImage8>* level = layer.pyramid1.levelAt(k);
        ASSERT_NE(level, nullptr);
        const int32_t side = 1024 >> k;
        ASSERT_EQ(level->width(), side);
        for (int32_t y = 0; y < side; ++y)
            for (int32_t x = 0; x < side; ++x) {
                // The painted upper half shrinks with the level: at level 7 the side is 8 and rows
                // 0 to 3 carry dots.
                const int32_t expected = y < side / 2 ? 255 * halftoneChecker(x, y, cells[k]) : 0;
                ASSERT_EQ(level->getPixel8(x, y), expected) << "level " << k << " " << x << "," << y;
            }
    }
    // Level 1's lower half had no tones: its tiles are fills, not rendered zeros.
    uint8_t fill = 1;
    // Takes pixel coordinates, where tileAndFill takes tile indices. Row 448 lies in the last tile
    // row, 384 to 511, well inside the empty half.
    EXPECT_EQ(layer.pyramid1.levelAt(1)->tileAndFillAt(0, 448, fill), nullptr);
    EXPECT_EQ(fill, 0);

    // A partial update renders only its own tiles, with the same result as a full refresh.
    layer.image8.fillRect(600, 700, 40, 40, 255);
    // The grey levels must be current before the dots are updated, as each level's dots come from
    // its own tones.
    layer.pyramid8.updateRect(600, 700, 40, 40);
    layer.updateHalftoneRect(TRect(600, 700, 40, 40));
    EXPECT_EQ(layer.image1.getPixel1(620, 720), 1);
    // Pixel (620, 720) halved. Tone 128 would leave this cell blank (77 + 90 is odd), so 255 shows
    // that the new solid tone arrived; the same holds at level 2.
    EXPECT_EQ(layer.pyramid1.levelAt(1)->getPixel8(310, 360), 255);
    EXPECT_EQ(layer.pyramid1.levelAt(2)->getPixel8(155, 180), 255);
    // Below the changed rectangle but in the same tile, so it is rendered again and must stay
    // empty.
    EXPECT_EQ(layer.image1.getPixel1(620, 760), 0);
}

TEST(LayerHalftone, DotsStayOnTheCanvasWhenTheImageMoves)
{
    GlobalPoolGuard guard;
    CMangaLayer a;
    CMangaLayer b;
    halftoneLayer(a, 256, 256);
    halftoneLayer(b, 384, 256);
    b.attributes.ofsx = -128; // b's image starts one tile left of the canvas
    for (CMangaLayer* layer : {&a, &b})
        layer->setHalftoneAll(1, 60, 0, 10, 3, 5, true);
    a.image8.fillRect(10, 10, 100, 60, 90);
    // Canvas x 10 again, as 138 - 128. Since 128 is 18 cells of 7 plus 2 pixels, a screen tied to
    // the image instead of the canvas would not match.
    b.image8.fillRect(138, 10, 100, 60, 90);
    for (CMangaLayer* layer : {&a, &b}) {
        layer->pyramid8.rebuildLevels();
        layer->refreshHalftone();
    }
    int32_t ink = 0;
    for (int32_t y = 0; y < 256; ++y)
        for (int32_t x = 0; x < 256; ++x) {
            ASSERT_EQ(b.image1.getPixel1(x + 128, y), a.image1.getPixel1(x, y)) << x << "," << y;
            ink += a.image1.getPixel1(x, y);
        }
    // Two blank images would also compare equal, so some ink is required.
    EXPECT_GT(ink, 0);
}

TEST(LayerHalftone, ApplyTurnsTheDotsIntoPixels)
{
    GlobalPoolGuard guard;
    CMangaLayer layer;
    halftoneLayer(layer, 256, 128);
    layer.image8.fillRect(0, 0, 128, 128, 128);
    layer.applyHalftone(); // no screen: nothing happens
    // With a screen this pixel would have become 0, as (7, 0) lies in a blank cell.
    EXPECT_EQ(layer.image8.getPixel8(7, 0), 128);

    layer.setHalftone(1, 60, 0, 10, true);
    layer.image8.setTileFill(1, 0, 128); // a uniform tile joins in by its fill
    layer.applyHalftone();
    // The screen is switched off once its dots are pixels; otherwise they would be screened a
    // second time.
    EXPECT_EQ(layer.attributes.halftoneType, 0);
    for (int32_t y = 0; y < 128; ++y)
        for (int32_t x = 0; x < 256; ++x)
            ASSERT_EQ(layer.image8.getPixel8(x, y), 255 * halftoneChecker(x, y, 7)) << x << "," << y;
}

TEST(LayerHalftone, CopiedAttributesRebuildTheScreen)
{
    CMangaLayer source;
    halftoneLayer(source, 64, 64);
    source.setHalftone(2, 60, 0, 10, true);
    CMangaLayer target;
    target.image8.resize(64, 64);
    // The target had no screen and only image8 was sized, so the pattern and the width of image1
    // checked below come from this call.
    CMangaLayer::copyAttributes(target, source, nullptr);
    EXPECT_EQ(target.halftonePatterns[0].getMode(), 2);
    EXPECT_EQ(target.halftonePatterns[0].getCellWidth(), 10);
    EXPECT_EQ(target.image1.width(), 64);
}

// The layer's own pyramid refresh brings the dots of every level along.
TEST(LayerHalftone, PyramidRefreshRendersTheDots)
{
    GlobalPoolGuard guard;
    CMangaLayer layer;
    halftoneLayer(layer, 512, 256);
    layer.setHalftone(1, 60, 0, 10, true);
    layer.image8.fillRect(0, 0, 256, 256, 128);
    // Stands in for the separate level rebuild and halftone refresh of the earlier tests.
    layer.rebuildPyramid();
    EXPECT_EQ(layer.image1.getPixel1(0, 0), 1);
    EXPECT_EQ(layer.image1.getPixel1(7, 0), 0);
    EXPECT_EQ(layer.pyramid1.levelAt(1)->getPixel8(0, 0), 255);
    // Level 1 has cells of 4 pixels, so x 4 already starts the blank second cell.
    EXPECT_EQ(layer.pyramid1.levelAt(1)->getPixel8(4, 0), 0);
    EXPECT_EQ(layer.image1.getPixel1(300, 0), 0);

    layer.image8.fillRect(300, 0, 20, 20, 128);
    layer.updatePyramidRect(300, 0, 20, 20);
    EXPECT_EQ(layer.image1.getPixel1(300, 0), halftoneChecker(300, 0, 7));
    EXPECT_EQ(layer.image1.getPixel1(301, 8), halftoneChecker(301, 8, 7));
    // Level 1 x 152 is image x 304, inside the new square. 152 / 4 = 38 is even, so a dot is
    // expected.
    EXPECT_EQ(layer.pyramid1.levelAt(1)->getPixel8(152, 0), 255 * halftoneChecker(152, 0, 4));
}

} // namespace
