/*
 * Checks the quad filler and the scaled, rotated draw built for tiled images of 32, 8 and 1 bits a
 * pixel. Small helpers make the sampling parameters, axis-aligned quads and patterned sources; a
 * test then sizes a target, draws into it and reads pixels back. The boolean result and the drawn
 * content are checked separately, because a quad that lies wholly off the target still returns
 * true. Expected values are exact, with no tolerance, so changes to rounding, edge ownership or
 * blending show up here.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/geometry/quad.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/resample_param.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/tiled_fill_quad.h"

namespace {

using QuadTile32 = tolv::CImageTile<tolv::CImage32>;
using QuadTile8 = tolv::CImageTile<tolv::CImage8>;
using QuadTile1 = tolv::CImageTile<tolv::CImage1>;

// Looped over where samples land on source pixel centres, so all three modes must return the same
// exact values.
constexpr uint32_t fillQuadModes[3] = {tolv::TResampleParam::nearest, tolv::TResampleParam::bilinear,
                                       tolv::TResampleParam::bicubic};

tolv::TResampleParam fillQuadParam(uint32_t interpolation, uint8_t opacity = 255)
{
    tolv::TResampleParam param;
    param.interpolation = interpolation;
    param.opacity = opacity;
    return param;
}

// Vertices at whole-pixel corners with (s, t) = (x, y) scaled by the factors.
tolv::TQuad fillQuadRect(double x0, double y0, double x1, double y1, double fs = 1, double ft = 1)
{
    // The corners run round the outline, starting at (x0, y0) and going along the top first. A
    // factor of 0.5 over 4 target pixels spans 2 source pixels, which draws the source at twice
    // its size.
    tolv::TQuad quad;
    quad.addVertex(x0, y0, x0 * fs, y0 * ft);
    quad.addVertex(x1, y0, x1 * fs, y0 * ft);
    quad.addVertex(x1, y1, x1 * fs, y1 * ft);
    quad.addVertex(x0, y1, x0 * fs, y1 * ft);
    return quad;
}

// A source of every layer depth with distinct values, across a tile seam (width 150).
struct FillQuadSources {
    static constexpr int32_t w = 150;
    static constexpr int32_t h = 7;
    QuadTile32 c32;
    QuadTile8 c8;
    QuadTile1 c1;

    FillQuadSources()
    {
        c32.resize(w, h);
        c8.resize(w, h);
        c1.resize(w, h);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                // x is at most 149 and y * 30 at most 180, so each fits its own byte and no two
                // pixels are equal; a read one column or row off is caught.
                c32.setPixel(x, y, 0xff000000u | uint32_t(x) << 8 | uint32_t(y * 30));
                // The value wraps modulo 256, but 7 is odd, so no value repeats within a row of
                // 150.
                c8.setPixel(x, y, uint8_t(x * 7 + y * 13));
                // Two of every five pixels are set and the pattern shifts from row to row: row 0
                // starts 1 0 1 0 0, row 1 starts 1 0 0 1 0.
                c1.setPixel(x, y, uint8_t((x * 3 + y) % 5 < 2));
            }
    }
};

} // namespace

TEST(FillQuad, IdentityCopiesExactlyWithEverySampler)
{
    const FillQuadSources src;
    const tolv::TQuad identity = fillQuadRect(0, 0, src.w, src.h);
    for (const uint32_t mode : fillQuadModes) {
        // Fresh targets for each mode: over a finished copy, a pass that drew nothing would go
        // unnoticed.
        QuadTile32 d32;
        QuadTile8 d8;
        QuadTile1 d1;
        d32.resize(src.w, src.h);
        d8.resize(src.w, src.h);
        d1.resize(src.w, src.h);
        EXPECT_TRUE(fillQuad(d32, src.c32, identity, fillQuadParam(mode)));
        EXPECT_TRUE(fillQuad(d8, src.c8, identity, fillQuadParam(mode)));
        EXPECT_TRUE(fillQuad(d1, src.c1, identity, fillQuadParam(mode)));
        for (int32_t y = 0; y < src.h; ++y)
            for (int32_t x = 0; x < src.w; ++x) {
                ASSERT_EQ(d32.getPixel32(x, y), src.c32.getPixel32(x, y)) << mode << " " << x << "," << y;
                ASSERT_EQ(d8.getPixel8(x, y), src.c8.getPixel8(x, y)) << mode << " " << x << "," << y;
                ASSERT_EQ(d1.getPixel1(x, y), src.c1.getPixel1(x, y)) << mode << " " << x << "," << y;
            }
    }
}

TEST(FillQuad, DegenerateOrOutsideQuadsDrawNothing)
{
    const FillQuadSources src;
    QuadTile8 target;
    target.resize(64, 64);
    tolv::TQuad two;
    two.addVertex(0, 0, 0, 0);
    two.addVertex(10, 10, 10, 10);
    // Two vertices enclose no area and are refused with false; the four-cornered quads below are
    // accepted although they miss the target.
    EXPECT_FALSE(fillQuad(target, src.c8, two, fillQuadParam(0)));
    EXPECT_TRUE(fillQuad(target, src.c8, fillQuadRect(-50, -50, -10, -10), fillQuadParam(0)));
    EXPECT_TRUE(fillQuad(target, src.c8, fillQuadRect(70, 0, 90, 20), fillQuadParam(0)));
    EXPECT_FALSE(target.hasContent());
}

TEST(FillQuad, CellsSharingASlantedEdgeCoverEverySeamPixelOnce)
{
    QuadTile8 solid;
    solid.resize(64, 64);
    solid.fillAllTiles(128);
    QuadTile8 target;
    target.resize(20, 12);
    // A single write of 128 gives 128; a second one would raise it to 191.
    tolv::TQuad left;
    // The shared edge is walked downwards here and upwards by the right cell. At the middle of row
    // 0 it stands at x = 5.3 + 8.4 x 0.5 / 12 = 5.65, inside pixel 5, which must go to exactly one
    // cell.
    left.addVertex(0, 0, 0, 0);
    left.addVertex(5.3, 0, 5.3, 0);
    left.addVertex(13.7, 12, 13.7, 12);
    left.addVertex(0, 12, 0, 12);
    tolv::TQuad right;
    right.addVertex(5.3, 0, 5.3, 0);
    right.addVertex(20, 0, 20, 0);
    right.addVertex(20, 12, 20, 12);
    right.addVertex(13.7, 12, 13.7, 12);
    EXPECT_TRUE(fillQuad(target, solid, left, fillQuadParam(0)));
    EXPECT_TRUE(fillQuad(target, solid, right, fillQuadParam(0)));
    // A gap along the seam would read 0 and an overlap 191, so one comparison catches both.
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 20; ++x)
            ASSERT_EQ(target.getPixel8(x, y), 128) << x << "," << y;
}

TEST(FillQuad, RowsSteeperThanAThousandSourcePixelsStayEmpty)
{
    QuadTile8 solid;
    // Wide enough that both spans sample inside it, near column 500; only the steepness can leave
    // the pixel empty.
    solid.resize(4096, 4);
    solid.fillAllTiles(255);
    struct Case {
        double span;
        bool drawn;
    };
    // One target pixel across: ds is the whole span.
    for (const Case c : {Case{999, true}, Case{1001, false}}) {
        QuadTile8 target;
        target.resize(1, 2);
        tolv::TQuad quad;
        quad.addVertex(0, 0, 0, 0);
        quad.addVertex(1, 0, c.span, 0);
        quad.addVertex(1, 2, c.span, 2);
        quad.addVertex(0, 2, 0, 2);
        EXPECT_TRUE(fillQuad(target, solid, quad, fillQuadParam(0)));
        EXPECT_EQ(target.getPixel8(0, 1), c.drawn ? 255 : 0) << c.span;
    }
}

TEST(FillQuad, LongSteepRowsDoNotWrapBackIntoTheSource)
{
    // 900 source pixels per target pixel over 40000 pixels: the row's 16.16 positions pass 2^31
    // after 37 pixels; only the first pixel lies on the source.
    QuadTile8 solid;
    // Pixel 0 samples source x = 0.5 x 900 = 450; pixel 1 samples 1350, already past the last
    // column.
    solid.resize(1024, 1);
    solid.fillAllTiles(255);
    QuadTile8 target;
    target.resize(40000, 1);
    tolv::TQuad quad;
    quad.addVertex(0, 0, 0, 0);
    quad.addVertex(40000, 0, 36000000, 0);
    quad.addVertex(40000, 1, 36000000, 1);
    quad.addVertex(0, 1, 0, 1);
    EXPECT_TRUE(fillQuad(target, solid, quad, fillQuadParam(0)));
    EXPECT_EQ(target.getPixel8(0, 0), 255);
    // Positions wrapped to 32 bits repeat every 65536 source pixels: pixel 73, at 66150, would
    // come back as 614 and be painted.
    EXPECT_EQ(target.getContentBounds(), tolv::TRect(0, 0, 1, 1));
}

TEST(FillQuad, WritersFollowTheirDepth)
{
    // The 8-bit writer lays the source on as coverage, so 100 rises towards 255; a plain mix with
    // 200 at half opacity would give about 150.
    QuadTile8 grey;
    grey.resize(4, 1);
    grey.fillAllTiles(200);
    QuadTile8 ink;
    ink.resize(4, 1);
    ink.fillAllTiles(100);
    // a = ((z + 1) + ((z + 1) >> 8)) >> 8 with z = 200 x 128: 100; then (155 x 100 + 255 x 100) / 255 = 160.
    EXPECT_TRUE(fillQuad(ink, grey, fillQuadRect(0, 0, 4, 1), fillQuadParam(0, 128)));
    EXPECT_EQ(ink.getPixel8(2, 0), 160);

    // A 1-bit fill only adds set pixels.
    QuadTile1 bits;
    bits.resize(4, 1);
    bits.setPixel(0, 0, 1);
    QuadTile1 target;
    target.resize(4, 1);
    // Set here but clear in the source, so a plain copy would erase it.
    target.setPixel(3, 0, 1);
    EXPECT_TRUE(fillQuad(target, bits, fillQuadRect(0, 0, 4, 1), fillQuadParam(0)));
    EXPECT_EQ(target.getPixel1(0, 0), 1);
    EXPECT_EQ(target.getPixel1(1, 0), 0);
    EXPECT_EQ(target.getPixel1(3, 0), 1);

    // An empty source leaves an empty 8-bit target without tiles.
    QuadTile8 empty;
    empty.resize(256, 256);
    QuadTile8 untouched;
    untouched.resize(256, 256);
    EXPECT_TRUE(fillQuad(untouched, empty, fillQuadRect(0, 0, 256, 256), fillQuadParam(2)));
    // Pixel reads of 0 could not tell a missing tile from an allocated blank one.
    EXPECT_FALSE(untouched.hasTiles());
}

TEST(FillQuad, OneBitInterpolatingSlotsReadHalfAPixelBack)
{
    QuadTile1 bits;
    bits.resize(4, 1);
    bits.setPixel(0, 0, 1);
    // Twice the size: target pixel X samples source x = (X + 0.5) / 2; the interpolating slots
    // read the pixel under x - 0.5.
    struct Case {
        uint32_t mode;
        uint8_t expected[4];
    };
    // With the half-pixel shift, target pixel 0 reads x = 0.25 - 0.5 = -0.25, which must round
    // down to -1, off the source; cutting towards zero would hit the set pixel 0. Pixels 1 and 2
    // read 0.25 and 0.75, both in pixel 0.
    const Case cases[] = {{0, {1, 1, 0, 0}}, {1, {0, 1, 1, 0}}, {2, {0, 1, 1, 0}}};
    for (const Case& c : cases) {
        QuadTile1 target;
        target.resize(4, 1);
        EXPECT_TRUE(fillQuad(target, bits, fillQuadRect(0, 0, 4, 1, 0.5, 1), fillQuadParam(c.mode)));
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(target.getPixel1(x, 0), c.expected[x]) << c.mode << " " << x;
    }
}

TEST(FillQuad, ScaledRotatedFlipMirrorsInPlaceAndTurnsClockwise)
{
    const FillQuadSources src;
    for (const uint32_t mode : fillQuadModes) {
        QuadTile32 mirrored;
        QuadTile8 mirrored8;
        mirrored.resize(src.w, src.h);
        mirrored8.resize(src.w, src.h);
        // The source centre is placed on the target centre (75, 3.5), so at scale 1 the flip swaps
        // column x with 149 - x and pixels still meet exactly.
        EXPECT_TRUE(drawScaledRotated(mirrored, src.w / 2.0, src.h / 2.0, 0, 1, 1, true, src.c32, fillQuadParam(mode)));
        EXPECT_TRUE(drawScaledRotated(mirrored8, src.w / 2.0, src.h / 2.0, 0, 1, 1, true, src.c8, fillQuadParam(mode)));
        for (int32_t y = 0; y < src.h; ++y)
            for (int32_t x = 0; x < src.w; ++x) {
                ASSERT_EQ(mirrored.getPixel32(x, y), src.c32.getPixel32(src.w - 1 - x, y)) << mode;
                ASSERT_EQ(mirrored8.getPixel8(x, y), src.c8.getPixel8(src.w - 1 - x, y)) << mode;
            }
    }
    // A quarter turn clockwise of a 3 x 1 source about (1.5, 1.5): it stands in column 1, its
    // left end at the top.
    QuadTile8 line;
    line.resize(3, 1);
    line.setPixel(0, 0, 50);
    line.setPixel(1, 0, 100);
    line.setPixel(2, 0, 150);
    QuadTile8 turned;
    turned.resize(4, 4);
    EXPECT_TRUE(drawScaledRotated(turned, 1.5, 1.5, 3.14159265358979323846 / 2, 1, 1, false, line, fillQuadParam(0)));
    // The pixel left of the centre turns to the one above it, so 50 comes first; the line covers
    // rows 0 to 2 and row 3 stays empty. Columns 0 and 2 are checked for spill over the long
    // edges.
    const uint8_t column[4] = {50, 100, 150, 0};
    for (int32_t y = 0; y < 4; ++y) {
        EXPECT_EQ(turned.getPixel8(1, y), column[y]) << y;
        EXPECT_EQ(turned.getPixel8(0, y), 0) << y;
        EXPECT_EQ(turned.getPixel8(2, y), 0) << y;
    }
}
