/*
 * Feeds known bytes through the tone filters and compares the results with values worked out by
 * hand. Small layers pin down the tables, the handling of alpha and the weight of a selection; a
 * large one is filtered serially and with several thread counts, and the results must agree.
 * Helpers hand out an applier set up for an undisplaced layer without a selection, while other
 * tests call setup themselves. Filters write in place, so a second filter on a layer sees the
 * output of the first.
 */
#include "engine/base/thread_count.h"
#include "engine/filter/filter_applier.h"
#include "engine/pixel/tone_table.h"
#include "tests/engine/base/global_pool_guard.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Tile32 = tolv::CImageTile<tolv::CImage32>;
using Tile8 = tolv::CImageTile<tolv::CImage8>;

// Callers give the layer its size first, and may still change rect or the offset on the returned
// applier before filtering.
tolv::CFilterApplier toneWholeLayer(const Tile32& layer)
{
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);
    return applier;
}

tolv::CFilterApplier toneWholeLayer(const Tile8& layer)
{
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);
    return applier;
}

// Byte in, byte out through an 8-bit layer, one pixel per input value.
template <class Apply>
std::vector<int32_t> toneMapBytes(const std::vector<int32_t>& inputs, Apply apply)
{
    Tile8 layer;
    EXPECT_TRUE(layer.resize(int32_t(inputs.size()), 1));
    for (size_t i = 0; i < inputs.size(); ++i)
        layer.setPixel(int32_t(i), 0, uint8_t(inputs[i]));
    apply(toneWholeLayer(layer), layer);
    std::vector<int32_t> out;
    for (size_t i = 0; i < inputs.size(); ++i)
        out.push_back(layer.getPixel8(int32_t(i), 0));
    return out;
}

TEST(ToneFilterTest, TablesOfEachFilter)
{
    using Applier = const tolv::CFilterApplier&;
    // Posterize: width 255 / n, step 255 / (n - 1).
    EXPECT_EQ(toneMapBytes({0, 127, 128, 255}, [](Applier a, Tile8& l) { a.posterize8(l, 2); }),
              (std::vector<int32_t>{0, 0, 255, 255}));
    // With n = 4 a band is 63.75 wide and a step is 85: 63 falls in band 0, 64 in band 1, 191 in
    // band 2 and 192 in band 3. At n = 2, 255 / 127.5 would be band 2, so the last band is capped
    // at n - 1 to give 255.
    EXPECT_EQ(toneMapBytes({63, 64, 191, 192}, [](Applier a, Tile8& l) { a.posterize8(l, 4); }),
              (std::vector<int32_t>{0, 85, 170, 255}));
    // Levels 50..200 at gamma 1: 125 is halfway, int(127.5).
    tolv::TLevelsParam levels;
    levels.inputBlack = 50;
    levels.inputWhite = 200;
    EXPECT_EQ(toneMapBytes({0, 49, 50, 125, 200, 201}, [&](Applier a, Tile8& l) { a.level8(l, levels); }),
              (std::vector<int32_t>{0, 0, 0, 127, 255, 255}));
    // Gamma 2 brightens: int(sqrt(64 / 255) x 255) = 127, int(sqrt(128 / 255) x 255) = 180.
    tolv::TLevelsParam gamma;
    gamma.gamma = 2.0;
    EXPECT_EQ(toneMapBytes({64, 128}, [&](Applier a, Tile8& l) { a.level8(l, gamma); }),
              (std::vector<int32_t>{127, 180}));
    // A level of no input range leaves the layer as it was.
    tolv::TLevelsParam flat;
    // Mapping over 90 - 90 = 0 would divide by zero, so bytes on either side of the level must
    // come back unchanged.
    flat.inputBlack = 90;
    flat.inputWhite = 90;
    EXPECT_EQ(toneMapBytes({0, 89, 91}, [&](Applier a, Tile8& l) { a.level8(l, flat); }),
              (std::vector<int32_t>{0, 89, 91}));
    EXPECT_EQ(toneMapBytes({0, 1, 255}, [](Applier a, Tile8& l) { a.homogenize8(l, 200); }),
              (std::vector<int32_t>{0, 200, 200}));
    EXPECT_EQ(toneMapBytes({0, 1, 100}, [](Applier a, Tile8& l) { a.invert8(l); }),
              (std::vector<int32_t>{255, 254, 155}));
    std::vector<double> curve(256);
    // The added 0.99 tells truncation from rounding: 100 gives 50.99, which must become 50 and not
    // 51.
    for (int32_t i = 0; i < 256; ++i)
        curve[size_t(i)] = i * 0.5 + 0.99;
    EXPECT_EQ(toneMapBytes({3, 100, 255}, [&](Applier a, Tile8& l) { a.toneCurve8(l, curve.data()); }),
              (std::vector<int32_t>{2, 50, 128}));
}

TEST(ToneFilterTest, ChannelTablesKeepAlpha)
{
    Tile32 layer;
    ASSERT_TRUE(layer.resize(4, 1));
    // R is 100 x 0.5 = 50 (0x32), G is 255 - 200 = 55 (0x37), and B is 7.9 cut to 7.
    layer.setPixel(0, 0, 0xFF64C801u);
    std::vector<double> red(256), green(256), blue(256, 7.9);
    for (int32_t i = 0; i < 256; ++i) {
        red[size_t(i)] = i * 0.5;
        green[size_t(i)] = 255 - i;
    }
    toneWholeLayer(layer).toneCurve32(layer, red.data(), green.data(), blue.data());
    EXPECT_EQ(layer.getPixel32(0, 0), 0xFF323707u);

    // Written only now, because the curve above also ran over this place. Brightness takes
    // percentages: R 200 x 150 / 100 = 300 is held at 255, G 200 x 50 / 100 is 100 (0x64), and B
    // stays 1.
    layer.setPixel(1, 0, 0x40C8C801u);
    toneWholeLayer(layer).brightness32(layer, 150, 50, 100);
    EXPECT_EQ(layer.getPixel32(1, 0), 0x40FF6401u);

    // Grey by average (255 + 0 + 0) / 3 = 85, by luminance 255 x 19595 / 65535 = 76.
    layer.setPixel(2, 0, 0xFFFF0000u);
    layer.setPixel(3, 0, 0xFFFF0000u);
    tolv::CFilterApplier left = toneWholeLayer(layer);
    left.rect.set(0, 0, 3, 1);
    // The span reaches the whole tile: the rectangle does not cut pixels out of a tile.
    left.grayscaleAverage(layer);
    EXPECT_EQ(layer.getPixel32(2, 0), 0xFF555555u);
    // Set to red again, since the average run can reach this pixel although it lies outside rect,
    // and a pixel already grey would not show the luminance weights.
    layer.setPixel(3, 0, 0xFFFF0000u);
    toneWholeLayer(layer).grayscaleLuminance(layer);
    EXPECT_EQ(layer.getPixel32(3, 0), 0xFF4C4C4Cu);
}

TEST(ToneFilterTest, InvertTwiceRestores)
{
    Tile32 layer;
    ASSERT_TRUE(layer.resize(300, 130));
    const std::vector<uint32_t> pixels = {0, 0x00123456u, 0x80102030u, 0xFFFFFFFFu, 0x01FE0102u};
    for (size_t i = 0; i < pixels.size(); ++i)
        layer.setPixel(int32_t(i) * 60, 129, pixels[i]);
    const tolv::CFilterApplier applier = toneWholeLayer(layer);
    applier.invert32(layer);
    // Colour is inverted at alpha 0 too, and alpha is left alone, so the second pass can restore
    // transparent pixels bit for bit.
    EXPECT_EQ(layer.getPixel32(0, 129), 0x00FFFFFFu);
    EXPECT_EQ(layer.getPixel32(120, 129), 0x80EFDFCFu);
    applier.invert32(layer);
    for (size_t i = 0; i < pixels.size(); ++i)
        EXPECT_EQ(layer.getPixel32(int32_t(i) * 60, 129), pixels[i]) << i;

    // 8 bits: the walked absent tiles of fill 0 become 255 and fold back into fills.
    Tile8 ink;
    ASSERT_TRUE(ink.resize(256, 128));
    ink.setPixel(5, 5, 10);
    const tolv::CFilterApplier applier8 = toneWholeLayer(ink);
    applier8.invert8(ink);
    EXPECT_EQ(ink.getPixel8(5, 5), 245);
    EXPECT_EQ(ink.getPixel8(200, 100), 255);
    // The left tile holds one 245 among 255s and cannot become a fill; the right one is uniform
    // and must not stay allocated.
    EXPECT_EQ(ink.allocatedTileCount(), 1);
    applier8.invert8(ink);
    EXPECT_EQ(ink.getPixel8(5, 5), 10);
    EXPECT_EQ(ink.getPixel8(200, 100), 0);
}

TEST(ToneFilterTest, OffsetOrSelectionWeightsByAlphaAndSelection)
{
    // At offset (10, 0) without a selection a half-transparent pixel moves about half way.
    Tile32 layer;
    ASSERT_TRUE(layer.resize(4, 1));
    layer.setPixel(0, 0, 0x80102030u);
    tolv::CFilterApplier applier = toneWholeLayer(layer);
    // At offset 0 without a selection the inversion ignores alpha, as 0x80102030 turning into
    // 0x80EFDFCF in InvertTwiceRestores shows. Displacing the layer makes alpha weigh the change.
    applier.offsetX = 10;
    applier.invert32(layer);
    const uint32_t p = layer.getPixel32(0, 0);
    EXPECT_EQ(p >> 24, 0x80u);
    const int32_t before[3] = {0x10, 0x20, 0x30};
    for (int32_t c = 0; c < 3; ++c) {
        const int32_t value = int32_t((p >> (16 - 8 * c)) & 0xFF);
        // A value and its inverse have the same midpoint, 255 / 2 = 127 in integers, whatever the
        // value is. Half weight therefore brings all three channels near 127.
        const int32_t middle = (before[c] + 255 - before[c]) / 2;
        EXPECT_NEAR(value, middle, 16) << c;
    }

    // 8 bits at selection byte 128: (127 x 100 + 155 x 128) / 255 = 127; 0 keeps.
    Tile8 selection;
    ASSERT_TRUE(selection.resize(10, 10));
    selection.setPixel(3, 2, 128);
    selection.setPixel(4, 2, 255);
    Tile8 ink;
    ASSERT_TRUE(ink.resize(3, 1));
    ink.fillRect(0, 0, 3, 1, 100);
    tolv::CFilterApplier selected;
    // Layer x reads selection x + 3 on row 2, so the three pixels meet bytes 128, 255 and 0: part,
    // full and no inversion.
    selected.setup(ink, 3, 2, &selection, nullptr);
    selected.invert8(ink);
    EXPECT_EQ(ink.getPixel8(0, 0), 127);
    EXPECT_EQ(ink.getPixel8(1, 0), 155);
    EXPECT_EQ(ink.getPixel8(2, 0), 100);

    // Grey at 128: R (85 x 128 + 255 x 127) / 255 = 169, G and B 85 x 128 / 255 = 42.
    Tile32 red;
    ASSERT_TRUE(red.resize(3, 1));
    red.fillRect(0, 0, 3, 1, 0xFFFF0000u);
    tolv::CFilterApplier grey;
    grey.setup(red, 3, 2, &selection, nullptr);
    grey.grayscaleAverage(red);
    EXPECT_EQ(red.getPixel32(0, 0), 0xFFA92A2Au);
    EXPECT_EQ(red.getPixel32(1, 0), 0xFF555555u);
    EXPECT_EQ(red.getPixel32(2, 0), 0xFFFF0000u);
}

TEST(ToneFilterTest, ExtractLineKeepsDarknessAsAlpha)
{
    Tile32 layer;
    ASSERT_TRUE(layer.resize(4, 1));
    const std::vector<uint32_t> pixels = {0xFFFFFFFFu, 0xFF000000u, 0xFF646464u, 0xFE000000u};
    for (size_t i = 0; i < pixels.size(); ++i)
        layer.setPixel(int32_t(i), 0, pixels[i]);
    // The default levels leave grey as it is, so the new alpha is 255 minus grey and the colour
    // turns black: 255 - 100 = 155 = 0x9B.
    toneWholeLayer(layer).extractLine(layer, tolv::TLevelsParam());
    // White vanishes, black stays, grey 100 keeps 155 of alpha, alpha below 255 is left.
    EXPECT_EQ(layer.getPixel32(0, 0), 0u);
    EXPECT_EQ(layer.getPixel32(1, 0), 0xFF000000u);
    EXPECT_EQ(layer.getPixel32(2, 0), 0x9B000000u);
    EXPECT_EQ(layer.getPixel32(3, 0), 0xFE000000u);

    // A selection below 128 switches a pixel off.
    Tile8 selection;
    ASSERT_TRUE(selection.resize(4, 1));
    selection.setPixel(0, 0, 127);
    selection.setPixel(1, 0, 128);
    Tile32 two;
    ASSERT_TRUE(two.resize(2, 1));
    two.fillRect(0, 0, 2, 1, 0xFFFFFFFFu);
    tolv::CFilterApplier applier;
    applier.setup(two, 0, 0, &selection, nullptr);
    applier.extractLine(two, tolv::TLevelsParam());
    // The selection is a switch here, not a weight: byte 127 leaves the white pixel whole and 128
    // removes it fully, where an inversion would blend.
    EXPECT_EQ(two.getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(two.getPixel32(1, 0), 0u);
}

// The tone filters run their tiles on the pool: with the switch off and on 1, 2 and 8 threads they
// give the same bytes, with and without a selection, over more tiles than one parallel run takes,
// and an 8-bit layer that is its own selection reads the bytes a serial walk would.
TEST(ToneFilterTest, SerialAndParallelAgree)
{
    const GlobalPoolGuard guard;
    QThreadPool* pool = guard.pool();

    // 15 x 11 tiles, one absent of fill 0, one of a colour fill.
    constexpr int32_t w = 1800;
    // 1800 = 14 x 128 + 8 and 1300 = 10 x 128 + 20, so the last column and row of tiles are only
    // partly covered by the layer.
    constexpr int32_t h = 1300;
    Tile32 start;
    ASSERT_TRUE(start.resize(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            start.setPixel(x, y, uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u);
    start.freeTile(4, 2);
    start.setTileFill(7, 9, 0x80336699u);
    Tile8 start8;
    ASSERT_TRUE(start8.resize(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; x += 2)
            start8.setPixel(x, y, uint8_t(x * 7 + y * 3));
    start8.freeTile(3, 3);
    Tile8 selection;
    ASSERT_TRUE(selection.resize(w, h));
    for (int32_t y = 0; y < h; y += 2)
        for (int32_t x = 0; x < w; x += 3)
            selection.setPixel(x, y, uint8_t(x + y));

    std::vector<double> red(256), green(256), blue(256);
    for (int32_t i = 0; i < 256; ++i) {
        red[size_t(i)] = 255 - i;
        green[size_t(i)] = i * 0.5 + 0.4;
        blue[size_t(i)] = i * 1.5 > 255 ? 255 : i * 1.5;
    }
    tolv::TLevelsParam levels;
    levels.inputBlack = 40;
    levels.gamma = 1.7;

    using Applier = const tolv::CFilterApplier&;
    // A null selection means none, except in the last entry, whose selection is a layer that
    // exists only once its run has copied it. The function is handed both layers and uses the one
    // its filter is for.
    struct ToneRun {
        Tile8* selection;
        int32_t offsetX;
        std::function<void(Applier, Tile32&, Tile8&)> apply;
    };
    const std::vector<ToneRun> runs = {
        {nullptr, 0, [&](Applier a, Tile32& l, Tile8&) { a.toneCurve32(l, red.data(), green.data(), blue.data()); }},
        {&selection, 3, [](Applier a, Tile32& l, Tile8&) { a.invert32(l); }},
        {nullptr, 5, [&](Applier a, Tile32& l, Tile8&) { a.level32(l, levels); }},
        {&selection, 0, [](Applier a, Tile32& l, Tile8&) { a.grayscaleLuminance(l); }},
        {nullptr, 0, [](Applier a, Tile32& l, Tile8&) { a.extractLine(l, tolv::TLevelsParam()); }},
        {nullptr, 0, [](Applier a, Tile32&, Tile8& l) { a.posterize8(l, 3); }},
        {&selection, 2, [](Applier a, Tile32&, Tile8& l) { a.invert8(l); }},
        // The layer as its own selection, a tile to the left: its tiles must go in walking order.
        {nullptr, -128, [](Applier a, Tile32&, Tile8& l) { a.invert8(l); }},
    };
    for (size_t f = 0; f < runs.size(); ++f) {
        std::vector<Tile32> results(4);
        std::vector<Tile8> results8(4);
        for (int run = 0; run < 4; ++run) {
            // Run 0 is the serial reference with the switch off; runs 1, 2 and 3 use 1, 2 and 8
            // threads. Each filters its own copies.
            tolv::setMultiThreadEnabled(run > 0);
            pool->setMaxThreadCount(run == 1 ? 1 : run == 2 ? 2 : 8);
            ASSERT_TRUE(results[size_t(run)].copyFrom(start));
            ASSERT_TRUE(results8[size_t(run)].copyFrom(start8));
            Tile8& layer8 = results8[size_t(run)];
            tolv::CFilterApplier applier;
            // The last entry is recognised by position, so it has to stay last when runs are
            // added. At offset -128 a tile reads its selection bytes from the tile on its left,
            // which a serial walk has already inverted; taking it earlier would give other bytes.
            if (f + 1 == runs.size())
                applier.setup(layer8, runs[f].offsetX, 0, &layer8, nullptr);
            else
                applier.setup(results[size_t(run)], runs[f].offsetX, 0, runs[f].selection, nullptr);
            // The other 8-bit entries run on an applier set up with the 32-bit layer, which fits
            // because both layers are w x h.
            runs[f].apply(applier, results[size_t(run)], layer8);
        }
        for (int run = 1; run < 4; ++run)
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) {
                    ASSERT_EQ(results[size_t(run)].getPixel32(x, y), results[0].getPixel32(x, y))
                        << "filter " << f << " run " << run << " at " << x << "," << y;
                    ASSERT_EQ(results8[size_t(run)].getPixel8(x, y), results8[0].getPixel8(x, y))
                        << "filter " << f << " run " << run << " at " << x << "," << y;
                }
    }
    tolv::setMultiThreadEnabled(true);

    // The curve without a selection maps every pixel of a used tile, transparent ones too; the
    // absent tile stays empty. Green is int(i / 2 + 0.4) = i div 2, blue int(min(255, 1.5 i)).
    Tile32 curved;
    ASSERT_TRUE(curved.copyFrom(start));
    toneWholeLayer(curved).toneCurve32(curved, red.data(), green.data(), blue.data());
    for (int32_t y = 0; y < h; y += 7)
        for (int32_t x = 0; x < w; x += 5) {
            const uint32_t p = start.getPixel32(x, y);
            const uint32_t r = 255 - ((p >> 16) & 0xFF);
            const uint32_t g = ((p >> 8) & 0xFF) / 2;
            const uint32_t b = std::min(255u, (p & 0xFF) * 3 / 2);
            // Matches freeTile(4, 2) above. The colour fill at tile (7, 9) is no exception:
            // 0x80336699 must become 0x80CC33E5, from 255 - 51 = 204, 102 / 2 = 51 and 153 x 3 / 2
            // = 229.
            const bool absent = x / 128 == 4 && y / 128 == 2;
            const uint32_t expected = absent ? 0 : (p & 0xFF000000u) | r << 16 | g << 8 | b;
            ASSERT_EQ(curved.getPixel32(x, y), expected) << x << "," << y;
        }
}

} // namespace
