#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/draw/brush_circle.h"
#include "engine/draw/disc_aa32.h"
#include "engine/image/dither_threshold.h"

namespace {

using tolv::CImage32;
using tolv::TDabParam32;

TDabParam32 discRecord(uint8_t opacity, uint8_t antialias, uint8_t inlineOver)
{
    TDabParam32 record;
    record.colour = 0xff000000u;
    record.opacity = opacity;
    record.antialias = antialias;
    record.subSamples = 4;
    record.subStepX = 1;
    record.subStepY = 1;
    record.inlineOver = inlineOver;
    return record;
}

// A disc of radius 2 at (5, 5) on a transparent image, 4 x 4 samples a pixel. In 1/4 pixel the
// centre is (20, 20) and P = 8^2 = 64.
// (4, 4): samples 16..19 on both axes, every one within 4 of the centre: 16 of 16, opacity 255.
// (3, 5): x samples 12..15 (dx^2 64, 49, 36, 25), y 20..23 (dy^2 0, 1, 4, 9): 12 of 16 inside,
//         cover 12 x 255 / 16 = 191.
// (3, 3): dx^2 and dy^2 from 64, 49, 36, 25: only 25 + 25, 25 + 36 and 36 + 25 are below 64:
//         3 of 16, cover 47.
TEST(DiscAA32, SmallDiscCountsSubSamples)
{
    struct Case {
        const char* what;
        uint8_t antialias;
        uint8_t inlineOver;
        uint32_t at44;
        uint32_t at35;
        uint32_t at33;
    };
    const Case cases[] = {
        {"anti-aliased", 1, 1, 0xff000000u, 0xbf000000u, 0x2f000000u},
        {"hard edge", 0, 1, 0xff000000u, 0xff000000u, 0u},
        {"painted pixels only", 1, 0, 0u, 0u, 0u},
    };
    for (const Case& c : cases) {
        CImage32 image(10, 10);
        image.fill(0);
        EXPECT_TRUE(tolv::fillCircleAA(image, 5.0, 5.0, 2.0, discRecord(255, c.antialias, c.inlineOver))) << c.what;
        EXPECT_EQ(image.getPixel(4, 4), c.at44) << c.what;
        EXPECT_EQ(image.getPixel(3, 5), c.at35) << c.what;
        EXPECT_EQ(image.getPixel(3, 3), c.at33) << c.what;
        EXPECT_EQ(image.getPixel(0, 0), 0u) << c.what;
    }
}

TEST(DiscAA32, RadiusAndCentreLimits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double x;
        double y;
        double r;
        bool drawn;
    };
    const Case cases[] = {
        {5, 5, 1000.0, true}, {5, 5, 1000.5, false}, {5, 5, 0.0, false},   {5, 5, -1.0, false},
        {5, 5, nan, false},   {nan, 5, 2.0, false},  {-50, 5, 2.0, false}, {5, 2e6, 2.0, false},
    };
    for (const Case& c : cases) {
        CImage32 image(10, 10);
        image.fill(0);
        EXPECT_EQ(tolv::fillCircleAA(image, c.x, c.y, c.r, discRecord(255, 1, 1)), c.drawn) << c.x << " " << c.r;
        EXPECT_EQ(image.getPixel(5, 5) != 0, c.drawn) << c.x << " " << c.r;
    }
}

TEST(DiscAA32, DitherAndFalloffInside)
{
    // Interior pixels (all four corners inside) take the value itself; with dither each one is
    // painted fully where the value reaches the threshold and left alone elsewhere.
    CImage32 image(40, 40);
    image.fill(0);
    TDabParam32 record = discRecord(100, 1, 1);
    record.dither = 1;
    EXPECT_TRUE(tolv::fillCircleAA(image, 20.0, 20.0, 10.0, record));
    for (int32_t y = 16; y < 24; ++y) {
        for (int32_t x = 16; x < 24; ++x) {
            const uint32_t expected = 100 >= tolv::ditherThreshold(x, y) ? 0xff000000u : 0u;
            ASSERT_EQ(image.getPixel(x, y), expected) << x << "," << y;
        }
    }
    // Falloff: the centre pixel reads entry 0 (D = 4^2 + 4^2 = 32, 32 >> 8 = 0), the full value;
    // further out the value falls.
    CImage32 soft(40, 40);
    soft.fill(0);
    TDabParam32 falloff = discRecord(255, 1, 1);
    falloff.falloff = 1;
    EXPECT_TRUE(tolv::fillCircleAA(soft, 20.0, 20.0, 10.0, falloff));
    EXPECT_EQ(soft.getPixel(20, 20), 0xff000000u);
    EXPECT_LT(soft.getPixel(27, 20) >> 24, soft.getPixel(23, 20) >> 24);
    EXPECT_GT(soft.getPixel(27, 20) >> 24, 0u);
}

} // namespace

namespace {

// A ring of radius 10 and width 3 at (20, 20): in 1/32 pixel the outer square Q is 320^2 = 102400
// and the inner one 224^2 = 50176.
// (20, 20) and (26, 20): a corner inside the inner radius (0 and 192^2): left out.
// (27, 20): corners (7, 0), (8, 0), (7, 1), (8, 1) pixels from the centre: 50176 is not below the
//           inner square, the others are above it, all four below Q: painted whole.
// (28, 20): likewise whole. (30, 20): no corner below Q: left out.
TEST(DiscAA32, RingLeavesItsInsideOut)
{
    CImage32 image(40, 40);
    image.fill(0);
    EXPECT_TRUE(tolv::fillRingAA(image, 20.0, 20.0, 10.0, 3.0, discRecord(255, 1, 1)));
    const struct {
        int32_t x;
        int32_t y;
        uint32_t pixel;
    } cases[] = {{20, 20, 0u}, {26, 20, 0u},          {27, 20, 0xff000000u}, {28, 20, 0xff000000u},
                 {30, 20, 0u}, {20, 27, 0xff000000u}, {20, 13, 0u}};
    for (const auto& c : cases)
        EXPECT_EQ(image.getPixel(c.x, c.y), c.pixel) << c.x << ", " << c.y;

    // A ring as wide as its radius, and any ring of a small disc, is the disc.
    for (const double r : {2.5, 8.0}) {
        CImage32 ring(20, 20);
        CImage32 disc(20, 20);
        ring.fill(0);
        disc.fill(0);
        tolv::fillRingAA(ring, 10.0, 10.0, r, r <= 3 ? 1.0 : r, discRecord(255, 1, 1));
        tolv::fillCircleAA(disc, 10.0, 10.0, r, discRecord(255, 1, 1));
        for (int32_t y = 0; y < 20; ++y)
            for (int32_t x = 0; x < 20; ++x)
                ASSERT_EQ(ring.getPixel(x, y), disc.getPixel(x, y)) << r << " at " << x << ", " << y;
    }
    EXPECT_FALSE(tolv::fillRingAA(image, 20.0, 20.0, 10.0, std::nan(""), discRecord(255, 1, 1)));
    EXPECT_FALSE(tolv::fillRingAA(image, 20.0, 20.0, 1000.5, 3.0, discRecord(255, 1, 1)));
}

} // namespace

namespace {

// The widgets' disc: opaque, 5 x 5 samples, plain blend. Radius 1.5 at (5, 5): the pixel (5, 5) has
// every sample within trunc(7.5)^2 = 49 (in 1/5 pixel), (6, 5) has 9 of 25, coverage 91: white at 91
// onto transparent black keeps the colour with alpha 91.
TEST(DiscAA32, BrushCircleInTheWidgetStyle)
{
    CImage32 image(10, 10);
    image.fill(0);
    const tolv::TDabStyle style = tolv::widgetDabStyle(0xffffffffu);
    EXPECT_TRUE(tolv::drawBrushCircle(image, 5.0, 5.0, 1.5, style));
    EXPECT_EQ(image.getPixel(5, 5), 0xffffffffu);
    EXPECT_EQ(image.getPixel(6, 5), 0x5bffffffu);
    EXPECT_EQ(image.getPixel(7, 5) >> 24, 0u);
    EXPECT_FALSE(tolv::drawBrushCircle(image, 5.0, 5.0, 0.0, style));
    EXPECT_FALSE(tolv::drawBrushCircle(image, 5.0, 5.0, 1000.5, style));
    EXPECT_FALSE(tolv::drawBrushCircle(image, -20.0, 5.0, 3.0, style));
}

} // namespace

namespace {

// The rule a disc of radius above 3 follows, pixel by pixel: a pixel with no corner inside r (in 1/32
// pixel, truncated) is left alone, one with all four inside takes the record's opacity, and an edge
// pixel the share of its e x e sub-samples inside trunc(e r) around (trunc(e cx), trunc(e cy)).
uint32_t discRulePixel(uint32_t before, int32_t px, int32_t py, double cx, double cy, double r,
                       const TDabParam32& record)
{
    const auto square = [](int64_t v) { return v * v; };
    const int64_t q = square(int64_t(32 * r));
    int32_t corners = 0;
    for (const int64_t dy : {0, 32})
        for (const int64_t dx : {0, 32})
            corners += square(px * 32 + dx - int64_t(32 * cx)) + square(py * 32 + dy - int64_t(32 * cy)) < q;
    if (corners == 0)
        return before;
    int32_t opacity = record.opacity;
    if (corners < 4) {
        const int64_t e = record.subSamples;
        int32_t covered = 0;
        for (int64_t sy = py * e; sy < (py + 1) * e; ++sy)
            for (int64_t sx = px * e; sx < (px + 1) * e; ++sx)
                covered += square(sx - int64_t(e * cx)) + square(sy - int64_t(e * cy)) < square(int64_t(e * r));
        opacity = opacity * (covered * 255 / int32_t(e * e)) / 255;
    }
    uint32_t after = before;
    if (record.inlineOver)
        CImage32::blendPixelAt(after, record.colour, uint8_t(opacity));
    else if (before >> 24 != 0) {
        CImage32 one(1, 1);
        one.setPixel(0, 0, before);
        one.blendPixelOnPainted(0, 0, record.colour, uint8_t(opacity));
        after = one.getPixel(0, 0);
    }
    return after;
}

// Large discs go row by row in spans (edge, inside, edge); wherever the disc lies, partly off the image
// or with a centre left of or above it, every pixel must be the one the rule gives.
TEST(DiscAA32, LargeDiscsFollowTheCornerAndSampleRuleEverywhere)
{
    struct Case {
        double cx;
        double cy;
        double r;
        uint32_t colour;
        uint8_t opacity;
        uint8_t inlineOver;
    };
    const Case cases[] = {
        {30.0, 30.0, 20.0, 0xff303030u, 255, 1},   {30.4, 29.6, 3.2, 0xff303030u, 255, 1},
        {-3.7, 12.25, 25.3, 0xff2040ffu, 255, 1},  {58.9, 61.5, 17.77, 0xff2040ffu, 255, 1},
        {20.03, -9.97, 28.5, 0x80ff0000u, 255, 1}, {31.5, 28.25, 26.0, 0xff00ff00u, 128, 1},
        {31.5, 28.25, 26.0, 0xff00ff00u, 200, 0},  {0.0, 0.0, 61.0, 0xff000000u, 255, 1},
    };
    for (const Case& c : cases) {
        TDabParam32 record = tolv::widgetDabStyle(c.colour);
        record.opacity = c.opacity;
        record.inlineOver = c.inlineOver;
        CImage32 image(60, 60);
        // Transparent, translucent and opaque pixels under the disc.
        for (int32_t y = 0; y < 60; ++y)
            for (int32_t x = 0; x < 60; ++x)
                image.setPixel(
                    x, y,
                    (x + y) % 3 == 0 ? 0u : (uint32_t((x * 4) % 256) << 24) | 0x00a0c0e0u | (x % 2 ? 0xff000000u : 0u));
        const CImage32 before(image);
        EXPECT_TRUE(tolv::fillCircleAA(image, c.cx, c.cy, c.r, record));
        for (int32_t y = 0; y < 60; ++y)
            for (int32_t x = 0; x < 60; ++x)
                ASSERT_EQ(image.getPixel(x, y), discRulePixel(before.getPixel(x, y), x, y, c.cx, c.cy, c.r, record))
                    << c.cx << "," << c.cy << " r " << c.r << " at " << x << "," << y;
    }
}

} // namespace
