#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/colour/colour_picker.h"
#include "engine/image/dither_threshold.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"

namespace {

using tolv::CImage32;
using tolv::CImage8;
using tolv::TDiscParam;

TEST(SvSquare, WhiteHueAndBlackCorners)
{
    CImage32 img(4, 3);
    tolv::renderSvSquare(0xffff0000u, img);
    const uint32_t expected[3][4] = {
        // Row 0 blends white toward the hue at 255 x k / 4: opacities 63 and 127.
        {0xffffffffu, 0xffffc0c0u, 0xffff8080u, 0xffff0000u},
        // Row 1: both ends darkened at opacity 127, then blended the same way.
        {0xff808080u, 0xff806060u, 0xff804040u, 0xff800000u},
        {0xff000000u, 0xff000000u, 0xff000000u, 0xff000000u},
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(img.getPixel(x, y), expected[y][x]) << x << "," << y;
}

TEST(SvSquare, OneRowRunsFromWhiteToBlack)
{
    CImage32 img(5, 1);
    tolv::renderSvSquare(0xff00ff00u, img);
    const uint32_t expected[5] = {0xffffffffu, 0xffccccccu, 0xff999999u, 0xff666666u, 0xff000000u};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(img.getPixel(x, 0), expected[x]) << x;
}

TEST(SvTriangle, PlacesItsVerticesAndLeavesTheOutsideClear)
{
    CImage32 img(100, 100);
    img.fill(0x12345678u);
    tolv::renderSvTriangle(0xff00ff00u, img, 1.0);
    // R = (100 - 18) / 2 = 41 around (50, 50): left edge x 30, rows 14 to 86, apex (91, 50).
    EXPECT_EQ(img.getPixel(91, 50), 0xff00ff00u);
    EXPECT_EQ(img.getPixel(30, 14), 0xffffffffu);
    EXPECT_EQ(img.getPixel(30, 50), 0xff828282u); // black at int(36 / 73 x 255) = 125
    EXPECT_EQ(img.getPixel(30, 85), 0xff070707u); // 248
    EXPECT_EQ(img.getPixel(30, 86), 0xff000000u); // the bottom edge starts black
    for (const auto& p : {std::pair{29, 50}, {92, 50}, {0, 0}, {30, 13}, {30, 87}, {60, 20}, {99, 99}})
        EXPECT_EQ(img.getPixel(p.first, p.second), 0u) << p.first << "," << p.second;
    // Inside, every pixel is painted: no holes between the fill lines.
    for (int y = 20; y <= 80; ++y)
        for (int x = 31; x < 30 + (y < 50 ? y - 14 : 86 - y) * 61 / 36 - 2; ++x)
            ASSERT_EQ(img.getPixel(x, y) >> 24, 0xffu) << x << "," << y;

    CImage32 tiny(4, 4);
    tiny.fill(0x12345678u);
    tolv::renderSvTriangle(0xff00ff00u, tiny, 1.0);
    EXPECT_TRUE(tiny.isUniformValue(0x12345678u));
}

TEST(SvTriangle, CentresInAWideImage)
{
    CImage32 square(150, 150);
    CImage32 wide(176, 150);
    tolv::renderSvTriangle(0xffff0000u, square, 1.0);
    tolv::renderSvTriangle(0xffff0000u, wide, 1.0);
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 176; ++x) {
            const uint32_t expected = x >= 13 && x < 163 ? square.getPixel(x - 13, y) : 0u;
            ASSERT_EQ(wide.getPixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST(Marker, DarkensOverBrightPixels)
{
    struct Case {
        uint32_t under;
        uint32_t ring;
    };
    const Case cases[] = {
        {0xffffffffu, 0xff808080u}, // luminance 255: the grey blended fully
        {0xffc8c8c8u, 0xffaeaeaeu}, // luminance 200: opacity 40 x 255 / 95 = 107
        {0xff9f9f9fu, 0xffd0d0d0u}, // below 160 nothing is blended
        {0xff000000u, 0xffd0d0d0u},
    };
    for (const Case& c : cases) {
        CImage32 img(41, 41);
        img.fill(c.under);
        img.drawMarker(20, 20, 2.0);
        // At scale 2: a ring 10..14 in the ring colour, then 10..12 in white.
        EXPECT_EQ(img.getPixel(32, 20), c.ring) << std::hex << c.under;
        EXPECT_EQ(img.getPixel(30, 20), 0xffffffffu);
        EXPECT_EQ(img.getPixel(20, 20), c.under);
        EXPECT_EQ(img.getPixel(20, 35), c.under);
    }
}

TEST(DiscFill, CoversPixelsBySamples)
{
    TDiscParam p;
    p.value = 255;
    p.opacity = 255;
    CImage8 img(5, 5);
    img.fill(0);
    // r = 0.5 at (2.5, 2.5): 9 of the 25 samples of pixel (2, 2) lie inside, 9 x 255 / 25 = 91.
    ASSERT_TRUE(img.fillCircle(2.5, 2.5, 0.5, p));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(img.getPixel(x, y), x == 2 && y == 2 ? 91 : 0) << x << "," << y;
    p.antialias = 0; // below 128 of 255 the pixel is dropped
    img.fill(0);
    ASSERT_TRUE(img.fillCircle(2.5, 2.5, 0.5, p));
    EXPECT_TRUE(img.isEmpty());

    CImage8 solid(100, 100);
    solid.fill(10);
    p.value = 200;
    ASSERT_TRUE(solid.fillCircle(50, 50, 10, p));
    EXPECT_EQ(solid.getPixel(50, 50), 200);
    EXPECT_EQ(solid.getPixel(45, 45), 200);
    EXPECT_EQ(solid.getPixel(50, 39), 10);
    EXPECT_EQ(solid.getPixel(61, 50), 10);
}

TEST(DiscFill, WithoutAntiAliasingKeepsTheHalfCoveredPixels)
{
    TDiscParam p;
    p.value = 255;
    p.opacity = 255;
    CImage8 soft(40, 40);
    CImage8 hard(40, 40);
    soft.fill(0);
    hard.fill(0);
    ASSERT_TRUE(soft.fillCircle(20.3, 19.6, 12.7, p));
    p.antialias = 0;
    ASSERT_TRUE(hard.fillCircle(20.3, 19.6, 12.7, p));
    int partial = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const int cover = soft.getPixel(x, y); // value 255 at opacity c onto 0 leaves c
            partial += cover > 0 && cover < 255;
            EXPECT_EQ(hard.getPixel(x, y), cover >= 128 ? 255 : 0) << x << "," << y;
        }
    }
    EXPECT_GT(partial, 20);
}

TEST(DiscFill, RefusesBadRadiiAndDiscsOffTheImage)
{
    TDiscParam p;
    CImage8 img(8, 8);
    img.fill(3);
    EXPECT_FALSE(img.fillCircle(4, 4, 1000.5, p));
    EXPECT_FALSE(img.fillCircle(4, 4, 0, p));
    EXPECT_FALSE(img.fillCircle(4, 4, -2, p));
    EXPECT_FALSE(img.fillCircle(4, 4, std::nan(""), p));
    EXPECT_FALSE(img.fillCircle(-50, 4, 3, p));
    EXPECT_FALSE(img.fillCircle(1e300, 4, 3, p));
    EXPECT_TRUE(img.isUniformValue(3));
    EXPECT_TRUE(img.fillCircle(4, 4, 1000, p));
    EXPECT_TRUE(img.isUniformValue(255));
}

TEST(DiscFill, FalloffFadesOutwardAndDitherDrawsAllOrNothing)
{
    TDiscParam p;
    p.value = 255;
    p.opacity = 200;
    p.falloff = 1;
    p.hardness = 1.0;
    CImage8 img(64, 64);
    img.fill(0);
    ASSERT_TRUE(img.fillCircle(32, 32, 20, p));
    EXPECT_GT(img.getPixel(32, 32), 150);
    EXPECT_LE(img.getPixel(32, 32), 200);
    EXPECT_GT(img.getPixel(32, 32), img.getPixel(40, 32));
    EXPECT_GT(img.getPixel(40, 32), img.getPixel(48, 32));
    EXPECT_EQ(img.getPixel(32, 10), 0);

    TDiscParam d;
    d.value = 255;
    d.opacity = 128;
    d.dither = 1;
    CImage8 dots(64, 64);
    dots.fill(0);
    ASSERT_TRUE(dots.fillCircle(32, 32, 20, d));
    for (int y = 20; y < 44; ++y)
        for (int x = 20; x < 44; ++x) // wholly inside: full value where the threshold allows, else nothing
            EXPECT_EQ(dots.getPixel(x, y), 128 >= tolv::ditherThreshold(x, y) ? 255 : 0) << x << "," << y;
}

TEST(Swatches, ColourPairFramesTheFrontSquare)
{
    for (const bool selected : {false, true}) {
        CImage32 img(20, 20);
        img.fill(0xffffffffu);
        img.drawColorPair(0xff00ff00u, 0xff0000ffu, 20, 12, selected);
        EXPECT_EQ(img.getPixel(15, 15), 0xff0000ffu);
        EXPECT_EQ(img.getPixel(19, 19), 0xff00007fu); // back outline: black at 128
        EXPECT_EQ(img.getPixel(5, 5), 0xff00ff00u);
        EXPECT_EQ(img.getPixel(8, 8), 0xff00ff00u);
        if (selected) {
            EXPECT_EQ(img.getPixel(0, 0), 0xffff0000u);
            EXPECT_EQ(img.getPixel(10, 10), 0xffff0000u);
            EXPECT_EQ(img.getPixel(2, 2), 0xff00ff00u);
        } else {
            EXPECT_EQ(img.getPixel(0, 0), 0xff007f00u);
            EXPECT_EQ(img.getPixel(1, 1), 0xff00ff00u);
        }
        EXPECT_EQ(img.getPixel(15, 3), 0xffffffffu);
    }
}

TEST(Swatches, TransparentSwatchAndFrames)
{
    for (const bool selected : {false, true}) {
        CImage32 img(10, 10);
        img.fill(0xff112233u);
        img.drawTransparentSwatch(2, selected, 4);
        EXPECT_EQ(img.getPixel(2, 2), 0xff808080u);
        EXPECT_EQ(img.getPixel(7, 7), 0xff808080u);
        EXPECT_EQ(img.getPixel(3, 3), 0xffffffffu);
        EXPECT_EQ(img.getPixel(5, 3), 0xffe0e0e0u);
        EXPECT_EQ(img.getPixel(5, 5), 0xffffffffu);
        EXPECT_EQ(img.getPixel(0, 0), selected ? 0xffff0000u : 0xff112233u);
        EXPECT_EQ(img.getPixel(1, 5), selected ? 0xffff0000u : 0xff112233u);
    }
    CImage32 img(6, 6);
    img.fill(0);
    img.drawDoubleRect(1, 1, 5, 5, 0xff0000ffu, 255);
    EXPECT_EQ(img.getPixel(1, 1), 0xff0000ffu);
    EXPECT_EQ(img.getPixel(5, 3), 0xff0000ffu);
    EXPECT_EQ(img.getPixel(2, 2), 0xff0000ffu);
    EXPECT_EQ(img.getPixel(4, 3), 0xff0000ffu);
    EXPECT_EQ(img.getPixel(3, 3), 0u);
    EXPECT_EQ(img.getPixel(0, 0), 0u);
}

} // namespace
