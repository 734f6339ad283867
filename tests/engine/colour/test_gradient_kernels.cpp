/*
 * Draws gradients into tiled 32-bit, 8-bit and 1-bit images and checks single pixels against
 * values worked out by hand. A parameter block gives the two points, shape and edge mode; the draw
 * call turns each position into a level t from 0 to 255, and the kind decides whether t mixes two
 * colours or fades one. The last test takes the row-wise drawGradient as the reference for
 * drawGradientTiled, under several thread settings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/base/thread_count.h"
#include "engine/colour/gradient_kernels.h"
#include "engine/colour/gradient_param.h"
#include "engine/image/dither.h"
#include "engine/tile/image_tile.h"
#include "tests/engine/base/global_pool_guard.h"

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::TGradientParam;
using tolv::TRect;

namespace {

// Shape 0 is linear and 1 circular; edge 0 clamps, 1 repeats and 2 mirrors. Other fields, such as
// keepAlpha, stay as the parameter block sets them up.
TGradientParam gradientFrom(double x0, double y0, double x1, double y1, int32_t shape, int32_t edge)
{
    TGradientParam p;
    p.set(x0, y0, x1, y1, shape, edge);
    return p;
}

// Lists the pixels row by row, widened to 32 bits, so that two images compare by value whatever
// their tiles. The depth is chosen at compile time because each image type is read through its own
// getter.
template <class Image>
std::vector<uint32_t> gradientPixels(const Image& image)
{
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x) {
            if constexpr (Image::isDepth32)
                out.push_back(image.getPixel32(x, y));
            else
                out.push_back(image.getPixel8(x, y));
        }
    return out;
}

} // namespace

TEST(GradientKernels, LinearClampFadesTheColourOut)
{
    CImageTile<CImage32> image;
    image.resize(300, 4);
    const TGradientParam p = gradientFrom(0, 0, 256, 0, 0, 0);
    // Kind 1 fades the first colour out at opacity 255 - t, and the white second colour does not
    // show. Over 256 pixels t equals x, until x = 256 is clamped to 255 and leaves opacity 0.
    ASSERT_TRUE(drawGradient(image, nullptr, TRect(0, 0, 300, 4), 0, 0, p, 0xff0000ffu, 0xffffffffu, 1, nullptr));
    EXPECT_EQ(image.getPixel32(0, 2), 0xff0000ffu);
    EXPECT_EQ(image.getPixel32(128, 2), 0x7f0000ffu); // t 128, opacity 127
    EXPECT_EQ(image.getPixel32(256, 2), 0u);
    EXPECT_EQ(image.getPixel32(299, 2), 0u);
    tolv::TGradientSetup setup;
    ASSERT_TRUE(tolv::prepareGradient(p, setup));
    // 65536 / 256: the step per pixel in 16.16 fixed point.
    EXPECT_EQ(setup.c00, 256);
}

TEST(GradientKernels, EdgeModesAlongLinesAndCircles)
{
    struct Case {
        int32_t shape;
        int32_t edge;
        int32_t x;
        int32_t value;
    };
    // Linear from (0, 0) to (100, 0): c00 = 655, t = 655 x >> 8. Circular from (150, 0) with
    // radius 100, probed 50 pixels out.
    const Case cases[] = {
        {0, 1, 30, 76},   {0, 1, 130, 76},  {0, 1, 230, 76}, // repeat every 100 pixels
        {0, 2, 30, 76},   {0, 2, 170, 77},  {0, 2, 230, 76}, // mirror: forward, back (434: 255 - 178), forward
        {0, 0, 30, 76},   {0, 0, 130, 255}, {1, 0, 200, 63},
        {1, 1, 200, 127}, {1, 2, 200, 127}, // 255 x 2500 / 10000 = 63
    };
    for (const Case& c : cases) {
        CImageTile<CImage8> image;
        image.resize(260, 1);
        const TGradientParam p =
            c.shape ? gradientFrom(150, 0, 250, 0, 1, c.edge) : gradientFrom(0, 0, 100, 0, 0, c.edge);
        // Kind 0 from ink 0 to ink 255 makes the pixel equal to t. At x = 130, 655 x 130 >> 8 =
        // 332: clamping gives 255 and repeating 332 - 256 = 76. For circles, clamping follows the
        // squared distance (63), while repeat and mirror follow the distance itself, 255 x 50 /
        // 100 = 127.
        ASSERT_TRUE(drawGradient(image, nullptr, TRect(0, 0, 260, 1), 0, 0, p, 0, 255, 0, nullptr));
        EXPECT_EQ(image.getPixel8(c.x, 0), c.value) << c.shape << " " << c.edge << " " << c.x;
    }
}

TEST(GradientKernels, CoverageProtectAlphaAndZeroLength)
{
    CImageTile<CImage8> mask;
    mask.resize(64, 64);
    mask.setPixel(0, 5, 128);
    CImageTile<CImage8> ink;
    ink.resize(64, 64);
    // Over 1000 pixels t is still 0 at x = 1, so the 0 found there comes from the missing coverage
    // and not from the fade.
    const TGradientParam p = gradientFrom(0, 0, 1000, 0, 0, 0);
    ASSERT_TRUE(drawGradient(ink, &mask, TRect(0, 0, 64, 64), 0, 0, p, 255, 0, 1, nullptr));
    EXPECT_EQ(ink.getPixel8(0, 5), 128); // t 0 at coverage 128
    EXPECT_EQ(ink.getPixel8(1, 5), 0);

    CImageTile<CImage32> colour;
    colour.resize(300, 64);
    colour.setPixel(3, 3, 0x80102030u);
    TGradientParam keep = gradientFrom(0, 0, 100, 0, 0, 0);
    // Drawing may change the colour but not the alpha: 0x80 stays, and a transparent pixel stays
    // transparent.
    keep.keepAlpha = 1;
    ASSERT_TRUE(drawGradientTiled(colour, nullptr, TRect(0, 0, 300, 64), 0, 0, keep, 0xffff0000u, 0, 1, nullptr));
    EXPECT_EQ(colour.getPixel32(3, 3) >> 24, 0x80u);
    EXPECT_GE((colour.getPixel32(3, 3) >> 16) & 0xff, 0xf0u); // red at opacity 248 (t 7)
    EXPECT_EQ(colour.getPixel32(10, 10) >> 24, 0u);
    // No pixel was set in this tile, and the draw must not create it.
    EXPECT_FALSE(colour.hasTileAt(1, 0));

    CImageTile<CImage8> none;
    none.resize(64, 64);
    // The points are 0.5 apart on both axes, so the squared length 0.5 truncates to 0. Both entry
    // points refuse such a gradient before touching a tile.
    EXPECT_FALSE(
        drawGradient(none, nullptr, TRect(0, 0, 64, 64), 0, 0, gradientFrom(5, 5, 5.5, 5.5, 0, 0), 255, 0, 0, nullptr));
    EXPECT_FALSE(drawGradientTiled(none, nullptr, TRect(0, 0, 64, 64), 0, 0, gradientFrom(5, 5, 5, 5, 1, 0), 255, 0, 0,
                                   nullptr));
    EXPECT_FALSE(none.hasTiles());
}

TEST(GradientKernels, ShortGradientFarOutOnAWideImage)
{
    // c02 = -100000 x 65536 leaves the 32-bit range; the values must still be those of the
    // positions: 0 up to the start, 255 from the end on.
    CImageTile<CImage8> image;
    image.resize(100010, 1);
    const TGradientParam p = gradientFrom(100000, 0, 100001, 0, 0, 0);
    // The rectangle spans x from 99990 to 100009, around a gradient one pixel long: t is 0 at
    // 100000 and already 256, clamped to 255, at 100001.
    ASSERT_TRUE(drawGradient(image, nullptr, TRect(99990, 0, 20, 1), 0, 0, p, 10, 250, 0, nullptr));
    EXPECT_EQ(image.getPixel8(99999, 0), 10);
    EXPECT_EQ(image.getPixel8(100000, 0), 10);
    EXPECT_EQ(image.getPixel8(100001, 0), 250);
    EXPECT_EQ(image.getPixel8(100009, 0), 250);
}

TEST(GradientKernels, OneBitAddsInkOrReplacesIt)
{
    tolv::TDither dither;
    CImageTile<CImage8> mask;
    mask.resize(64, 8);
    mask.fillRect(0, 0, 64, 8, 255);
    // Row 7 gets coverage 127, just under half, which leaves its bits as they are in both draws.
    mask.fillRect(0, 7, 64, 1, 127);
    CImageTile<CImage1> bits;
    bits.resize(64, 8);
    bits.fillRect(60, 0, 1, 8, 1);
    const TGradientParam p = gradientFrom(0, 0, 50, 0, 0, 0);
    // Kind 1 can only add ink: x = 0 has level 255 and is set, while x = 60 lies past the end at
    // level 0.
    ASSERT_TRUE(drawGradient(bits, &mask, TRect(0, 0, 64, 8), 0, 0, p, 255, 0, 1, dither, nullptr));
    EXPECT_EQ(bits.getPixel1(0, 3), 1);  // level 255
    EXPECT_EQ(bits.getPixel1(60, 3), 1); // level 0 adds nothing, the bit stays
    EXPECT_EQ(bits.getPixel1(0, 7), 0);  // coverage 127 is left alone
    // Kind 0 with ink 0 at both ends writes the level outright, so it clears bits that the first
    // draw kept.
    ASSERT_TRUE(drawGradient(bits, &mask, TRect(0, 0, 64, 8), 0, 0, p, 0, 0, 0, dither, nullptr));
    EXPECT_EQ(bits.getPixel1(0, 3), 0);
    EXPECT_EQ(bits.getPixel1(60, 3), 0);
    EXPECT_EQ(bits.getPixel1(60, 7), 1);
}

TEST(GradientKernels, RowsAndTilesGiveTheSameBytes)
{
    GlobalPoolGuard guard;
    const bool saved = tolv::isMultiThreadEnabled();
    CImageTile<CImage8> mask;
    mask.resize(400, 300);
    // The mask covers only part of the image, and the half-transparent fill below only the top
    // half, so the draw meets covered and uncovered, filled and empty pixels.
    mask.fillRect(20, 30, 300, 200, 200);
    for (int32_t shape : {0, 1}) {
        for (int32_t edge : {0, 1, 2}) {
            // Both points lie well inside the image, so pixels before the start and past the end
            // bring the edge mode into play.
            const TGradientParam p = gradientFrom(37, 41, 190, 120, shape, edge);
            CImageTile<CImage32> rows;
            rows.resize(400, 300);
            rows.fillRect(0, 0, 400, 150, 0x80336699u);
            ASSERT_TRUE(
                drawGradient(rows, &mask, TRect(0, 0, 400, 300), 0, 0, p, 0xffff8000u, 0xff0080ffu, 0, nullptr));
            const std::vector<uint32_t> expected = gradientPixels(rows);
            // The bytes must not depend on threading, so each combination starts from the same
            // fill and is held against the one row-wise result.
            for (bool parallel : {false, true}) {
                tolv::setMultiThreadEnabled(parallel);
                for (int threads : {1, 2, 8}) {
                    guard.pool()->setMaxThreadCount(threads);
                    CImageTile<CImage32> tiles;
                    tiles.resize(400, 300);
                    tiles.fillRect(0, 0, 400, 150, 0x80336699u);
                    ASSERT_TRUE(drawGradientTiled(tiles, &mask, TRect(0, 0, 400, 300), 0, 0, p, 0xffff8000u,
                                                  0xff0080ffu, 0, nullptr));
                    EXPECT_EQ(gradientPixels(tiles), expected) << shape << " " << edge << " " << threads;
                }
            }
            CImageTile<CImage8> inkRows;
            inkRows.resize(400, 300);
            CImageTile<CImage8> inkTiles;
            inkTiles.resize(400, 300);
            // The inset rectangle leaves a border undrawn, and kind 2 replaces kind 0. The tiled
            // draw runs with the loop's last setting, threading on and a maximum of 8.
            ASSERT_TRUE(drawGradient(inkRows, &mask, TRect(10, 10, 380, 280), 0, 0, p, 30, 220, 2, nullptr));
            ASSERT_TRUE(drawGradientTiled(inkTiles, &mask, TRect(10, 10, 380, 280), 0, 0, p, 30, 220, 2, nullptr));
            EXPECT_EQ(gradientPixels(inkTiles), gradientPixels(inkRows)) << shape << " " << edge;
        }
    }
    // The switch is global, so it is put back for later tests.
    tolv::setMultiThreadEnabled(saved);
}
