/*
 * Draws round dabs into small tiled images and compares single pixels with values worked out by
 * hand, then compares dabs drawn in bands with the same dabs drawn whole. A test sizes an image,
 * gives it a starting fill, fills in a parameter struct, draws, and reads back through a helper
 * that copes with tiles holding no pixels. The averaging functions are checked on a few written
 * pixels, at the image corner and on empty discs. The multi-thread switch is the one piece of
 * global state touched here: the band test reads it first and sets it back after its loops.
 */
#include <gtest/gtest.h>

#include "engine/base/thread_count.h"
#include "engine/pixel/dab_context.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/round_dab.h"

using namespace tolv;

namespace {

// Reads a pixel whether or not its tile has storage. When pixelAndFill returns null, the value it
// left in fill is the pixel, so an image that was only filled reads the same as one written pixel
// by pixel.
template <class TileImage>
auto colourDabPixel(const CImageTile<TileImage>& image, int32_t x, int32_t y)
{
    typename CImageTile<TileImage>::Pixel fill = 0;
    const auto* p = image.pixelAndFill(x, y, fill);
    return p ? *p : fill;
}

// Sets just the fields these tests vary, plus a 4-step sub-sample grid. The rest, falloff among
// them, keep the struct's defaults, so a caller wanting falloff must set it on the returned copy.
TDabParam64 colour64(uint64_t colour, uint16_t opacity, uint8_t inlineOver)
{
    TDabParam64 p;
    p.colour = colour;
    p.opacity = opacity;
    p.inlineOver = inlineOver;
    p.subSamples = 4;
    return p;
}

} // namespace

// Interior pixel (20, 20) of an r 10 dab at full strength: P is the opacity.
TEST(DabColour64, OverAndMixOnOpaqueMoveHalfway)
{
    // e = q(0x8000 x 0xffff) = 0x8000: blue goes halfway from 0 to 0xffff, alpha stays opaque.
    const uint64_t colour = 0x800000000000ffffull;
    // Mode 0 is over with inlineOver set, mode 1 is over without it, and mode 2 is mix. On an
    // opaque pixel all three must land on the same value, so one expectation serves them all.
    for (const int mode : {0, 1, 2}) {
        CImageTile<CImage64> image;
        ASSERT_TRUE(image.resize(64, 64));
        image.fillAllTiles(0xffff000000000000ull);
        const TDabParam64 p = colour64(colour, 0xffff, mode == 1 ? 0 : 1);
        ASSERT_TRUE(mode == 2 ? drawRoundDabMix(image, nullptr, 0, 0, 20.0, 20.0, 10.0, p)
                              : drawRoundDabOver(image, nullptr, 0, 0, 20.0, 20.0, 10.0, p));
        EXPECT_EQ(colourDabPixel(image, 20, 20), 0xffff000000008000ull) << mode;
    }
}

TEST(DabColour64, MixConvergesToTheColourAlphaOverAccumulates)
{
    // Over 0x8000-alpha pixel of the same colour, colour alpha 0x4000 at full strength:
    // mixing gives q(0x4000 x 0xffff) = 0x4000 at once; over gives
    // n = q(0x4000 x 0xffff + 0x8000 x 0xffff - 0x4000 x 0x8000) = 0x9fff and keeps rising.
    const uint64_t rgb = 0x0000123456789abcull;
    CImageTile<CImage64> mixed;
    CImageTile<CImage64> over;
    ASSERT_TRUE(mixed.resize(64, 64));
    ASSERT_TRUE(over.resize(64, 64));
    mixed.fillAllTiles(rgb | (0x8000ull << 48));
    over.fillAllTiles(rgb | (0x8000ull << 48));
    const TDabParam64 p = colour64(rgb | (0x4000ull << 48), 0xffff, 1);
    uint64_t lastAlpha = 0x8000;
    // Mixing must stay put once it has reached the colour's alpha, while over closes about a
    // quarter of the remaining gap to opaque on each pass: 0x8000, 0x9fff, then about 0xb7ff.
    // After four passes the gap is still wide, so the strict comparison with lastAlpha holds.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(drawRoundDabMix(mixed, nullptr, 0, 0, 20.0, 20.0, 10.0, p));
        ASSERT_TRUE(drawRoundDabOver(over, nullptr, 0, 0, 20.0, 20.0, 10.0, p));
        EXPECT_EQ(colourDabPixel(mixed, 20, 20), rgb | (0x4000ull << 48));
        const uint64_t alpha = colourDabPixel(over, 20, 20) >> 48;
        EXPECT_GT(alpha, lastAlpha);
        if (i == 0) {
            EXPECT_EQ(alpha, 0x9fffu);
        }
        // The low 48 bits are the three colour channels. Blending a colour with itself must give
        // it back exactly, whatever the two alphas are; a rounding loss in the weighting would
        // show here.
        EXPECT_EQ(colourDabPixel(over, 20, 20) & 0xffffffffffffull, rgb);
        lastAlpha = alpha;
    }
    // At half strength the mix approaches the colour's alpha from below and settles there.
    CImageTile<CImage64> soft;
    ASSERT_TRUE(soft.resize(64, 64));
    soft.fillAllTiles(rgb | (0x0100ull << 48));
    const TDabParam64 half = colour64(rgb | (0x4000ull << 48), 0x8000, 1);
    // The gap starts at 0x4000 - 0x0100 = 16128 and about halves per pass, so some 14 passes bring
    // it down to rounding size and 40 leave ample room. The bounds below allow a stall of two
    // steps short of the target but no overshoot.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(drawRoundDabMix(soft, nullptr, 0, 0, 20.0, 20.0, 10.0, half));
    const uint64_t settled = colourDabPixel(soft, 20, 20) >> 48;
    EXPECT_GE(settled, 0x3ffeu);
    EXPECT_LE(settled, 0x4000u);
}

TEST(DabColour32, InlineOverCases)
{
    struct Case {
        // Starting value of the whole image, set as a fill, so the dab also has to carry it into
        // the tile it writes.
        uint32_t old;
        uint32_t colour;
        uint8_t opacity;
        uint32_t expected;
    };
    // Transparent: the colour with alpha 128 x 255 / 255. Opaque: e = p(128 x 255) = 128, blue
    // p(128 x 255) = 128. Partial (alpha 128): D = 128, n = 32640 + 32640 - 16384 = 48896,
    // w = 127 x 128, blue 255 x 32640 / 48896 = 170, alpha p(48896) = 191; equal channels stay.
    const Case cases[] = {
        {0x00000000u, 0xff112233u, 128, 0x80112233u},
        {0xff000000u, 0xff0000ffu, 128, 0xff000080u},
        {0x80000000u, 0xff0000ffu, 128, 0xbf0000aau},
        {0x80000000u, 0xff0000ffu, 255, 0xff0000ffu},
    };
    for (const Case& c : cases) {
        CImageTile<CImage32> image;
        ASSERT_TRUE(image.resize(64, 64));
        image.fillAllTiles(c.old);
        TDabParam32 p;
        p.colour = c.colour;
        p.opacity = c.opacity;
        p.inlineOver = 1;
        p.subSamples = 4;
        ASSERT_TRUE(drawRoundDab(image, nullptr, 0, 0, 20.0, 20.0, 10.0, p));
        EXPECT_EQ(image.getPixel32(20, 20), c.expected) << std::hex << c.old << " " << c.colour;
        // This pixel is about 28 from the centre of a radius 10 dab, in the same image, and must
        // keep its starting value.
        EXPECT_EQ(image.getPixel32(40, 40), c.old);
    }
}

TEST(DabAverage, CoverageAndColourInDisc)
{
    CImageTile<CImage16> coverage;
    ASSERT_TRUE(coverage.resize(300, 300));
    EXPECT_EQ(averageInDisc(coverage, 10, 10, 5), 0);
    coverage.fillAllTiles(0x1000);
    *coverage.pixelForWrite(0, 0) = 0x6000;
    *coverage.pixelForWrite(200, 200) = 0x6000;
    // r 1: the centre and its four neighbours.
    EXPECT_EQ(averageInDisc(coverage, 200, 200, 1), (4 * 0x1000 + 0x6000) / 5);
    // At the image corner only the right and lower neighbours exist. Pixels outside leave both the
    // sum and the count, hence a division by 3 and not by 5.
    EXPECT_EQ(averageInDisc(coverage, 0, 0, 1), (2 * 0x1000 + 0x6000) / 3);
    // A disc that covers no image pixel averages to 0, and so does radius 0, even though the pixel
    // at its centre holds 0x6000.
    EXPECT_EQ(averageInDisc(coverage, -5, -5, 2), 0);
    EXPECT_EQ(averageInDisc(coverage, 200, 200, 0), 0);

    // The pixel at (1, 0) has full blue but zero alpha: it counts as one of the three pixels in
    // the alpha mean, yet adds nothing to the blue.
    CImageTile<CImage64> colour;
    ASSERT_TRUE(colour.resize(64, 64));
    EXPECT_EQ(averageColourInDisc(colour, 10, 10, 4), 0u);
    *colour.pixelForWrite(0, 0) = 0xffff000000001000ull;
    *colour.pixelForWrite(1, 0) = 0x000000000000ffffull;
    *colour.pixelForWrite(0, 1) = 0x5555000000004000ull;
    // Alpha (0xffff + 0x5555) / 3 = 29126; blue weighted by alpha:
    // (0x1000 x 65535 + 0x4000 x 21845) / 87380 = 0x1c00.
    EXPECT_EQ(averageColourInDisc(colour, 0, 0, 1), (29126ull << 48) | 0x1c00u);
}

TEST(DabBands, BandedEqualsSerial)
{
    struct Target {
        double x;
        double y;
        double r;
        uint8_t falloff;
        bool masked;
    };
    // The last one is clipped to 5 rows at the bottom: with 8 bands three are empty.
    const Target targets[] = {
        {150.5, 140.25, 100.0, 0, false}, {150.5, 140.25, 130.7, 1, true}, {100.0, 395.0, 100.0, 1, false}};
    CImageTile<CImage8> mask;
    ASSERT_TRUE(mask.resize(300, 300));
    // Only every third column is written, so mask values change sharply along a row. The sum wraps
    // at 256: (297, 299) stores 596 - 512 = 84.
    for (int32_t y = 0; y < 300; ++y)
        for (int32_t x = 0; x < 300; x += 3)
            *mask.pixelForWrite(x, y) = uint8_t(x + y);
    const bool wasParallel = isMultiThreadEnabled();
    for (const Target& t : targets) {
        const CImageTile<CImage8>* m = t.masked ? &mask : nullptr;
        TDabParam16 p16;
        p16.opacity = 0x9000;
        p16.subSamples = 4;
        p16.falloff = t.falloff;
        TDabParam8 p8;
        p8.opacity = 200;
        p8.subSamples = 4;
        p8.falloff = t.falloff;
        TDabParam1 p1;
        p1.subSamples = 3;
        p1.falloff = t.falloff;
        p1.dither = 1;
        p1.opacity = 160;
        // Built in a lambda so that p64 can be const although falloff is set after colour64
        // returns.
        const TDabParam64 p64 = [&] {
            TDabParam64 p = colour64(0xc000400080001000ull, 0xa000, 1);
            p.falloff = t.falloff;
            return p;
        }();
        CImageTile<CImage16> serial16;
        CImageTile<CImage8> serial8;
        CImageTile<CImage1> serial1;
        CImageTile<CImage64> serialOver;
        CImageTile<CImage64> serialMix;
        // Half-transparent and coloured, so a band that blended a row twice or skipped it would
        // differ from the reference in alpha or colour.
        for (auto* image : {&serialOver, &serialMix}) {
            ASSERT_TRUE(image->resize(300, 300));
            image->fillAllTiles(0x8000100020003000ull);
        }
        ASSERT_TRUE(serial16.resize(300, 300) && serial8.resize(300, 300) && serial1.resize(300, 300));
        serial8.fillAllTiles(30);
        ASSERT_TRUE(drawRoundDab(serial16, m, 3, -2, t.x, t.y, t.r, p16));
        ASSERT_TRUE(drawRoundDab(serial8, m, 3, -2, t.x, t.y, t.r, p8));
        ASSERT_TRUE(drawRoundDab(serial1, m, 3, -2, t.x, t.y, t.r, p1));
        ASSERT_TRUE(drawRoundDabOver(serialOver, m, 3, -2, t.x, t.y, t.r, p64));
        ASSERT_TRUE(drawRoundDabMix(serialMix, m, 3, -2, t.x, t.y, t.r, p64));
        // Fresh images are needed for each of the six combinations, because these dabs blend with
        // what is already there and a second one on the same image would build up.
        for (const bool parallel : {false, true})
            for (const int32_t bands : {1, 2, 8}) {
                setMultiThreadEnabled(parallel);
                CImageTile<CImage16> b16;
                CImageTile<CImage8> b8;
                CImageTile<CImage1> b1;
                CImageTile<CImage64> bOver;
                CImageTile<CImage64> bMix;
                for (auto* image : {&bOver, &bMix}) {
                    ASSERT_TRUE(image->resize(300, 300));
                    image->fillAllTiles(0x8000100020003000ull);
                }
                ASSERT_TRUE(b16.resize(300, 300) && b8.resize(300, 300) && b1.resize(300, 300));
                b8.fillAllTiles(30);
                ASSERT_TRUE(drawRoundDabBanded(b16, m, 3, -2, t.x, t.y, t.r, p16, bands));
                ASSERT_TRUE(drawRoundDabBanded(b8, m, 3, -2, t.x, t.y, t.r, p8, bands));
                ASSERT_TRUE(drawRoundDabBanded(b1, m, 3, -2, t.x, t.y, t.r, p1, bands));
                ASSERT_TRUE(drawRoundDabOverBanded(bOver, m, 3, -2, t.x, t.y, t.r, p64, bands));
                ASSERT_TRUE(drawRoundDabMixBanded(bMix, m, 3, -2, t.x, t.y, t.r, p64, bands));
                // Counts mismatches over 90000 pixels in five images and reports once, so a broken
                // band gives one message naming the radius, band count and switch.
                int32_t differences = 0;
                for (int32_t y = 0; y < 300; ++y)
                    for (int32_t x = 0; x < 300; ++x) {
                        differences += colourDabPixel(b16, x, y) != colourDabPixel(serial16, x, y);
                        differences += colourDabPixel(b8, x, y) != colourDabPixel(serial8, x, y);
                        differences += b1.getPixel1(x, y) != serial1.getPixel1(x, y);
                        differences += colourDabPixel(bOver, x, y) != colourDabPixel(serialOver, x, y);
                        differences += colourDabPixel(bMix, x, y) != colourDabPixel(serialMix, x, y);
                    }
                EXPECT_EQ(differences, 0) << t.r << " bands " << bands << " parallel " << parallel;
            }
    }
    setMultiThreadEnabled(wasParallel);
    // The entries refuse what the drivers refuse, banded or not.
    CImageTile<CImage16> image;
    ASSERT_TRUE(image.resize(64, 64));
    // Radius 1000 is the largest accepted and 0 is refused.
    EXPECT_FALSE(drawDab(image, nullptr, 0, 0, 20.0, 20.0, 1000.5, TDabParam16{}));
    EXPECT_FALSE(drawDab(image, nullptr, 0, 0, 20.0, 20.0, 0.0, TDabParam16{}));
    EXPECT_TRUE(drawDab(image, nullptr, 0, 0, 20.0, 20.0, 1000.0, TDabParam16{}));
    // The corner is about 28 from the centre, deep inside radius 1000, so it shows the value that
    // default parameters write at full strength.
    EXPECT_EQ(colourDabPixel(image, 0, 0), 0xffff);
}
