#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/image/disc_aa32.h"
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
        {5, 5, 1000.0, true}, {5, 5, 1000.5, false}, {5, 5, 0.0, false},  {5, 5, -1.0, false},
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
