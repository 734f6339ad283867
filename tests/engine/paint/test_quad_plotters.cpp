/*
 * Checks the functions that write one pixel of a resampled source into 1-bit, 8-bit and 32-bit
 * targets, and the limits on the quality of TFillParam. A plotter takes a source value, a coverage
 * unless it is a plain form, and a TResampleParam with colour and opacity. The 8-bit and 32-bit
 * tests blend the expected colour and opacity into a second image with blendPixel and compare the
 * two. One test lets scanQuad call a plotter for the pixels it visits.
 */
#include "engine/paint/quad_plotters.h"

#include <gtest/gtest.h>

#include "engine/geometry/quad_scan.h"
#include "engine/pixel/fill_param.h"

namespace {

tolv::TResampleParam plotterParam(uint32_t colour, uint8_t opacity)
{
    tolv::TResampleParam p;
    p.colour = colour;
    p.opacity = opacity;
    return p;
}

// Coverage is a threshold here and not a weight: 128 sets the bit and 127 does not. A source bit
// of 0 leaves the target as it is, even at coverage 255.
TEST(QuadPlotters, OneBitTargetsOnlyGainBits)
{
    tolv::CImageTile<tolv::CImage1> target;
    target.resize(16, 16);
    const tolv::TResampleParam param = plotterParam(0xff000000, 255);
    const struct {
        uint8_t bit, coverage, before, after;
    } cases[] = {{1, 128, 0, 1}, {1, 127, 0, 0}, {0, 255, 0, 0}, {0, 255, 1, 1}, {1, 255, 1, 1}};
    // Each case gets its own column, 0 to 4, so no result builds on an earlier one.
    int32_t x = 0;
    for (const auto& c : cases) {
        target.setPixel(x, 3, c.before);
        tolv::plotQuadBit(target, x, 3, c.bit, c.coverage, param);
        EXPECT_EQ(target.getPixel1(x, 3), c.after) << x;
        ++x;
    }
    tolv::plotQuadBitPlain(target, 9, 3, 1, param);
    EXPECT_EQ(target.getPixel1(9, 3), 1);
}

TEST(QuadPlotters, EightBitInkThroughOpacityAndCoverage)
{
    // v' = v x opacity / 255 (v itself at opacity 255), then x coverage / 255 below full
    // coverage; x / 255 is ((x + 1) + ((x + 1) >> 8)) >> 8.
    const struct {
        uint8_t value, opacity, coverage, blended;
    } cases[] = {
        {200, 128, 255, 100},                       // 25600 -> (25601 + 100) >> 8
        {200, 128, 100, 39},                        // then 10000 -> (10001 + 39) >> 8
        {200, 255, 255, 200}, {200, 255, 128, 100}, // 25600 -> 100
        {0, 255, 255, 0},
    };
    for (const auto& c : cases) {
        tolv::CImageTile<tolv::CImage8> target;
        tolv::CImageTile<tolv::CImage8> reference;
        target.resize(8, 8);
        reference.resize(8, 8);
        // Both images start at 40 and not at 0, so that a blend can be told from a plain
        // overwrite.
        target.setPixel(2, 2, 40);
        reference.setPixel(2, 2, 40);
        tolv::plotQuadInk(target, 2, 2, c.value, c.coverage, plotterParam(0, c.opacity));
        // The ink value acts as a strength: ink 200 plotted at opacity 128 must equal full ink,
        // 255, blended at 100.
        reference.blendPixel(2, 2, 255, c.blended);
        EXPECT_EQ(target.getPixel8(2, 2), reference.getPixel8(2, 2)) << int(c.value) << " " << int(c.coverage);
    }
}

TEST(QuadPlotters, ColourTargetsBlendAtOpacityTimesCoverage)
{
    // Each row: what the plotter writes and the blend it must equal.
    const uint32_t colour = 0xff336699;
    // Opacity 200 with coverage 128 gives 25600 / 255, which is 100. The plain forms and full
    // coverage keep the 200.
    const tolv::TResampleParam param = plotterParam(colour, 200);
    const struct {
        const char* name;
        // This is a plain function pointer, so the lambdas may capture nothing and receive the
        // target and the parameters as arguments.
        void (*plot)(tolv::CImage32&, const tolv::TResampleParam&);
        // Ink and bits become the alpha of the parameter colour: ink 90 is 0x5a and gives
        // 0x5a336699. A clear bit gives alpha 0 and is still blended.
        uint32_t blendColour;
        int opacity; // -1: the pixel stays
    } cases[] = {
        {"pixel", [](tolv::CImage32& t, const auto& p) { tolv::plotQuadPixel(t, 1, 1, 0x80ff0000u, 128, p); },
         0x80ff0000u, 100},
        {"pixel plain", [](tolv::CImage32& t, const auto& p) { tolv::plotQuadPixelPlain(t, 1, 1, 0x80ff0000u, p); },
         0x80ff0000u, 200},
        {"ink", [](tolv::CImage32& t, const auto& p) { tolv::plotQuadInk(t, 1, 1, 90, 128, p); }, 0x5a336699u, 100},
        {"set bit", [](tolv::CImage32& t, const auto& p) { tolv::plotQuadBit(t, 1, 1, 1, 128, p); }, colour, 100},
        {"clear bit", [](tolv::CImage32& t, const auto& p) { tolv::plotQuadBit(t, 1, 1, 0, 255, p); }, 0x00336699u,
         200},
        {"bit, low coverage", [](tolv::CImage32& t, const auto& p) { tolv::plotQuadBit(t, 1, 1, 1, 127, p); }, 0, -1},
        {"bit plain", [](tolv::CImage32& t, const auto& p) { tolv::plotQuadBitPlain(t, 1, 1, 1, p); }, colour, 200},
    };
    for (const auto& c : cases) {
        tolv::CImage32 target(4, 4);
        target.fill(0xff808080);
        tolv::CImage32 reference(4, 4);
        reference.fill(0xff808080);
        c.plot(target, param);
        // A row with -1 leaves the reference at its fill, so the plotted pixel must still be
        // 0xff808080.
        if (c.opacity >= 0)
            reference.blendPixel(1, 1, c.blendColour, uint8_t(c.opacity));
        EXPECT_EQ(target.getPixel(1, 1), reference.getPixel(1, 1)) << c.name;
        EXPECT_EQ(target.getPixel(0, 1), 0xff808080u) << c.name;
    }

    // The tiled 32-bit target likewise.
    tolv::CImageTile<tolv::CImage32> tiled;
    tolv::CImageTile<tolv::CImage32> reference;
    tiled.resize(8, 8);
    reference.resize(8, 8);
    tolv::plotQuadPixel(tiled, 3, 4, 0xff102030u, 128, plotterParam(0, 255));
    reference.blendPixel(3, 4, 0xff102030u, 128); // 255 x 128 -> 128
    EXPECT_EQ(tiled.getPixel32(3, 4), reference.getPixel32(3, 4));
}

TEST(QuadPlotters, DrivenByTheQuadWalker)
{
    // The walker visits the pixels whose centres lie inside the quad; the plain bit plotter sets
    // each of them: columns 2..5 of rows 1..3.
    tolv::TQuad quad;
    // The edges at 2 and 6 take in the centres 2.5 to 5.5, so column 6, centred on 6.5, stays out.
    quad.addVertex(2, 1, 0, 0);
    quad.addVertex(6, 1, 4, 0);
    quad.addVertex(6, 4, 4, 3);
    quad.addVertex(2, 4, 0, 3);
    tolv::CImageTile<tolv::CImage1> target;
    target.resize(10, 10);
    const tolv::TResampleParam param = plotterParam(0xff000000, 255);
    tolv::scanQuad(quad, 10, 10, 0,
                   [&](int32_t x, int32_t y, int64_t, int64_t) { tolv::plotQuadBitPlain(target, x, y, 1, param); });
    // The whole target is compared, so a bit set outside the quad fails as well as one missed
    // inside.
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x)
            EXPECT_EQ(target.getPixel1(x, y), x >= 2 && x < 6 && y >= 1 && y < 4) << x << ", " << y;
}

TEST(FillParam, QualityIsHeldToOneToFour)
{
    tolv::TFillParam p;
    EXPECT_EQ(p.getQuality(), 1);
    EXPECT_EQ(p.antialias, 0);
    EXPECT_TRUE(p.result.isNull());
    const struct {
        int32_t in, out;
    } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {2, 2}, {4, 4}, {5, 4}, {9, 4}};
    // Values out of range move to the nearer limit and are not refused: -3 becomes 1 and 9 becomes
    // 4.
    for (const auto& c : cases) {
        p.setQuality(c.in);
        EXPECT_EQ(p.getQuality(), c.out) << c.in;
    }
}

} // namespace
