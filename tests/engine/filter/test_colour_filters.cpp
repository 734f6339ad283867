/*
 * Runs the per-pixel colour filters on small layers and compares the results with values worked
 * out by hand, then checks that serial and threaded runs agree byte for byte. Most tests build a
 * layer, get an applier covering it and call one filter that rewrites the layer in place. A
 * selection byte weighs old against new as (old * (255 - s) + new * s) / 255, so 0 keeps a pixel
 * and 255 replaces it. Chromatic aberration also needs an untouched copy of the layer to read
 * from.
 */
#include "engine/base/thread_count.h"
#include "engine/colour/gradient.h"
#include "engine/filter/filter_applier.h"
#include "tests/engine/base/global_pool_guard.h"

#include <gtest/gtest.h>

#include <QThreadPool>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Tile32 = tolv::CImageTile<tolv::CImage32>;
using Tile8 = tolv::CImageTile<tolv::CImage8>;

// A layer of w x h opaque pixels of one colour, every tile allocated.
void makeLayer(Tile32& layer, int32_t w, int32_t h, uint32_t colour)
{
    // A gtest ASSERT needs a function returning void, hence the layer as an output parameter. Each
    // pixel is written, so a layer used before carries nothing over.
    ASSERT_TRUE(layer.resize(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            layer.setPixel(x, y, colour);
}

tolv::CFilterApplier wholeLayer(const Tile32& layer, Tile8* selection = nullptr)
{
    // Layer and selection share their origin here. The selection goes in by pointer and has to
    // outlive the filter call made on the returned applier.
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, selection, nullptr);
    return applier;
}

TEST(ColourFiltersTest, ChannelOperationSwapsAndHonoursTheSelection)
{
    Tile32 layer;
    makeLayer(layer, 4, 2, 0x00102030u); // transparent, still rewritten
    layer.setPixel(1, 0, 0x80A0B0C0u);
    // Selector 9 sets alpha to 255; 3, 2 and 1 read blue, green and red, so red and blue change
    // places. Even a pixel of alpha 0 is rewritten.
    wholeLayer(layer).channelOperation(layer, 9, 3, 2, 1);
    EXPECT_EQ(layer.getPixel32(0, 0), 0xFF302010u);
    EXPECT_EQ(layer.getPixel32(1, 0), 0xFFC0B0A0u);

    // Selectors 4..7, 8, 10, 11 and an unknown one on (A, R, G, B) = (0x80, 30, 60, 90).
    const struct {
        int32_t a, r, g, b;
        uint32_t expected;
    } cases[] = {
        {4, 5, 6, 7, 0x7FE1C3A5u},
        {8, 10, 11, 42, 0x003CC35Au},
        {0, 1, 2, 3, 0x801E3C5Au},
    };
    // 0 to 3 take A, R, G, B as they are and 4 to 7 their inverses: 255 - 0x80 = 0x7F, 255 - 30 =
    // 0xE1. 8 gives 0, 10 gives 60 here and 11 its inverse, 195. The unknown 42 leaves blue at
    // 0x5A.
    for (const auto& c : cases) {
        layer.setPixel(2, 1, 0x801E3C5Au);
        wholeLayer(layer).channelOperation(layer, c.a, c.r, c.g, c.b);
        EXPECT_EQ(layer.getPixel32(2, 1), c.expected) << c.a << c.r << c.g << c.b;
    }

    // Selected pixels change by their byte's weight, unselected ones not at all.
    Tile8 selection;
    ASSERT_TRUE(selection.resize(4, 2));
    selection.setPixel(0, 0, 255);
    selection.setPixel(1, 0, 51);
    makeLayer(layer, 4, 2, 0xFF0000FFu);
    wholeLayer(layer, &selection).channelOperation(layer, 0, 3, 2, 1);
    EXPECT_EQ(layer.getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(layer.getPixel32(1, 0), 0xFF3300CCu); // 255 * 51 / 255 = 51, 255 * 204 / 255 = 204
    EXPECT_EQ(layer.getPixel32(2, 0), 0xFF0000FFu);
    EXPECT_EQ(layer.getPixel32(0, 1), 0xFF0000FFu);

    // A layer of fills alone is left as it is.
    Tile32 fills;
    ASSERT_TRUE(fills.resize(200, 200));
    // This tile has a colour but no pixels of its own. Were it processed, it would read 0xFF443322
    // and might get allocated.
    fills.setTileFill(0, 0, 0x11223344u);
    wholeLayer(fills).channelOperation(fills, 9, 3, 2, 1);
    EXPECT_FALSE(fills.hasTiles());
    EXPECT_EQ(fills.getPixel32(5, 5), 0x11223344u);
}

TEST(ColourFiltersTest, ChromaticAberrationShiftsRedAndBlueApart)
{
    Tile32 layer;
    makeLayer(layer, 20, 5, 0xFF000000u);
    layer.setPixel(10, 2, 0xFFFFFFFFu);
    Tile32 source;
    ASSERT_TRUE(source.copyFrom(layer));
    // Each pixel takes red from 3 to its right, blue from 3 to its left and green from its own
    // place, all out of the copy. The dot at x = 10 thus shows red at 7 and blue at 13, while x =
    // 10 itself keeps only green.
    wholeLayer(layer).chromaticAberration(layer, source, 3, 0);
    EXPECT_EQ(layer.getPixel32(7, 2), 0xFFFF0000u);
    EXPECT_EQ(layer.getPixel32(13, 2), 0xFF0000FFu);
    EXPECT_EQ(layer.getPixel32(10, 2), 0xFF00FF00u);
    EXPECT_EQ(layer.getPixel32(8, 2), 0xFF000000u);

    ASSERT_TRUE(layer.copyFrom(source));
    wholeLayer(layer).chromaticAberration(layer, source, 0, 2);
    // Red comes from row 0 + 2, the dot. Blue's row 0 - 2 lies above the layer, yet 255 is
    // expected, the value in row 2 rather than the background's 0.
    EXPECT_EQ(layer.getPixel32(10, 0), 0xFFFF00FFu);
    EXPECT_EQ(layer.getPixel32(10, 2), 0xFF00FF00u);

    // On a transparent background only the dot itself changes.
    Tile32 clear;
    ASSERT_TRUE(clear.resize(20, 5));
    clear.setPixel(10, 2, 0xFFFFFFFFu);
    Tile32 clearSource;
    ASSERT_TRUE(clearSource.copyFrom(clear));
    wholeLayer(clear).chromaticAberration(clear, clearSource, 3, 0);
    // Red would reach this pixel from the dot, but a pixel whose own alpha is 0 is left alone.
    EXPECT_EQ(clear.getPixel32(7, 2), 0u);
    EXPECT_EQ(clear.getPixel32(13, 2), 0u);
    EXPECT_EQ(clear.getPixel32(10, 2), 0xFF00FF00u);

    // Through a byte of 51: red = (0 * 204 + 255 * 51) / 255 = 51.
    Tile8 selection;
    ASSERT_TRUE(selection.resize(20, 5));
    selection.setPixel(7, 2, 51);
    ASSERT_TRUE(layer.copyFrom(source));
    wholeLayer(layer, &selection).chromaticAberration(layer, source, 3, 0);
    EXPECT_EQ(layer.getPixel32(7, 2), 0xFF330000u);
    EXPECT_EQ(layer.getPixel32(13, 2), 0xFF000000u);
}

TEST(ColourFiltersTest, HueFiltersTurnAndBrighten)
{
    // Shift 120 turns red into green; shifts outside 0..360 wrap to the same.
    for (double shift : {120.0, -240.0, 480.0}) {
        Tile32 layer;
        makeLayer(layer, 3, 3, 0xFFFF0000u);
        layer.setPixel(1, 1, 0x00FF0000u); // transparent: kept
        wholeLayer(layer).hueSaturationValue(layer, shift, 1.0, 1.0);
        EXPECT_EQ(layer.getPixel32(0, 0), 0xFF00FF00u) << shift;
        EXPECT_EQ(layer.getPixel32(1, 1), 0x00FF0000u) << shift;
    }
    for (double shift : {120.0, -240.0}) {
        Tile32 layer;
        makeLayer(layer, 3, 3, 0xFFFF0000u);
        wholeLayer(layer).hueSaturationLightness(layer, shift, 1.0, 1.0);
        EXPECT_EQ(layer.getPixel32(0, 0), 0xFF00FF00u) << shift;
    }
    // Brightness runs from 0 for black to 2 for white, with 1 changing nothing; 5 and -1 end up at
    // the nearer limit. Alpha stays at 0x80 throughout.
    const struct {
        double brightness;
        uint32_t expected;
    } cases[] = {{2.0, 0x80FFFFFFu}, {5.0, 0x80FFFFFFu}, {0.0, 0x80000000u}, {-1.0, 0x80000000u}};
    for (const auto& c : cases) {
        Tile32 layer;
        makeLayer(layer, 2, 2, 0x80336699u);
        wholeLayer(layer).hueSaturationLightness(layer, 0.0, c.brightness, 1.0);
        EXPECT_EQ(layer.getPixel32(1, 1), c.expected) << c.brightness;
    }
    // Black brightened to white through a byte of 51 goes a fifth of the way.
    Tile32 layer;
    makeLayer(layer, 2, 2, 0xFF000000u);
    Tile8 selection;
    ASSERT_TRUE(selection.resize(2, 2));
    selection.setPixel(0, 0, 51);
    // Brightness is no plain factor, as 0 * 2 would stay black: at 2 even black turns white, and
    // the weight of 51 makes that 255 * 51 / 255 = 0x33.
    wholeLayer(layer, &selection).hueSaturationLightness(layer, 0.0, 2.0, 1.0);
    EXPECT_EQ(layer.getPixel32(0, 0), 0xFF333333u);
    EXPECT_EQ(layer.getPixel32(1, 0), 0xFF000000u);
}

TEST(ColourFiltersTest, GradationMapTakesTheTableEnds)
{
    // The gradient is flat from 0.5 on, so white gets 0x445566 whichever entry near the table's
    // end it reads. With opacity 1.0 at the anchors, the pixels keep their own alpha.
    tolv::TGradient gradient;
    gradient.addColorAnchor(0xFF112233u, 1.0, 0, 0.0);
    gradient.addColorAnchor(0xFF445566u, 1.0, 0, 0.5);
    gradient.addColorAnchor(0xFF445566u, 1.0, 0, 1.0);
    Tile32 layer;
    makeLayer(layer, 3, 1, 0xFF000000u);
    layer.setPixel(1, 0, 0xFFFFFFFFu);
    layer.setPixel(2, 0, 0x80FFFFFFu);
    wholeLayer(layer).gradationMap(layer, gradient, 0, 0);
    EXPECT_EQ(layer.getPixel32(0, 0), 0xFF112233u);
    EXPECT_EQ(layer.getPixel32(1, 0), 0xFF445566u);
    EXPECT_EQ(layer.getPixel32(2, 0), 0x80445566u);
}

// Selected at 128 of 255, black mixes with the mapped colour by 128 / 255 in each channel and takes
// the mapped alpha; a clear pixel stays; a transparent right end clears the brightest pixels.
TEST(ColourFiltersTest, GradationMapMixesBySelectionAndTakesTheMappedAlpha)
{
    tolv::TGradient gradient;
    gradient.addColorAnchor(0xFF112233u, 1.0, 0, 0.0);
    gradient.addColorAnchor(0xFF445566u, 0.0, 0, 0.5);
    gradient.addColorAnchor(0xFF445566u, 0.0, 0, 1.0);
    Tile32 layer;
    makeLayer(layer, 4, 1, 0xFF000000u);
    layer.setPixel(1, 0, 0x00FFFFFFu);
    layer.setPixel(2, 0, 0xFFFFFFFFu);
    layer.setPixel(3, 0, 0x80000000u);
    Tile8 selection;
    ASSERT_TRUE(selection.resize(4, 1));
    // Pixel 1 is fully selected too, so it is its alpha of 0 that keeps it unchanged, not the
    // selection.
    for (int32_t x = 0; x < 4; ++x)
        selection.setPixel(x, 0, 255);
    selection.setPixel(0, 0, 128);
    wholeLayer(layer, &selection).gradationMap(layer, gradient, 0, 0);
    // 0x11 x 128 / 255 = 8, 0x22 x 128 / 255 = 17, 0x33 x 128 / 255 = 25.
    EXPECT_EQ(layer.getPixel32(0, 0), 0xFF081119u);
    EXPECT_EQ(layer.getPixel32(1, 0), 0x00FFFFFFu);
    EXPECT_EQ(layer.getPixel32(2, 0) >> 24, 0u);
    EXPECT_EQ(layer.getPixel32(3, 0), 0x80112233u);
}

TEST(ColourFiltersTest, ColourBalanceKeepsExtremesAndHalvesTranslucentChange)
{
    tolv::TColorBalanceParam red;
    red.red = 255;
    Tile32 layer;
    makeLayer(layer, 8, 1, 0xFF808080u);
    layer.setPixel(1, 0, 0x80808080u);
    layer.setPixel(2, 0, 0xFF010101u);
    layer.setPixel(3, 0, 0xFFFEFEFEu);
    layer.setPixel(4, 0, 0x00808080u);
    wholeLayer(layer).colorBalance(layer, red);
    const uint32_t opaque = layer.getPixel32(0, 0);
    const int r = int(opaque >> 16 & 255), g = int(opaque >> 8 & 255), b = int(opaque & 255);
    // Red rises, and green and blue fall equally to hold the luma: 70 more red would cost 30 in
    // each of them, as 0.3 * 70 = 0.7 * 30. Truncation takes less than 1 from each channel, and
    // the weights add up to 1, hence the tolerance below.
    EXPECT_GT(r, 128);
    EXPECT_EQ(g, b);
    EXPECT_LT(g, 128);
    // The grey's luma 0.3 R + 0.59 G + 0.11 B = 128 is kept but for truncation.
    EXPECT_NEAR(0.3 * r + 0.59 * g + 0.11 * b, 128.0, 1.0);
    const uint32_t half = layer.getPixel32(1, 0);
    EXPECT_EQ(half >> 24, 0x80u);
    // An alpha of 0x80 lets through 128 / 255, about half, of the change the opaque pixel gets;
    // the alpha itself is kept.
    EXPECT_NEAR(int(half >> 16 & 255) - 128, (r - 128) / 2, 1);
    EXPECT_EQ(layer.getPixel32(2, 0), 0xFF010101u);
    EXPECT_EQ(layer.getPixel32(3, 0), 0xFFFEFEFEu);
    EXPECT_EQ(layer.getPixel32(4, 0), 0x00808080u);
}

// Serial and parallel runs on every thread count give the same bytes.
TEST(ColourFiltersTest, SerialAndParallelAgree)
{
    const GlobalPoolGuard guard;
    QThreadPool* pool = guard.pool();

    Tile32 start;
    ASSERT_TRUE(start.resize(700, 300));
    for (int32_t y = 0; y < 300; ++y)
        for (int32_t x = 0; x < 700; ++x)
            start.setPixel(x, y, (uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u) | 0x40000000u);
    // These two calls follow the pixel writes, which would otherwise overwrite them. The layer
    // then mixes tiles with pixels, a plain fill and a freed tile.
    start.setTileFill(5, 1, 0xFF336699u);
    start.freeTile(4, 2);
    Tile8 selection;
    ASSERT_TRUE(selection.resize(700, 300));
    // Two columns of three stay unselected; in the third the weight wraps past 255, so x = 255, y
    // = 1 gives 0.
    for (int32_t y = 0; y < 300; ++y)
        for (int32_t x = 0; x < 700; x += 3)
            selection.setPixel(x, y, uint8_t(x + y));
    tolv::TGradient gradient;
    gradient.addColorAnchor(0xFF0000FFu, 1.0, 0, 0.0);
    gradient.addColorAnchor(0xFFFFFF00u, 0.5, 0, 1.0);
    tolv::TColorBalanceParam balance{200, 0, 30, 0, 90, 10};

    // The filters hold references to the locals above. Each run works on a copy, so start stays
    // intact as the aberration's source.
    const std::vector<std::function<void(const tolv::CFilterApplier&, Tile32&)>> filters = {
        [&](const tolv::CFilterApplier& a, Tile32& l) { a.colorBalance(l, balance); },
        [&](const tolv::CFilterApplier& a, Tile32& l) { a.channelOperation(l, 10, 7, 1, 9); },
        [&](const tolv::CFilterApplier& a, Tile32& l) { a.chromaticAberration(l, start, 5, -2); },
        [&](const tolv::CFilterApplier& a, Tile32& l) { a.gradationMap(l, gradient, 0, 0); },
        [&](const tolv::CFilterApplier& a, Tile32& l) { a.hueSaturationLightness(l, 40.0, 1.3, 0.7); },
        [&](const tolv::CFilterApplier& a, Tile32& l) { a.hueSaturationValue(l, 300.0, 1.5, 0.8); },
    };
    for (size_t f = 0; f < filters.size(); ++f)
        for (Tile8* sel : {static_cast<Tile8*>(nullptr), &selection}) {
            std::vector<Tile32> results(4);
            for (int run = 0; run < 4; ++run) {
                // Run 0 is the serial reference; runs 1, 2 and 3 use 1, 2 and 8 threads.
                tolv::setMultiThreadEnabled(run > 0);
                pool->setMaxThreadCount(run == 1 ? 1 : run == 2 ? 2 : 8);
                ASSERT_TRUE(results[run].copyFrom(start));
                tolv::CFilterApplier applier;
                // Layer pixel (0, 0) falls on selection position (3, -4), so the top four rows and
                // the last three columns look outside the selection.
                applier.setup(results[run], 3, -4, sel, nullptr);
                filters[f](applier, results[run]);
            }
            for (int run = 1; run < 4; ++run)
                for (int32_t y = 0; y < 300; ++y)
                    for (int32_t x = 0; x < 700; ++x)
                        ASSERT_EQ(results[run].getPixel32(x, y), results[0].getPixel32(x, y))
                            << "filter " << f << " run " << run << " at " << x << "," << y;
        }
    tolv::setMultiThreadEnabled(true);
}

} // namespace
