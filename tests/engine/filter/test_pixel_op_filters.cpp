/*
 * Checks pixel filters against values worked out by hand, then checks that splitting a walk into
 * jobs does not change a byte. A filter test fills a small layer, binds it to an applier through
 * setup with an offset and an optional selection, runs the operator in place and reads the pixels
 * back. The last test calls the tile and band walks directly and compares several job counts with
 * a serial result built from identical input.
 */
#include "engine/filter/filter_applier.h"
#include "engine/filter/pixel_op_walk.h"
#include "tests/engine/base/global_pool_guard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

using Tile32 = tolv::CImageTile<tolv::CImage32>;
using Tile8 = tolv::CImageTile<tolv::CImage8>;

// One pixel per case on a row of a 32-bit layer, filtered over the whole layer without a selection.
std::vector<uint32_t> pixelOpRun32(const std::vector<uint32_t>& in,
                                   const std::function<void(const tolv::CFilterApplier&, Tile32&)>& filter)
{
    Tile32 layer;
    // EXPECT_TRUE is used because the ASSERT macros return without a value, which does not compile
    // in a function returning a vector.
    EXPECT_TRUE(layer.resize(int32_t(in.size()), 1));
    for (size_t i = 0; i < in.size(); ++i)
        layer.setPixel(int32_t(i), 0, in[i]);
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);
    filter(applier, layer);
    std::vector<uint32_t> out;
    for (size_t i = 0; i < in.size(); ++i)
        out.push_back(layer.getPixel32(int32_t(i), 0));
    return out;
}

// Puts each alpha over one fixed colour, so comparing whole pixels also checks that the colour is
// kept. Alphas have to be 0 to 255, since the shift drops higher bits.
std::vector<uint32_t> pixelOpAlphas(const std::vector<uint32_t>& alphas)
{
    std::vector<uint32_t> pixels;
    for (const uint32_t a : alphas)
        pixels.push_back(a << 24 | 0x123456u);
    return pixels;
}

TEST(PixelOpFilterTest, OpacityOperators)
{
    using Applier = const tolv::CFilterApplier&;
    struct TCase {
        const char* name;
        std::function<void(Applier, Tile32&)> filter;
        std::vector<uint32_t> in;
        std::vector<uint32_t> out;
    };
    // Grading lifts a non-zero alpha to the next multiple of the step above it, held at 255. At
    // step 51, 50 becomes 51, but 51 is already a multiple and becomes 102. Low cut keeps an alpha
    // equal to its limit and clears lower pixels whole, colour included, while uniform 0 zeroes
    // alpha and keeps the colour.
    const TCase cases[] = {
        // Steps of 51, 127, 25, 2 and 255.
        {"grading 0.2", [](Applier a, Tile32& l) { a.opacityGrading32(l, 0.2); }, pixelOpAlphas({0, 50, 51, 204, 255}),
         pixelOpAlphas({0, 51, 102, 255, 255})},
        {"grading 0.5", [](Applier a, Tile32& l) { a.opacityGrading32(l, 0.5); }, pixelOpAlphas({1, 127, 200, 254}),
         pixelOpAlphas({127, 254, 254, 255})},
        {"grading 0.1", [](Applier a, Tile32& l) { a.opacityGrading32(l, 0.1); }, pixelOpAlphas({50}),
         pixelOpAlphas({75})},
        {"grading 0.005", [](Applier a, Tile32& l) { a.opacityGrading32(l, 0.005); }, pixelOpAlphas({1, 2}),
         pixelOpAlphas({2, 4})},
        {"grading 3", [](Applier a, Tile32& l) { a.opacityGrading32(l, 3.0); }, pixelOpAlphas({1, 200}),
         pixelOpAlphas({255, 255})},
        {"low cut 0", [](Applier a, Tile32& l) { a.opacityLowCut32(l, 0); }, pixelOpAlphas({1, 254}),
         pixelOpAlphas({1, 254})},
        {"low cut 255",
         [](Applier a, Tile32& l) { a.opacityLowCut32(l, 255); },
         pixelOpAlphas({1, 254, 255}),
         {0, 0, 0xFF123456u}},
        {"uniform 0", [](Applier a, Tile32& l) { a.opacityUniform32(l, 0); }, pixelOpAlphas({1, 255}),
         pixelOpAlphas({0, 0})},
        {"uniform 9",
         [](Applier a, Tile32& l) { a.opacityUniform32(l, 9); },
         {0x00ABCDEFu, 0x80123456u},
         {0x00ABCDEFu, 0x09123456u}},
        // Over white: 0 + 255 - 128 = 127.
        {"opaque",
         [](Applier a, Tile32& l) { a.opaque32(l); },
         {0x80000000u, 0, 0xFF010203u},
         {0xFF7F7F7Fu, 0xFFFFFFFFu, 0xFF010203u}},
        // k = 100 of (B, G, R) = (255, 200, 100): alpha 155, G 100 / (155 / 255) = 164.5 -> 165, B 255.
        {"transparent",
         [](Applier a, Tile32& l) { a.transparent32(l); },
         {0xFFFFFFFFu, 0xFF808080u, 0xFF64C8FFu, 0x80000000u, 0xFF0000FFu},
         {0, 0x7F000000u, 0x9B00A5FFu, 0x80000000u, 0xFF0000FFu}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(pixelOpRun32(c.in, c.filter), c.out) << c.name;

    Tile8 ink;
    ASSERT_TRUE(ink.resize(4, 1));
    const uint8_t values[4] = {0, 50, 51, 204};
    for (int32_t x = 0; x < 4; ++x)
        ink.setPixel(x, 0, values[x]);
    tolv::CFilterApplier applier;
    applier.setup(ink, 0, 0, nullptr, nullptr);
    // The three operators run on one layer, so their order counts: grading gives 0, 51, 102, 255,
    // the cut at 60 turns 51 into 0, and uniform then sets the two bytes still above 0 to 7.
    applier.opacityGrading8(ink, 0.2);
    EXPECT_EQ(ink.getPixel8(1, 0), 51);
    EXPECT_EQ(ink.getPixel8(2, 0), 102);
    EXPECT_EQ(ink.getPixel8(3, 0), 255);
    applier.opacityLowCut8(ink, 60);
    applier.opacityUniform8(ink, 7);
    EXPECT_EQ(ink.getPixel8(0, 0), 0);
    EXPECT_EQ(ink.getPixel8(1, 0), 0);
    EXPECT_EQ(ink.getPixel8(2, 0), 7);
}

TEST(PixelOpFilterTest, MaskWeightsBySelection)
{
    // Bytes 128 on 255 give 128, 100 on 200 give 78, 0 clears, 255 leaves.
    Tile32 layer;
    ASSERT_TRUE(layer.resize(4, 1));
    // Alpha becomes alpha x byte / 255, truncated: 200 x 100 / 255 = 78.4 gives 0x4E. Byte 0
    // writes the whole pixel as 0, so its colour is lost too.
    const uint32_t pixels[4] = {0xFF102030u, 0xC8102030u, 0xFF102030u, 0xFF102030u};
    const uint8_t bytes[4] = {128, 100, 0, 255};
    Tile8 selection;
    ASSERT_TRUE(selection.resize(4, 1));
    for (int32_t x = 0; x < 4; ++x) {
        layer.setPixel(x, 0, pixels[x]);
        selection.setPixel(x, 0, bytes[x]);
    }
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, &selection, nullptr);
    applier.mask32(layer);
    EXPECT_EQ(layer.getPixel32(0, 0), 0x80102030u);
    EXPECT_EQ(layer.getPixel32(1, 0), 0x4E102030u);
    EXPECT_EQ(layer.getPixel32(2, 0), 0u);
    EXPECT_EQ(layer.getPixel32(3, 0), 0xFF102030u);
    EXPECT_EQ(selection.getPixel8(0, 0), 128);
    EXPECT_EQ(selection.allocatedTileCount(), 1);

    // Without a selection nothing changes but uniform tiles fold into fills.
    Tile8 flat;
    // Two tiles wide with only the left one filled, so one tile is allocated before the walk and
    // the 90s come from a fill value after it.
    ASSERT_TRUE(flat.resize(256, 128));
    flat.fillRect(0, 0, 128, 128, 90);
    ASSERT_EQ(flat.allocatedTileCount(), 1);
    tolv::CFilterApplier plain;
    plain.setup(flat, 0, 0, nullptr, nullptr);
    plain.mask8(flat);
    EXPECT_EQ(flat.allocatedTileCount(), 0);
    EXPECT_EQ(flat.getPixel8(5, 5), 90);
}

TEST(PixelOpWalkTest, TilesAtOffsetZeroRowsElsewhere)
{
    // One selected byte: at offset (0, 0) the tile walk takes the whole tile and clears the pixels
    // of byte 0 around it; displaced, only the target rectangle changes.
    for (const int32_t offset : {0, 1}) {
        Tile32 layer;
        ASSERT_TRUE(layer.resize(256, 128));
        layer.fillRect(0, 0, 128, 128, 0xFF808080u);
        Tile8 selection;
        ASSERT_TRUE(selection.resize(256, 128));
        // Layer x reads selection x + offset, so layer pixel (10, 10) meets byte 128 in both
        // rounds. Pixel (50, 50) meets byte 0 in both, yet is cleared only at offset 0, which
        // tells the two walks apart.
        selection.setPixel(10 + offset, 10, 128);
        tolv::CFilterApplier applier;
        applier.setup(layer, offset, 0, &selection, nullptr);
        applier.mask32(layer);
        EXPECT_EQ(layer.getPixel32(10, 10), 0x80808080u) << offset;
        EXPECT_EQ(layer.getPixel32(50, 50), offset == 0 ? 0u : 0xFF808080u) << offset;
    }
}

TEST(PixelOpWalkTest, JobsGiveTheSerialBytes)
{
    auto makeLayer = [](Tile32& layer) {
        ASSERT_TRUE(layer.resize(700, 300));
        uint32_t seed = 5;
        for (int32_t y = 0; y < 300; y += 3)
            for (int32_t x = 0; x < 700; x += 2) {
                seed = seed * 214013u + 2531011u;
                layer.setPixel(x, y, seed);
            }
        // Replaces pixels already written in the corner tile, so the walks also meet a visible
        // fill in a tile that reaches past the layer's edge.
        layer.setTileFill(5, 2, 0x40FFFFFFu);
    };
    Tile8 selection;
    ASSERT_TRUE(selection.resize(800, 400));
    for (int32_t y = 0; y < 400; ++y)
        for (int32_t x = 0; x < 800; x += 7)
            selection.setPixel(x, y, uint8_t(x + y));
    selection.setTileFill(1, 1, 255);
    // Scales alpha by m / 255 and sets the lowest bit of red: alpha 128 at m = 128 gives 16384 /
    // 255 = 64. The bit can show a visit even at m = 255, where alpha stays. Repeating the
    // operation scales alpha again, so each run below needs a freshly built layer.
    const auto op = [](uint32_t& p, uint32_t m) {
        if (m != 0 && (p >> 24) != 0)
            p = (p & 0x00FFFFFFu) | (((p >> 24) * m / 255) << 24) | 0x00010000u;
    };
    // Starts and ends inside tiles: x 3 to 692 and y 5 to 294 touch 6 x 3 = 18 tiles, more than
    // the largest job count of 12.
    const tolv::TRect rect(3, 5, 690, 290);
    GlobalPoolGuard guard;
    for (const bool withSelection : {false, true}) {
        Tile8* mask = withSelection ? &selection : nullptr;
        Tile32 serial;
        makeLayer(serial);
        tolv::applyPixelOpTiles(serial, rect, op, mask);
        Tile32 shiftedSerial;
        makeLayer(shiftedSerial);
        ASSERT_TRUE(shiftedSerial.allocateTiles(tolv::TRect(rect.x, rect.y, rect.w + 1, rect.h)));
        // The band runs take the selection in both rounds, not mask. This reference uses one job
        // and the same allocateTiles call as the runs below, so only the job count differs.
        tolv::runPixelOpBands(shiftedSerial, rect, op, &selection, 17, 9, 1);
        for (const int32_t n : {2, 8, 12}) {
            Tile32 tiles;
            makeLayer(tiles);
            tolv::runPixelOpTileJobs(tiles, rect, op, mask, n);
            Tile32 bands;
            makeLayer(bands);
            ASSERT_TRUE(bands.allocateTiles(tolv::TRect(rect.x, rect.y, rect.w + 1, rect.h)));
            tolv::runPixelOpBands(bands, rect, op, &selection, 17, 9, n);
            int32_t tileDiffs = 0;
            int32_t bandDiffs = 0;
            for (int32_t y = 0; y < 300; ++y)
                for (int32_t x = 0; x < 700; ++x) {
                    // Counted over the whole layer, so a write outside rect is found too, and a
                    // failure prints one line for each run.
                    tileDiffs += tiles.getPixel32(x, y) != serial.getPixel32(x, y);
                    bandDiffs += bands.getPixel32(x, y) != shiftedSerial.getPixel32(x, y);
                }
            EXPECT_EQ(tileDiffs, 0) << n << " " << withSelection;
            EXPECT_EQ(bandDiffs, 0) << n;
        }
    }
}

} // namespace
