#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/base/thread_count.h"
#include "engine/geometry/row_spans.h"
#include "engine/image/dither_threshold.h"
#include "engine/pixel/dab_context.h"
#include "engine/pixel/kernel_isa.h"
#include "engine/pixel/paste_op.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/committed_dab.h"
#include "engine/tileops/round_dab.h"
#include "engine/tileops/tiled_depth_blend.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/support/kernel_isa_choice.h"

using namespace tolv;

namespace {

template <class TileImage>
auto dabPixel(const CImageTile<TileImage>& image, int32_t x, int32_t y)
{
    typename CImageTile<TileImage>::Pixel fill = 0;
    const auto* p = image.pixelAndFill(x, y, fill);
    return p ? *p : fill;
}

TDabParam16 coverage16(uint16_t value, uint16_t opacity, int32_t samples, int32_t stepX, int32_t stepY)
{
    TDabParam16 p;
    p.value = value;
    p.opacity = opacity;
    p.subSamples = samples;
    p.subStepX = stepX;
    p.subStepY = stepY;
    return p;
}

// The pen's coverage: by maximum, 25 sub-samples on a 5-step grid in the given direction.
TDabParam8 maximumCoverage8(uint8_t opacity, bool stepAlongX)
{
    TDabParam8 p;
    p.maximumMode = 1;
    p.opacity = opacity;
    p.subSamples = 25;
    (stepAlongX ? p.subStepX : p.subStepY) = 5;
    return p;
}

// A 256 x 256 image with a sparse pattern, a copy of it to compare with, and an image that shares
// the pattern's four tiles about the corner at (128, 128).
struct SharedCornerTiles {
    CImageTile<CImage8> other;
    CImageTile<CImage8> untouched;
    CImageTile<CImage8> shared;

    SharedCornerTiles()
    {
        EXPECT_TRUE(other.resize(256, 256));
        for (int32_t y = 0; y < 256; y += 3)
            for (int32_t x = 0; x < 256; x += 5)
                other.setPixel(x, y, uint8_t((x + 2 * y) & 127));
        EXPECT_TRUE(untouched.copyFrom(other));
        EXPECT_TRUE(shared.resize(256, 256));
        for (int32_t row = 0; row < 2; ++row)
            for (int32_t col = 0; col < 2; ++col)
                shared.copyTile(col, row, other);
    }
    // Pixels of the sharing image other than in expected, and of the other image since it was made.
    int32_t sharedWrong(const CImageTile<CImage8>& expected) const { return differing(shared, expected); }
    int32_t otherMoved() const { return differing(other, untouched); }

private:
    static int32_t differing(const CImageTile<CImage8>& a, const CImageTile<CImage8>& b)
    {
        int32_t count = 0;
        for (int32_t y = 0; y < 256; ++y)
            for (int32_t x = 0; x < 256; ++x)
                count += dabPixel(a, x, y) != dabPixel(b, x, y) ? 1 : 0;
        return count;
    }
};

} // namespace

// Every expectation below is worked out by hand from the sub-sample grid, the corner test and
// the write formulas; P from a fraction f is 65535 f / 255 = 257 f.
TEST(DabRow16, SmallDabSubSamplesEveryPixel)
{
    CImageTile<CImage16> image;
    ASSERT_TRUE(image.resize(16, 16));
    // r 2 at (4, 4), 5 x 5 samples: subRadius2 = 100, samples from the top-left corner.
    ASSERT_TRUE(drawRoundDab(image, nullptr, 0, 0, 4.0, 4.0, 2.0, coverage16(0xffff, 0xffff, 5, 1, 1)));
    EXPECT_EQ(dabPixel(image, 4, 4), 0xffff); // 25 of 25
    EXPECT_EQ(dabPixel(image, 5, 4), 0xffff); // sx 5..9, sy 0..4: all inside
    EXPECT_EQ(dabPixel(image, 5, 5), 28784);  // 11 of 25: f 112
    EXPECT_EQ(dabPixel(image, 3, 5), 62708);  // 24 of 25: f 244
    EXPECT_EQ(dabPixel(image, 6, 4), 0);      // sx from 10: none
}

TEST(DabRow16, AntialiasOffDecidesAtHalf)
{
    // S 2, steps (1, 2): two samples per pixel; one inside gives f 127.
    for (const uint8_t aa : {uint8_t(1), uint8_t(0)}) {
        CImageTile<CImage16> image;
        ASSERT_TRUE(image.resize(16, 16));
        TDabParam16 p = coverage16(0xffff, 0xffff, 2, 1, 2);
        p.antialias = aa;
        ASSERT_TRUE(drawRoundDab(image, nullptr, 0, 0, 3.5, 3.0, 2.0, p));
        EXPECT_EQ(dabPixel(image, 4, 3), 0xffff);
        EXPECT_EQ(dabPixel(image, 5, 3), aa ? 127 * 257 : 0);
    }
}

TEST(DabRow16, LargeDabCornerClasses)
{
    CImageTile<CImage16> image;
    ASSERT_TRUE(image.resize(64, 64));
    // r 10 at (20, 20): radius2 6400, inner2 4096; 4 x 4 samples, subRadius2 1600.
    ASSERT_TRUE(drawRoundDab(image, nullptr, 0, 0, 20.0, 20.0, 10.0, coverage16(0xffff, 0xffff, 4, 1, 1)));
    EXPECT_EQ(dabPixel(image, 20, 20), 0xffff);    // inside the inner radius
    EXPECT_EQ(dabPixel(image, 29, 20), 0xffff);    // two corners in, all 16 samples in
    EXPECT_EQ(dabPixel(image, 29, 24), 31 * 257);  // one corner in, 2 of 16 samples: f 31
    EXPECT_EQ(dabPixel(image, 30, 20), 0);         // no corner in
    EXPECT_EQ(dabPixel(image, 10, 20), 191 * 257); // left rim: sx -40 is out, 12 of 16: f 191
}

TEST(DabRow16, WriteModes)
{
    struct Case {
        uint16_t value;
        uint16_t opacity;
        uint8_t maximum;
        uint8_t unionMode;
        uint16_t expected;
    };
    // Interior pixel over 0x4000: interpolation, union and maximum.
    const Case cases[] = {
        {0xffff, 0x8000, 0, 0, 40959},  {0x8000, 0x8000, 0, 0, 24576},  {0x8000, 0x8000, 0, 1, 28672},
        {0x1000, 0x3000, 1, 0, 0x4000}, {0x1000, 0x6000, 1, 0, 0x6000}, {0x1234, 0xffff, 0, 1, 0x1234},
    };
    for (const Case& c : cases) {
        CImageTile<CImage16> image;
        ASSERT_TRUE(image.resize(64, 64));
        image.fillAllTiles(0x4000);
        TDabParam16 p = coverage16(c.value, c.opacity, 4, 1, 1);
        p.maximumMode = c.maximum;
        p.unionMode = c.unionMode;
        ASSERT_TRUE(drawRoundDab(image, nullptr, 0, 0, 20.0, 20.0, 10.0, p));
        EXPECT_EQ(dabPixel(image, 20, 20), c.expected) << c.value << " " << c.opacity;
        EXPECT_EQ(dabPixel(image, 40, 40), 0x4000);
    }
}

TEST(DabRow16, MaximumModeNeverLowers)
{
    CImageTile<CImage16> image;
    ASSERT_TRUE(image.resize(64, 64));
    image.fillAllTiles(0x7000);
    TDabParam16 p = coverage16(0, 0xffff, 4, 1, 1);
    p.maximumMode = 1;
    p.falloff = 1;
    ASSERT_TRUE(drawRoundDab(image, nullptr, 0, 0, 20.0, 20.0, 10.0, p));
    for (int32_t y = 8; y < 33; ++y)
        for (int32_t x = 8; x < 33; ++x)
            EXPECT_GE(dabPixel(image, x, y), 0x7000);
    EXPECT_EQ(dabPixel(image, 20, 20), 0xffff);
}

TEST(DabRow16, FalloffAndHardness)
{
    // r 10: falloffScale 40. Pixel (25, 20): d2 = 44^2 + 4^2 = 1952, index 40 x 7 / 25 = 11,
    // the table at sqrt(11 / 40): exp(-0.275 / 0.146092) x 65535 = 9976 at hardness 1; at
    // hardness 100 the curve is still 1 there. The centre pixel reads entry 0, the peak.
    struct Case {
        double hardness;
        uint16_t expected;
    };
    for (const Case c : {Case{1.0, 9976}, Case{0.5, 9976}, Case{100.0, 0xffff}, Case{250.0, 0xffff}}) {
        CImageTile<CImage16> image;
        ASSERT_TRUE(image.resize(64, 64));
        TDabParam16 p = coverage16(0xffff, 0xffff, 4, 1, 1);
        p.falloff = 1;
        p.hardness = c.hardness;
        ASSERT_TRUE(drawRoundDab(image, nullptr, 0, 0, 20.0, 20.0, 10.0, p));
        EXPECT_EQ(dabPixel(image, 25, 20), c.expected) << c.hardness;
        EXPECT_EQ(dabPixel(image, 20, 20), 0xffff);
        EXPECT_EQ(dabPixel(image, 31, 20), 0); // centre distance beyond the radius
    }
}

TEST(DabRow16, MaskScalesPassesAndBlocks)
{
    struct Case {
        bool allocated;
        uint8_t value;
        uint16_t expected;
    };
    // ((0xffff + 1) x 128) >> 8 = 32768; unallocated tiles stand for their fill.
    for (const Case c : {Case{false, 255, 0xffff}, Case{false, 0, 0}, Case{true, 128, 32768}, Case{true, 0, 0}}) {
        CImageTile<CImage16> image;
        CImageTile<CImage8> mask;
        ASSERT_TRUE(image.resize(64, 64));
        ASSERT_TRUE(mask.resize(64, 64));
        if (c.allocated) {
            ASSERT_TRUE(mask.fillMissingTiles(c.value));
        } else {
            mask.fillAllTiles(c.value);
        }
        EXPECT_EQ(mask.allocatedTileCount(), c.allocated ? 1 : 0);
        ASSERT_TRUE(drawRoundDab(image, &mask, 0, 0, 20.0, 20.0, 10.0, coverage16(0xffff, 0xffff, 4, 1, 1)));
        EXPECT_EQ(dabPixel(image, 20, 20), c.expected);
    }
}

TEST(DabRow16, MaskOutsideItsImageCountsAsUncovered)
{
    CImageTile<CImage16> image;
    CImageTile<CImage8> mask;
    ASSERT_TRUE(image.resize(64, 64));
    ASSERT_TRUE(mask.resize(20, 64));
    mask.fillAllTiles(255);
    ASSERT_TRUE(drawRoundDab(image, &mask, 0, 0, 20.0, 20.0, 10.0, coverage16(0xffff, 0xffff, 4, 1, 1)));
    EXPECT_EQ(dabPixel(image, 19, 20), 0xffff);
    EXPECT_EQ(dabPixel(image, 20, 20), 0);
    EXPECT_EQ(dabPixel(image, 25, 20), 0);
}

TEST(DabRow16, DitherAgainstThreshold)
{
    CImageTile<CImage16> image;
    ASSERT_TRUE(image.resize(64, 64));
    TDabParam16 p = coverage16(0xffff, 0x8000, 4, 1, 1);
    p.dither = 1;
    ASSERT_TRUE(drawRoundDab(image, nullptr, 0, 0, 20.0, 20.0, 10.0, p));
    int32_t set = 0;
    for (int32_t y = 14; y < 27; ++y)
        for (int32_t x = 14; x < 27; ++x) {
            const bool passes = 0x8000 >= 256 * ditherThreshold(x, y);
            EXPECT_EQ(dabPixel(image, x, y), passes ? 0xffff : 0) << x << "," << y;
            set += passes ? 1 : 0;
        }
    EXPECT_GT(set, 0);
}

TEST(DabRow16, DabAcrossTilesAndClipped)
{
    CImageTile<CImage16> image;
    ASSERT_TRUE(image.resize(200, 140));
    ASSERT_TRUE(drawRoundDab(image, nullptr, 0, 0, 128.0, 128.0, 20.0, coverage16(0xffff, 0xffff, 4, 1, 1)));
    EXPECT_EQ(image.allocatedTileCount(), 4);
    for (const auto& [x, y] : {std::pair{127, 127}, {128, 127}, {127, 128}, {128, 139}, {110, 135}})
        EXPECT_EQ(dabPixel(image, x, y), 0xffff) << x << "," << y;
    // Centre outside, square overlapping: only the overlap is drawn.
    CImageTile<CImage16> edge;
    ASSERT_TRUE(edge.resize(32, 32));
    ASSERT_TRUE(drawRoundDab(edge, nullptr, 0, 0, -3.0, 10.0, 5.0, coverage16(0xffff, 0xffff, 4, 1, 1)));
    EXPECT_EQ(dabPixel(edge, 0, 10), 0xffff);
    EXPECT_EQ(dabPixel(edge, 2, 10), 0);
}

TEST(RoundDab, RadiusAndCentreChecks)
{
    CImageTile<CImage16> image;
    ASSERT_TRUE(image.resize(64, 64));
    const TDabParam16 p = coverage16(0xffff, 0xffff, 4, 1, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(drawRoundDab(image, nullptr, 0, 0, 20.0, 20.0, 0.0, p));
    EXPECT_FALSE(drawRoundDab(image, nullptr, 0, 0, 20.0, 20.0, 1000.5, p));
    EXPECT_FALSE(drawRoundDab(image, nullptr, 0, 0, 20.0, 20.0, nan, p));
    EXPECT_FALSE(drawRoundDab(image, nullptr, 0, 0, nan, 20.0, 5.0, p));
    EXPECT_FALSE(drawRoundDab(image, nullptr, 0, 0, 20.0, inf, 5.0, p));
    EXPECT_FALSE(drawRoundDab(image, nullptr, 0, 0, 200.0, 20.0, 5.0, p)); // square misses
    EXPECT_EQ(image.allocatedTileCount(), 0);
    EXPECT_TRUE(drawRoundDab(image, nullptr, 0, 0, 20.0, 20.0, 1000.0, p));
    EXPECT_EQ(dabPixel(image, 63, 63), 0xffff);
}

TEST(DabRow8, WriteModes)
{
    struct Case {
        uint8_t old;
        uint8_t value;
        uint8_t opacity;
        uint8_t maximum;
        uint8_t unionMode;
        uint8_t expected;
    };
    // Union 100 / 200 at 128: p(25500) = 100, p(25600) = 100, A = 41101, (A + 160) >> 8 = 161.
    // Interpolation: A = 12700 + 25600 + 1, (A + 149) >> 8 = 150.
    // Maximum: maximumValue = 200 x 128 / 255 = 100.
    const Case cases[] = {
        {100, 200, 128, 0, 1, 161}, {100, 200, 128, 0, 0, 150}, {90, 200, 128, 1, 0, 100},
        {100, 200, 128, 1, 0, 100}, {150, 200, 128, 1, 0, 150}, {10, 77, 255, 0, 0, 77},
    };
    for (const Case& c : cases) {
        CImageTile<CImage8> image;
        ASSERT_TRUE(image.resize(64, 64));
        image.fillAllTiles(c.old);
        TDabParam8 p;
        p.value = c.value;
        p.opacity = c.opacity;
        p.maximumMode = c.maximum;
        p.unionMode = c.unionMode;
        p.subSamples = 4;
        ASSERT_TRUE(drawRoundDab(image, nullptr, 0, 0, 20.0, 20.0, 10.0, p));
        EXPECT_EQ(dabPixel(image, 20, 20), c.expected) << int(c.old) << " " << int(c.value);
    }
}

// A dab takes each tile under its rows for writing once and keeps it for the rows after: over
// tiles the image shares with another (a copy of the layer, say), the rows on both sides of a
// corner of four tiles land in the image's own copies, as on an image that shares nothing, and the
// other image keeps its pixels.
TEST(DabRow8, RowsOverSharedTilesWriteTheImagesOwnCopies)
{
    SharedCornerTiles tiles;
    const CImageTile<CImage8>& other = tiles.other;
    CImageTile<CImage8>& shared = tiles.shared;
    CImageTile<CImage8> own;
    ASSERT_TRUE(own.copyFrom(other));
    TDabParam8 p = maximumCoverage8(200, false);
    ASSERT_TRUE(drawRoundDab(shared, nullptr, 0, 0, 128.3, 127.6, 40.0, p));
    ASSERT_TRUE(drawRoundDab(own, nullptr, 0, 0, 128.3, 127.6, 40.0, p));
    EXPECT_EQ(tiles.sharedWrong(own), 0);
    EXPECT_EQ(tiles.otherMoved(), 0);
    EXPECT_EQ(dabPixel(shared, 128, 128), 200);
}

// A context set up for another dab forgets the tiles the rows of its last dab kept: with the
// image's tile freed in between, the second dab's rows take the tile anew and draw into it.
TEST(DabRow8, AContextSetUpAgainTakesItsTilesAnew)
{
    CImageTile<CImage8> image;
    ASSERT_TRUE(image.resize(256, 256));
    TDabParam8 p = maximumCoverage8(255, false);
    TDabContext context;
    const auto drawRows = [&](double cx, double cy, double r) {
        TRect square;
        ASSERT_TRUE(dabRect(cx, cy, r, image, square));
        ASSERT_TRUE(context.setup(cx, cy, r, p, square.x, square.y, square.w, square.h));
        for (int32_t y = square.y; y < square.y + square.h; ++y) {
            context.setRow(y, 0, 0);
            drawDabRow(image, nullptr, context, y);
        }
    };
    drawRows(60.5, 60.5, 20.0);
    ASSERT_EQ(dabPixel(image, 60, 60), 255);
    image.freeTile(0, 0);
    ASSERT_EQ(dabPixel(image, 60, 60), 0);
    drawRows(62.5, 60.5, 20.0);
    CImageTile<CImage8> expected;
    ASSERT_TRUE(expected.resize(256, 256));
    ASSERT_TRUE(drawRoundDab(expected, nullptr, 0, 0, 62.5, 60.5, 20.0, p));
    int32_t wrong = 0;
    for (int32_t y = 0; y < 128; ++y)
        for (int32_t x = 0; x < 128; ++x)
            wrong += dabPixel(image, x, y) != dabPixel(expected, x, y) ? 1 : 0;
    EXPECT_EQ(wrong, 0);
}

TEST(DabRow8, TinyDabsPassAt96WithoutAntialias)
{
    // S 5, steps 2: 9 samples, 4 inside (subRadius2 9 for r 0.7 and 0.75): f = 1020 / 9 = 113.
    // Below r 0.75 (falloffScale 2) the pass level is 96, from 0.75 on it is 128.
    for (const double r : {0.7, 0.75}) {
        CImageTile<CImage8> image;
        ASSERT_TRUE(image.resize(8, 8));
        TDabParam8 p;
        p.antialias = 0;
        p.subSamples = 5;
        p.subStepX = 2;
        p.subStepY = 2;
        ASSERT_TRUE(drawRoundDab(image, nullptr, 0, 0, 1.0, 1.0, r, p));
        EXPECT_EQ(dabPixel(image, 1, 1), r < 0.75 ? 255 : 0) << r;
        EXPECT_EQ(dabPixel(image, 0, 1), 0) << r;
    }
}

TEST(DabRow1, SetClearMaskAndDither)
{
    CImageTile<CImage1> image;
    ASSERT_TRUE(image.resize(64, 64));
    TDabParam1 p;
    p.subSamples = 4;
    ASSERT_TRUE(drawRoundDab(image, nullptr, 0, 0, 20.0, 20.0, 10.0, p));
    EXPECT_EQ(image.getPixel1(20, 20), 1);
    EXPECT_EQ(image.getPixel1(29, 24), 0); // 2 of 16 samples: below half
    EXPECT_EQ(image.getPixel1(29, 20), 1);
    EXPECT_EQ(image.getPixel1(19, 20) + image.getPixel1(21, 20), 2);

    p.value = 0;
    ASSERT_TRUE(drawRoundDab(image, nullptr, 0, 0, 20.0, 20.0, 3.5, p));
    EXPECT_EQ(image.getPixel1(20, 20), 0);
    EXPECT_EQ(image.getPixel1(27, 20), 1);

    // The mask is a yes/no test at 128.
    for (const uint8_t m : {uint8_t(127), uint8_t(128)}) {
        CImageTile<CImage1> masked;
        CImageTile<CImage8> mask;
        ASSERT_TRUE(masked.resize(64, 64));
        ASSERT_TRUE(mask.resize(64, 64));
        mask.fillAllTiles(m);
        TDabParam1 q;
        q.subSamples = 4;
        ASSERT_TRUE(drawRoundDab(masked, &mask, 0, 0, 20.0, 20.0, 10.0, q));
        EXPECT_EQ(masked.getPixel1(20, 20), m >= 128 ? 1 : 0);
    }

    CImageTile<CImage1> dithered;
    ASSERT_TRUE(dithered.resize(64, 64));
    TDabParam1 d;
    d.opacity = 100;
    d.dither = 1;
    ASSERT_TRUE(drawRoundDab(dithered, nullptr, 0, 0, 20.0, 20.0, 10.0, d));
    for (int32_t y = 14; y < 27; ++y)
        for (int32_t x = 14; x < 27; ++x)
            EXPECT_EQ(dithered.getPixel1(x, y), 100 >= ditherThreshold(x, y) ? 1 : 0) << x << "," << y;
}

namespace {

// The strength the rules give pixel (x, y) of a dab drawn over nothing at full value and opacity,
// each sub-sample tested on its own: corners in 1/8 pixel against the radius (full within the
// inner radius, skipped with no corner inside), sampled pixels by the share of samples
// strictly inside the radius in 1/S pixel, and every pixel of a dab of radius 3 or less sampled.
uint32_t referenceDabStrength(double cx, double cy, double r, int32_t samples, int32_t stepX, int32_t stepY, int32_t x,
                              int32_t y)
{
    const int64_t ox = 8 * int64_t(x) - int64_t(8.0 * cx);
    const int64_t oy = 8 * int64_t(y) - int64_t(8.0 * cy);
    const int64_t r8 = int64_t(8.0 * r);
    const int64_t inner8 = r > 2.0 ? int64_t(8.0 * (r - 2.0)) : 0;
    if (r > 3.0) {
        if (ox * ox + oy * oy < inner8 * inner8)
            return 255;
        int32_t corners = 0;
        for (int64_t dy : {0, 8})
            for (int64_t dx : {0, 8})
                corners += (ox + dx) * (ox + dx) + (oy + dy) * (oy + dy) < r8 * r8 ? 1 : 0;
        if (corners == 0)
            return 0;
        if (corners == 4)
            return 255;
    }
    const int64_t rS = int64_t(double(samples) * r);
    int64_t inside = 0;
    int64_t count = 0;
    for (int64_t b = 0; b < samples; b += stepY) {
        for (int64_t a = 0; a < samples; a += stepX) {
            const int64_t sx = samples * int64_t(x) - int64_t(double(samples) * cx) + a;
            const int64_t sy = samples * int64_t(y) - int64_t(double(samples) * cy) + b;
            inside += sx * sx + sy * sy < rS * rS ? 1 : 0;
            ++count;
        }
    }
    return uint32_t(inside * 255 / count);
}

} // namespace

// Every pixel of dabs of several sizes and sub-sample grids (the stroke's 25 with a stride of 5
// either way, 16 with a stride of 4, 11 and 5 without) against the rule applied sample by sample:
// inner spans, ring pixels and column counts must all agree with it to the last value.
TEST(DabRow8, EveryPixelMatchesTheSampleRule)
{
    struct Grid {
        int32_t samples;
        int32_t stepX;
        int32_t stepY;
    };
    const Grid grids[] = {{25, 5, 1}, {25, 1, 5}, {16, 4, 1}, {16, 1, 4}, {11, 1, 1}, {5, 1, 1}};
    const double radii[] = {0.3, 2.6, 3.05, 7.3, 40.45, 130.2};
    for (const Grid& g : grids) {
        for (const double r : radii) {
            const double cx = 150.37;
            const double cy = 149.81;
            CImageTile<CImage8> image;
            ASSERT_TRUE(image.resize(300, 300));
            TDabParam8 p;
            p.subSamples = g.samples;
            p.subStepX = g.stepX;
            p.subStepY = g.stepY;
            ASSERT_TRUE(drawRoundDab(image, nullptr, 0, 0, cx, cy, r, p));
            int32_t wrong = 0;
            for (int32_t y = 0; y < 300; ++y)
                for (int32_t x = 0; x < 300; ++x)
                    wrong += dabPixel(image, x, y) != referenceDabStrength(cx, cy, r, g.samples, g.stepX, g.stepY, x, y)
                        ? 1
                        : 0;
            EXPECT_EQ(wrong, 0) << "r " << r << " grid " << g.samples << "/" << g.stepX << "/" << g.stepY;
        }
    }
}

// The top and side rims of dabs far larger than the view, where one pixel row's sub-sample rows
// differ in width by hundreds of samples (near the top) or hardly at all (at the side), with rows
// and columns of the grid either way, against the same rule.
TEST(DabRow8, RimsOfVeryLargeDabsMatchTheSampleRule)
{
    struct Case {
        double cx;
        double cy;
        double r;
        int32_t stepX;
        int32_t stepY;
    };
    const Case cases[] = {{100.3, 1019.6, 999.45, 5, 1},
                          {100.3, 1019.6, 999.45, 1, 5},
                          {-925.2, 60.45, 995.3, 5, 1},
                          {60.7, 470.2, 420.15, 5, 1}};
    for (const Case& k : cases) {
        CImageTile<CImage8> image;
        ASSERT_TRUE(image.resize(200, 120));
        TDabParam8 p;
        p.subSamples = 25;
        p.subStepX = k.stepX;
        p.subStepY = k.stepY;
        ASSERT_TRUE(drawRoundDab(image, nullptr, 0, 0, k.cx, k.cy, k.r, p));
        int32_t wrong = 0;
        int32_t covered = 0;
        for (int32_t y = 0; y < 120; ++y)
            for (int32_t x = 0; x < 200; ++x) {
                const uint32_t want = referenceDabStrength(k.cx, k.cy, k.r, 25, k.stepX, k.stepY, x, y);
                wrong += dabPixel(image, x, y) != want ? 1 : 0;
                covered += want != 0 ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0) << "r " << k.r << " step " << k.stepX << "/" << k.stepY;
        EXPECT_GT(covered, 0);
        EXPECT_LT(covered, 200 * 120);
    }
}

// Strokes of dabs by maximum, as the pen lays its coverage, over every grid the stroke uses and
// radii from the small sampled dabs to large ones, with the disc widths kept from dab to dab and
// without, antialiased and not: each pixel ends at the largest strength any of the dabs gives it
// by the sample rule, whether a dab reached it through its inner span, its rims or not at all.
TEST(DabRow8, MaximumStrokeMatchesTheSampleRule)
{
    struct Grid {
        int32_t samples;
        int32_t stepX;
        int32_t stepY;
    };
    const Grid grids[] = {{25, 5, 1}, {25, 1, 5}, {16, 4, 1}, {16, 1, 4}, {11, 1, 1}, {25, 5, 3}};
    const double radii[] = {0.45, 2.6, 3.05, 7.3, 25.0, 61.35};
    const double centres[][2] = {{100.37, 99.81}, {100.87, 100.12}, {101.2, 100.9}, {100.5, 101.6}};
    constexpr uint32_t opacity = 200;
    for (const Grid& g : grids) {
        for (const double r : radii) {
            for (const bool antialias : {true, false}) {
                for (const bool keep : {true, false}) {
                    SCOPED_TRACE(testing::Message() << "r " << r << " grid " << g.samples << "/" << g.stepX << "/"
                                                    << g.stepY << " antialias " << antialias << " kept " << keep);
                    CImageTile<CImage8> image;
                    ASSERT_TRUE(image.resize(200, 200));
                    TDabWidths widths;
                    TDabParam8 p;
                    p.maximumMode = 1;
                    p.opacity = uint8_t(opacity);
                    p.antialias = antialias ? 1 : 0;
                    p.subSamples = g.samples;
                    p.subStepX = g.stepX;
                    p.subStepY = g.stepY;
                    p.widths = keep ? &widths : nullptr;
                    for (const auto& c : centres)
                        ASSERT_TRUE(drawRoundDab(image, nullptr, 0, 0, c[0], c[1], r, p));
                    const uint32_t threshold = 4.0 * r <= 2.0 ? 96 : 128;
                    int32_t wrong = 0;
                    for (int32_t y = 0; y < 200; ++y) {
                        for (int32_t x = 0; x < 200; ++x) {
                            uint32_t want = 0;
                            for (const auto& c : centres) {
                                uint32_t share = referenceDabStrength(c[0], c[1], r, g.samples, g.stepX, g.stepY, x, y);
                                if (!antialias)
                                    share = share < threshold ? 0 : 255;
                                want = std::max(want, opacity * share / 255);
                            }
                            wrong += dabPixel(image, x, y) != want ? 1 : 0;
                        }
                    }
                    EXPECT_EQ(wrong, 0);
                }
            }
        }
    }
}

// Coverage by maximum, as the pen draws it, raised by a second dab only where that one is
// stronger, whether its inner span or its ring covers a pixel; the same with 1, 2 and 8 bands.
TEST(DabRow8, MaximumCoverageOfOverlappingDabsAnyBandCount)
{
    TDabParam8 p = maximumCoverage8(200, true);
    CImageTile<CImage8> serial;
    ASSERT_TRUE(serial.resize(400, 400));
    ASSERT_TRUE(drawRoundDab(serial, nullptr, 0, 0, 180.5, 200.25, 120.0, p));
    ASSERT_TRUE(drawRoundDab(serial, nullptr, 0, 0, 215.75, 199.5, 120.0, p));
    // maximumValue 255 x 200 / 255 = 200 at the centres; a ring pixel of each dab keeps the
    // larger of the two shares.
    EXPECT_EQ(dabPixel(serial, 200, 200), 200);
    for (int32_t x = 0; x < 400; ++x) {
        const uint32_t a = referenceDabStrength(180.5, 200.25, 120.0, 25, 5, 1, x, 200) * 200 / 255;
        const uint32_t b = referenceDabStrength(215.75, 199.5, 120.0, 25, 5, 1, x, 200) * 200 / 255;
        EXPECT_EQ(dabPixel(serial, x, 200), std::max(a, b)) << x;
    }
    for (const int32_t bands : {1, 2, 8}) {
        CImageTile<CImage8> banded;
        ASSERT_TRUE(banded.resize(400, 400));
        ASSERT_TRUE(drawRoundDabBanded(banded, nullptr, 0, 0, 180.5, 200.25, 120.0, p, bands));
        ASSERT_TRUE(drawRoundDabBanded(banded, nullptr, 0, 0, 215.75, 199.5, 120.0, p, bands));
        int32_t wrong = 0;
        for (int32_t y = 0; y < 400; ++y)
            for (int32_t x = 0; x < 400; ++x)
                wrong += dabPixel(banded, x, y) != dabPixel(serial, x, y) ? 1 : 0;
        EXPECT_EQ(wrong, 0) << bands << " bands";
    }
}

// A large dab drawn by maximum 6 pixels above an equal one changes each row of its upper part at
// both rims, far apart: the row is marked as two spans around its rims, not as one over the
// unchanged middle.
TEST(DabRow8, ADabMovedUpMarksBothRimsApart)
{
    CImageTile<CImage8> image;
    ASSERT_TRUE(image.resize(400, 400));
    TDabParam8 p = maximumCoverage8(200, false);
    ASSERT_TRUE(drawDab(image, nullptr, 0, 0, 200.5, 206.5, 130.2, p));
    TRowSpans spans;
    spans.reserve(0, 400);
    p.changedRows = &spans;
    ASSERT_TRUE(drawDab(image, nullptr, 0, 0, 200.5, 200.5, 130.2, p));
    std::vector<std::vector<std::pair<int32_t, int32_t>>> rows(400);
    spans.forEach([&](int32_t y, int32_t x0, int32_t x1) { rows[size_t(y)].push_back({x0, x1}); });
    // Rows 100 .. 180 lie above the centre and below the top, where the rims are over 100 apart.
    for (int32_t y = 100; y <= 180; ++y) {
        ASSERT_EQ(rows[size_t(y)].size(), 2u) << y;
        EXPECT_LT(rows[size_t(y)][0].second, 150) << y;
        EXPECT_GT(rows[size_t(y)][1].first, 250) << y;
    }
}

// Banded dabs share the kept disc widths of their record: a stroke of dabs in bands on the pool,
// with runs of one radius (kept from the second dab on), a change of radius and back, and a radius
// whose widths are not kept, gives the pixels of the same dabs drawn one row after another
// without any kept widths.
TEST(DabRow8, BandedDabsReadTheKeptWidthsOfTheirRadius)
{
    GlobalPoolGuard poolGuard;
    poolGuard.pool()->setMaxThreadCount(8);
    const bool savedSwitch = isMultiThreadEnabled();
    setMultiThreadEnabled(true);
    struct TDab {
        double x;
        double y;
        double r;
        int32_t stepX;
        int32_t stepY;
    };
    const TDab dabs[] = {{300.3, 310.6, 150.0, 4, 1}, {303.1, 311.9, 150.0, 4, 1}, {306.4, 314.2, 150.0, 1, 4},
                         {309.8, 316.5, 150.0, 1, 4}, {312.2, 319.0, 131.7, 1, 4}, {315.6, 321.3, 150.0, 4, 1},
                         {318.9, 323.7, 150.0, 4, 1}, {330.5, 330.5, 290.0, 1, 4}, {331.5, 331.0, 290.0, 1, 4}};
    TDabWidths widths;
    CImageTile<CImage8> banded;
    CImageTile<CImage8> serial;
    ASSERT_TRUE(banded.resize(700, 700));
    ASSERT_TRUE(serial.resize(700, 700));
    for (const TDab& d : dabs) {
        TDabParam8 p;
        p.maximumMode = 1;
        p.opacity = 230;
        p.subSamples = 16;
        p.subStepX = d.stepX;
        p.subStepY = d.stepY;
        ASSERT_TRUE(drawRoundDab(serial, nullptr, 0, 0, d.x, d.y, d.r, p));
        p.widths = &widths;
        ASSERT_TRUE(drawRoundDabBanded(banded, nullptr, 0, 0, d.x, d.y, d.r, p, 8));
    }
    int32_t wrong = 0;
    for (int32_t y = 0; y < 700; ++y)
        for (int32_t x = 0; x < 700; ++x)
            wrong += dabPixel(banded, x, y) != dabPixel(serial, x, y) ? 1 : 0;
    EXPECT_EQ(wrong, 0);
    setMultiThreadEnabled(savedSwitch);
}

// The columns an 8-bit dab changes are marked row by row in the record's spans: every changed
// pixel lies in one of its row's spans, and each span starts and ends on a changed pixel (the stroke's
// commit rebuilds the span, so a span wider than the change only costs), for small sampled
// dabs, ring and inner span, dabs drawn in bands, by maximum and by union with falloff. A dab by
// maximum over coverage already at its level changes nothing and marks nothing.
TEST(DabRow8, ChangedColumnsAreMarkedRowByRow)
{
    const double radii[] = {0.4, 2.6, 40.45, 130.2};
    for (const bool maximum : {true, false}) {
        for (const double r : radii) {
            SCOPED_TRACE(testing::Message() << "r " << r << " maximum " << maximum);
            CImageTile<CImage8> image;
            ASSERT_TRUE(image.resize(400, 400));
            TDabParam8 p;
            p.maximumMode = maximum ? 1 : 0;
            p.unionMode = 1;
            p.falloff = maximum ? 0 : 1;
            p.opacity = 200;
            p.subSamples = 25;
            p.subStepX = 5;
            TRowSpans spans;
            p.changedRows = &spans;
            const double centres[][2] = {{180.5, 200.25}, {190.75, 199.5}, {180.5, 200.25}};
            for (int32_t d = 0; d < 3; ++d) {
                CImageTile<CImage8> before;
                ASSERT_TRUE(before.copyFrom(image));
                spans.clear();
                spans.reserve(0, 400);
                ASSERT_TRUE(drawDab(image, nullptr, 0, 0, centres[d][0], centres[d][1], r, p));
                std::vector<std::vector<std::pair<int32_t, int32_t>>> rows(400);
                spans.forEach([&](int32_t y, int32_t x0, int32_t x1) { rows[size_t(y)].push_back({x0, x1}); });
                int32_t changed = 0;
                int32_t outside = 0;
                for (int32_t y = 0; y < 400; ++y) {
                    for (int32_t x = 0; x < 400; ++x) {
                        if (dabPixel(image, x, y) == dabPixel(before, x, y))
                            continue;
                        ++changed;
                        outside += std::none_of(rows[size_t(y)].begin(), rows[size_t(y)].end(),
                                                [x](const auto& span) { return x >= span.first && x < span.second; })
                            ? 1
                            : 0;
                    }
                }
                EXPECT_EQ(outside, 0) << "dab " << d;
                int32_t looseEnds = 0;
                for (int32_t y = 0; y < 400; ++y) {
                    for (const auto& [x0, x1] : rows[size_t(y)]) {
                        looseEnds += dabPixel(image, x0, y) == dabPixel(before, x0, y) ? 1 : 0;
                        looseEnds += dabPixel(image, x1 - 1, y) == dabPixel(before, x1 - 1, y) ? 1 : 0;
                    }
                }
                EXPECT_EQ(looseEnds, 0) << "dab " << d;

                if (d < 2 && r > 1.0) {
                    EXPECT_GT(changed, 0) << "dab " << d;
                }
                if (d == 2 && maximum) {
                    EXPECT_EQ(changed, 0);
                    int32_t marked = 0;
                    spans.forEach([&](int32_t, int32_t, int32_t) { ++marked; });
                    EXPECT_EQ(marked, 0);
                }
            }
        }
    }
}

// A segment's dabs drawn together on the pool, each band drawing its rows of every dab in order and
// committing them, leave the coverage, the marks left over and the layer as the same dabs drawn one
// after another with the whole commit after them: a dab whose disc's widths the next batch keeps,
// a batch of that disc whose sub-sample grid changes on one dab (the kept widths are then not
// shared), one of one disc throughout, and one of
// small dabs of changing radius whose falloff and plain blending make their order show.
TEST(DabRow8, DabsDrawnTogetherCommitAsDrawnOneByOne)
{
    GlobalPoolGuard poolGuard;
    poolGuard.pool()->setMaxThreadCount(8);
    const bool savedSwitch = isMultiThreadEnabled();
    struct TDab {
        double x;
        double y;
        double r;
        int32_t samples;
    };
    const std::vector<std::vector<TDab>> batches = {
        {{295.0, 305.0, 150.0, 11}},
        {{300.3, 310.6, 150.0, 11}, {350.2, 270.9, 150.0, 16}, {306.4, 314.2, 150.0, 11}},
        {{200.5, 380.2, 120.0, 25}, {212.5, 384.7, 120.0, 25}},
        {{90.2, 95.6, 20.5, 25},
         {93.7, 97.1, 23.9, 25},
         {97.4, 99.0, 27.2, 25},
         {101.5, 101.3, 31.8, 25},
         {106.2, 103.9, 36.1, 25},
         {111.1, 106.8, 41.0, 25},
         {116.9, 109.5, 47.3, 25},
         {123.2, 112.6, 52.9, 25}},
    };
    for (bool falloff : {false, true}) {
        SCOPED_TRACE(falloff ? "falloff" : "maximum");
        CImageTile<CImage32> before;
        ASSERT_TRUE(before.resize(640, 640));
        for (int32_t y = 0; y < 320; ++y)
            for (int32_t x = 0; x < 640; ++x)
                before.setPixel(x, y, 0x80000000u | uint32_t(x * 3 % 256) << 8 | uint32_t(y % 256));
        TLayerBlend blend;
        blend.op = PASTE_NORMAL_ALPHA;
        blend.opacity = 255;
        blend.color = 0xff2050c0u;
        CImageTile<CImage32> layers[2];
        CImageTile<CImage8> coverages[2];
        TRowSpans spans[2];
        TDabWidths widths;
        for (int32_t side = 0; side < 2; ++side) {
            ASSERT_TRUE(layers[side].copyFrom(before));
            ASSERT_TRUE(coverages[side].resize(640, 640));
            setMultiThreadEnabled(side == 1);
            const TDabCommitTarget commit{&blend, &layers[side], &before, 0, 0};
            for (const std::vector<TDab>& batch : batches) {
                std::vector<TQueuedDab> queued;
                for (const TDab& d : batch) {
                    TQueuedDab q{d.x, d.y, d.r, {}};
                    q.param.maximumMode = falloff ? 0 : 1;
                    q.param.falloff = falloff ? 1 : 0;
                    q.param.opacity = 200;
                    q.param.subSamples = d.samples;
                    q.param.subStepX = 4;
                    q.param.changedRows = &spans[side];
                    q.param.widths = side == 1 ? &widths : nullptr;
                    spans[side].reserve(int32_t(d.y - d.r) - 1, int32_t(d.y + d.r) + 3);
                    queued.push_back(q);
                }
                drawDabsCommitted(coverages[side], nullptr, 0, 0, queued, commit);
                ASSERT_TRUE(restoreBlendSpans8To32(blend, layers[side], before, coverages[side], 0, 0, spans[side]));
                spans[side].clear();
            }
        }
        int32_t wrong = 0;
        for (int32_t y = 0; y < 640; ++y)
            for (int32_t x = 0; x < 640; ++x) {
                wrong += coverages[0].getPixel8(x, y) != coverages[1].getPixel8(x, y) ? 1 : 0;
                wrong += layers[0].getPixel32(x, y) != layers[1].getPixel32(x, y) ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_NE(coverages[0].getPixel8(300, 310), 0);
    }
    setMultiThreadEnabled(savedSwitch);
}

// The small dabs of a pressure stroke drawn one after another on one thread keep the tiles their
// rows took from one dab to the next: over coverage whose four tiles about a corner are shared
// with another image, a run of dabs of changing radius and grid back and forth across the corner
// (and one past the banding radius among them) leaves the coverage and the marked columns of the
// same dabs drawn each on its own into an image that shares nothing, and the other image as it was.
TEST(DabRow8, SmallDabsInTurnKeepTheirTilesAcrossDabs)
{
    const bool savedSwitch = isMultiThreadEnabled();
    setMultiThreadEnabled(false);
    SharedCornerTiles tiles;
    const CImageTile<CImage8>& other = tiles.other;
    CImageTile<CImage8>& shared = tiles.shared;
    CImageTile<CImage8> alone;
    ASSERT_TRUE(alone.copyFrom(other));
    TRowSpans spans[2];
    spans[0].reserve(0, 256);
    spans[1].reserve(0, 256);
    std::vector<TQueuedDab> queued;
    for (int32_t k = 0; k < 120; ++k) {
        const double t = k / 119.0;
        TQueuedDab q{120.0 + 16.0 * std::sin(t * 9.0), 121.5 + 14.0 * std::cos(t * 7.0),
                     k == 60 ? 104.0 : 0.1 + 3.2 * std::fabs(std::sin(t * 11.0)), maximumCoverage8(230, k % 3 != 0)};
        q.param.antialias = k % 7 != 0;
        q.param.changedRows = &spans[0];
        queued.push_back(q);
        TDabParam8 own = q.param;
        own.changedRows = &spans[1];
        drawDab(alone, nullptr, 0, 0, q.cx, q.cy, q.r, own);
    }
    TLayerBlend blend;
    CImageTile<CImage32> layer;
    ASSERT_TRUE(layer.resize(256, 256));
    const TDabCommitTarget commit{&blend, &layer, &layer, 0, 0};
    drawDabsCommitted(shared, nullptr, 0, 0, queued, commit);
    EXPECT_EQ(tiles.sharedWrong(alone), 0);
    EXPECT_EQ(tiles.otherMoved(), 0);
    std::vector<std::array<int32_t, 3>> marks[2];
    for (int32_t side = 0; side < 2; ++side)
        spans[side].forEach([&](int32_t y, int32_t x0, int32_t x1) { marks[side].push_back({y, x0, x1}); });
    EXPECT_EQ(marks[0], marks[1]);
    EXPECT_FALSE(marks[0].empty());
    setMultiThreadEnabled(savedSwitch);
}

namespace {

// The dab drawn the way every dab was before its rows were drawn together: its context set up,
// then drawDabRow of each row, which counts each rim pixel on its own.
bool drawDabRowByRow(CImageTile<CImage8>& image, double cx, double cy, double r, const TDabParam8& p)
{
    TRect square;
    if (!dabRect(cx, cy, r, image, square))
        return false;
    TDabContext context;
    if (!context.setup(cx, cy, r, p, square.x, square.y, square.w, square.h))
        return false;
    for (int32_t y = square.y; y < square.y + square.h; ++y) {
        context.setRow(y, 0, 0);
        drawDabRow(image, nullptr, context, y);
    }
    return true;
}

std::vector<std::array<int32_t, 3>> markedSpans(const TRowSpans& spans)
{
    std::vector<std::array<int32_t, 3>> out;
    spans.forEach([&](int32_t y, int32_t x0, int32_t x1) { out.push_back({y, x0, x1}); });
    return out;
}

} // namespace

// The pen's coverage drawn whole, its rims worked out in lanes under each instruction set, against
// the same dabs drawn row by row: radii from the smallest sampled dabs to large ones, centres at
// several fractions of a pixel astride a tile's edge, every grid the stroke uses (and one with steps
// both ways, which the lanes leave to the rows), antialiased and not, at two opacities, a second
// dab raising the first by maximum. The same coverage and the same marked columns on every row.
TEST(DabRow8, CoverageInLanesMatchesTheRowByRowDabs)
{
    struct Grid {
        int32_t samples;
        int32_t stepX;
        int32_t stepY;
    };
    const Grid grids[] = {{25, 5, 1}, {25, 1, 5}, {16, 4, 1}, {16, 1, 4}, {11, 1, 1}, {25, 5, 3}};
    const double radii[] = {0.1, 0.35, 0.8, 1.5, 2.5, 3.0, 3.05, 4.7, 9.3, 25.0, 49.6, 131.4};
    const double fractions[][2] = {{0.0, 0.0}, {0.125, 0.875}, {0.37, 0.5}, {0.81, 0.19}};
    constexpr int32_t height = 300;
    const TKernelIsa active = kernelIsa();
    for (const TKernelIsa isa : {TKernelIsa::baseline, TKernelIsa::avx2}) {
        if (!testisa::useKernelIsa(isa))
            continue;
        for (const Grid& g : grids) {
            for (const double r : radii) {
                for (const auto& f : fractions) {
                    for (const bool antialias : {true, false}) {
                        SCOPED_TRACE(testing::Message() << testisa::kernelIsaLabel(isa) << " r " << r << " grid "
                                                        << g.samples << "/" << g.stepX << "/" << g.stepY << " at +"
                                                        << f[0] << ",+" << f[1] << " antialias " << antialias);
                        CImageTile<CImage8> whole;
                        CImageTile<CImage8> rows;
                        ASSERT_TRUE(whole.resize(2 * tileSide, height));
                        ASSERT_TRUE(rows.resize(2 * tileSide, height));
                        TRowSpans wholeSpans;
                        TRowSpans rowSpans;
                        wholeSpans.reserve(0, height);
                        rowSpans.reserve(0, height);
                        TDabParam8 p;
                        p.maximumMode = 1;
                        p.antialias = antialias ? 1 : 0;
                        p.subSamples = g.samples;
                        p.subStepX = g.stepX;
                        p.subStepY = g.stepY;
                        const double cx = tileSide - 1 + f[0];
                        const double cy = height / 2 + f[1];
                        // The second dab, fainter, a little to the right and above.
                        const double dabs[][3] = {{cx, cy, 200}, {cx + 1.3 + r / 4, cy - 0.6, 230}};
                        for (const auto& d : dabs) {
                            p.opacity = uint8_t(d[2]);
                            p.changedRows = &wholeSpans;
                            ASSERT_TRUE(drawRoundDab(whole, nullptr, 0, 0, d[0], d[1], r, p));
                            p.changedRows = &rowSpans;
                            ASSERT_TRUE(drawDabRowByRow(rows, d[0], d[1], r, p));
                        }
                        const int32_t reach = int32_t(1.5 * r) + 4;
                        int32_t wrong = 0;
                        for (int32_t y = std::max(0, int32_t(cy) - reach); y < std::min(height, int32_t(cy) + reach);
                             ++y)
                            for (int32_t x = int32_t(cx) - reach; x < int32_t(cx) + reach; ++x)
                                wrong += dabPixel(whole, x, y) != dabPixel(rows, x, y) ? 1 : 0;
                        EXPECT_EQ(wrong, 0);
                        EXPECT_EQ(markedSpans(wholeSpans), markedSpans(rowSpans));
                    }
                }
            }
        }
    }
    setKernelIsa(active);
}
