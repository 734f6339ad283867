/*
 * Draws sources with known pixel values through drawTransformedImage and fillTexturedQuad and
 * compares the canvas with results worked out from the geometry. The usual path is a numbered
 * source, a canvas filled with one background colour and a placement. Afterwards a pixel shows
 * either the source position it was taken from or the untouched background. A placement's x and y
 * say where the centre of the source lands on the canvas, which the coordinates in the tests rely
 * on. Pixel values and return values are checked separately, because a call can succeed without
 * drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/image/transformed_image.h"
#include "tests/engine/image/image32_test_support.h"

namespace {

using tolv::CImage32;
using tolv::TImageTransform;

// Opaque, with a different non-zero value in each colour channel. The smooth test depends on this:
// against a source of pure red, blue above 0 can only come from the background, and red above 0x10
// only from the source.
constexpr uint32_t transformedBackground = 0xFF102030u;
constexpr double transformedQuarterTurn = 1.5707963267948966;

CImage32 transformedCanvas(int32_t w, int32_t h)
{
    CImage32 image(w, h);
    image.fill(transformedBackground);
    return image;
}

// Opaque pixels that tell where they came from: 0xFF00yyxx.
CImage32 transformedNumbered(int32_t w, int32_t h)
{
    CImage32 image(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image.setPixel(x, y, 0xFF000000u | uint32_t(y) << 8 | uint32_t(x));
    return image;
}

// The value transformedNumbered stores at (x, y), so expectations can be written as source
// positions. Each coordinate has 8 bits, so positions are distinct only up to 255: x = 256 would
// run into the row's bits.
uint32_t transformedAt(int32_t x, int32_t y)
{
    return 0xFF000000u | uint32_t(y) << 8 | uint32_t(x);
}

// Sets everything the tests vary except opacity, which keeps the default of TImageTransform; a
// test that needs another opacity changes the returned value.
TImageTransform transformedPlacement(int32_t x, int32_t y, double angle, double scale, bool mirror, bool smooth)
{
    TImageTransform t;
    t.x = x;
    t.y = y;
    t.angle = angle;
    t.scale = scale;
    t.mirror = mirror ? 1 : 0;
    t.smooth = smooth ? 1 : 0;
    return t;
}

TEST(TransformedImage, IdentityCopiesAndMirrorFlips)
{
    const CImage32 source = transformedNumbered(4, 2);
    // The centre (2, 1) of a 4 x 2 source on a canvas of the same size puts each source pixel
    // exactly on one destination pixel. Smoothing then has nothing to blend, so both modes must
    // give identical words.
    for (const bool smooth : {false, true}) {
        CImage32 copy = transformedCanvas(4, 2);
        EXPECT_TRUE(tolv::drawTransformedImage(copy, source, transformedPlacement(2, 1, 0, 1, false, smooth)));
        EXPECT_EQ(image32Rows(copy), image32Rows(source)) << "smooth " << smooth;

        CImage32 mirrored = transformedCanvas(4, 2);
        EXPECT_TRUE(tolv::drawTransformedImage(mirrored, source, transformedPlacement(2, 1, 0, 1, true, smooth)));
        const Rows32 expected = {{transformedAt(3, 0), transformedAt(2, 0), transformedAt(1, 0), transformedAt(0, 0)},
                                 {transformedAt(3, 1), transformedAt(2, 1), transformedAt(1, 1), transformedAt(0, 1)}};
        EXPECT_EQ(image32Rows(mirrored), expected) << "smooth " << smooth;
    }
}

TEST(TransformedImage, QuarterTurnRunsTheTopEdgeDownTheRightSide)
{
    // A 4 x 2 source turned by pi/2 into 2 x 4: its top row runs down the right column.
    const CImage32 source = transformedNumbered(4, 2);
    CImage32 turned = transformedCanvas(2, 4);
    EXPECT_TRUE(tolv::drawTransformedImage(turned, source,
                                           transformedPlacement(1, 2, transformedQuarterTurn, 1, false, false)));
    Rows32 expected;
    // Row j of the turned picture holds source column j, with source row 1 on the left and row 0
    // on the right. Source (0, 0) therefore lands at (1, 0) and source (3, 0) at (1, 3): a
    // positive angle turns clockwise on a canvas whose y runs down.
    for (int32_t j = 0; j < 4; ++j)
        expected.push_back({transformedAt(j, 1), transformedAt(j, 0)});
    EXPECT_EQ(image32Rows(turned), expected);
}

// An empty result counts as success, unlike a quad of too few vertices. The offsets clear the 8 x
// 8 canvas completely: centred on x = -10, the 4 wide source spans -12 to -8.
TEST(TransformedImage, NothingDrawnStillSucceeds)
{
    const CImage32 source = transformedNumbered(4, 4);
    const CImage32 untouched = transformedCanvas(8, 8);
    struct Case {
        const char* what;
        TImageTransform placement;
    };
    // Turned and enlarged over the middle of the canvas, this placement would cover pixels, so
    // opacity alone must keep them unchanged.
    TImageTransform transparent = transformedPlacement(4, 4, 0.3, 1.5, false, true);
    transparent.opacity = 0;
    const Case cases[] = {
        {"scale 0", transformedPlacement(4, 4, 0.4, 0.0, false, false)},
        {"left", transformedPlacement(-10, 4, 0, 1, false, false)},
        {"right", transformedPlacement(20, 4, 0, 1, false, true)},
        {"above", transformedPlacement(4, -10, 0, 1, false, false)},
        {"below", transformedPlacement(4, 20, 0, 1, true, true)},
        {"opacity 0", transparent},
    };
    for (const Case& c : cases) {
        CImage32 canvas = transformedCanvas(8, 8);
        EXPECT_TRUE(tolv::drawTransformedImage(canvas, source, c.placement)) << c.what;
        EXPECT_EQ(image32Rows(canvas), image32Rows(untouched)) << c.what;
    }
}

TEST(TransformedImage, NearestKeepsTheBorderSharpSmoothFadesIt)
{
    // A 2 x 2 red square doubled onto the centre of 8 x 8: destination pixels 2..5.
    CImage32 source(2, 2);
    source.fill(0xFFFF0000u);
    CImage32 nearest = transformedCanvas(8, 8);
    tolv::drawTransformedImage(nearest, source, transformedPlacement(4, 4, 0, 2, false, false));
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            EXPECT_EQ(nearest.getPixel(x, y), inside ? 0xFFFF0000u : transformedBackground) << x << "," << y;
        }

    // Smooth: the centre samples whole source pixels, the outer ring of the square is mixed with
    // the transparent outside and lets the background through; nothing outside the quad changes.
    CImage32 smooth = transformedCanvas(8, 8);
    tolv::drawTransformedImage(smooth, source, transformedPlacement(4, 4, 0, 2, false, true));
    EXPECT_EQ(smooth.getPixel(3, 3), 0xFFFF0000u);
    EXPECT_EQ(smooth.getPixel(4, 4), 0xFFFF0000u);
    // Taken at pixel centres, destination 2 maps to source (2.5 - 2) / 2 = 0.25, nearer the edge
    // than the first source centre at 0.5, so it blends with the outside. Destination 3 maps to
    // 0.75, between the two source centres, and stays pure red.
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{2, 2}, {2, 4}, {5, 3}, {4, 5}}) {
        const uint32_t p = smooth.getPixel(x, y);
        EXPECT_NE(p, 0xFFFF0000u) << x << "," << y;
        EXPECT_GT((p >> 16) & 0xFF, 0x10u) << x << "," << y;
        EXPECT_GT(p & 0xFF, 0u) << "background shows through at " << x << "," << y;
    }
    EXPECT_EQ(smooth.getPixel(1, 3), transformedBackground);
    EXPECT_EQ(smooth.getPixel(6, 3), transformedBackground);
}

TEST(TransformedImage, FarTexturePositionsDoNotWrap)
{
    // Source column 35000 sits at 35000 x 65536 in 16.16, beyond 32 bits: a 32-bit walk would
    // wrap to negative positions and draw nothing or the wrong pixels.
    constexpr int32_t sourceWidth = 40000;
    // Columns up to 39999 need 16 bits, so the row goes to bit 20 here and transformedNumbered
    // cannot be used. A signed 32-bit 16.16 position ends at column 32767, which the columns read
    // here, 35000 to 35003, all exceed.
    CImage32 source(sourceWidth, 2);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < sourceWidth; ++x)
            source.setPixel(x, y, 0xFF000000u | uint32_t(x) | uint32_t(y) << 20);
    CImage32 canvas = transformedCanvas(4, 2);
    // Centre x: destination 0 shows source 35000, so the centre (source 20000) lies at -15000.
    tolv::drawTransformedImage(canvas, source, transformedPlacement(-15000, 1, 0, 1, false, false));
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(canvas.getPixel(x, y), 0xFF000000u | uint32_t(35000 + x) | uint32_t(y) << 20) << x << "," << y;
}

TEST(TransformedImage, QuadNeedsThreeVertices)
{
    const CImage32 source = transformedNumbered(2, 2);
    CImage32 canvas = transformedCanvas(4, 4);
    tolv::TQuad quad;
    // Each vertex pairs a canvas position with a source position: (4, 4, 2, 2) puts the source's
    // far corner at canvas (4, 4), a doubling.
    quad.addVertex(0, 0, 0, 0);
    quad.addVertex(4, 4, 2, 2);
    EXPECT_FALSE(tolv::fillTexturedQuad(canvas, source, quad, 255, false));
    EXPECT_EQ(image32Rows(canvas), image32Rows(transformedCanvas(4, 4)));
    // A triangle is enough: its upper-left half of a 4 x 4 copy.
    quad.clear();
    quad.addVertex(0, 0, 0, 0);
    quad.addVertex(4, 0, 2, 0);
    quad.addVertex(0, 4, 0, 2);
    EXPECT_TRUE(tolv::fillTexturedQuad(canvas, source, quad, 255, false));
    EXPECT_EQ(canvas.getPixel(0, 0), transformedAt(0, 0));
    // The centre 2.5 halves to 1.25, which is source column 1. Pixel (3, 3) lies beyond the
    // slanted edge x + y = 4 and keeps the background.
    EXPECT_EQ(canvas.getPixel(2, 0), transformedAt(1, 0));
    EXPECT_EQ(canvas.getPixel(3, 3), transformedBackground);
}

} // namespace
