#include <gtest/gtest.h>

#include "engine/base/colour_text.h"
#include "engine/pixel/colour_model.h"
#include "engine/pixel/colour_predicates.h"

#include <tuple>

namespace {

struct ColourRgb {
    int r, g, b;
    bool operator==(const ColourRgb&) const = default;
};

ColourRgb colourFromHcy(double hue, double chroma, double luma)
{
    ColourRgb c{};
    tolv::hcyToRgb(hue, chroma, luma, c.r, c.g, c.b);
    return c;
}

TEST(ColourHcy, RgbToHcyGivesHueChromaAndWeightedLuma)
{
    double h, c, y;
    tolv::rgbToHcy(0xffff0000, h, c, y);
    EXPECT_DOUBLE_EQ(h, 0.0);
    EXPECT_DOUBLE_EQ(c, 1.0);
    EXPECT_DOUBLE_EQ(y, 0.3);

    tolv::rgbToHcy(0x000000ff, h, c, y);
    EXPECT_DOUBLE_EQ(h, 240.0);
    EXPECT_DOUBLE_EQ(y, 0.11);

    // Magenta: R is the maximum, (G - B) * 60 is negative and wraps to 300.
    tolv::rgbToHcy(0xffff00ff, h, c, y);
    EXPECT_DOUBLE_EQ(h, 300.0);
    EXPECT_DOUBLE_EQ(y, 0.41);

    // Yellow: the R/G tie goes to R.
    tolv::rgbToHcy(0xffffff00, h, c, y);
    EXPECT_DOUBLE_EQ(h, 60.0);
}

TEST(ColourHcy, GreysHaveNoHueAndWhiteHasLumaExactlyOne)
{
    double h, c, y;
    for (uint32_t grey : {0x00808080u, 0xff808080u}) {
        tolv::rgbToHcy(grey, h, c, y);
        EXPECT_EQ(h, -1.0);
        EXPECT_EQ(c, 0.0);
        EXPECT_DOUBLE_EQ(y, 128 / 255.0);
    }
    tolv::rgbToHcy(0x00ffffff, h, c, y);
    EXPECT_EQ(y, 1.0);
    EXPECT_EQ(h, -1.0);
    tolv::rgbToHcy(0xff000000, h, c, y);
    EXPECT_EQ(y, 0.0);
}

TEST(ColourHcy, HcyToRgbKeepsLumaInsideTheGamut)
{
    // Plain case, sector 1 (G max, R middle): m = 0.5 - (0.59 * 0.5 + 0.3 * 0.25) = 0.13.
    EXPECT_EQ(colourFromHcy(90, 0.5, 0.5), (ColourRgb{96, 160, 33}));
    // Exact red back from its hue, chroma and luma.
    EXPECT_EQ(colourFromHcy(0, 1, 0.3), (ColourRgb{255, 0, 0}));
    // Too dark for full chroma: m < 0, k = 0.15 / 0.3 = 0.5.
    EXPECT_EQ(colourFromHcy(0, 1, 0.15), (ColourRgb{127, 0, 0}));
    // Too bright for a saturated blue: k = 0.1 / 0.89, the minimum 0.9 - 0.11 k, so a lighter
    // blue (226, 226, 255) whose luma is still 0.9 rather than a clipped one.
    EXPECT_EQ(colourFromHcy(240, 1, 0.9), (ColourRgb{226, 226, 255}));
    // Grey: hue -1 ignores the chroma, truncating luma * 255.
    EXPECT_EQ(colourFromHcy(-1, 0.7, 0.5), (ColourRgb{127, 127, 127}));
    EXPECT_EQ(colourFromHcy(200, 0, 0.999), (ColourRgb{254, 254, 254}));
    // Hues past the last sector give black.
    EXPECT_EQ(colourFromHcy(400, 0.5, 0.5), (ColourRgb{0, 0, 0}));
}

TEST(ColourHsv, PixelToHsv)
{
    double h, s, v;
    tolv::pixelToHsv(0xff336699, h, s, v);
    EXPECT_NEAR(h, 210.0, 1e-9);
    EXPECT_NEAR(s, 0.4 / 0.6, 1e-9);
    EXPECT_DOUBLE_EQ(v, 0.6);

    tolv::pixelToHsv(0xff000000, h, s, v);
    EXPECT_EQ(h, 0.0);
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(v, 0.0);
}

TEST(ColourHsv, HsvToPixelKeepsAlphaAndTruncates)
{
    const struct {
        double h, s, v;
        uint32_t expected;
    } cases[] = {
        {0, 1, 1, 0x12ff0000},
        {360, 1, 1, 0x12ff0000},
        // h = 2.5: p = 0.35, t = 0.525, v = 0.7 as (p, v, t).
        {150, 0.5, 0.7, 0x1259b285},
        {123, 0, 0.999, 0x12fefefe},
        {361, 1, 1, 0x12000000},
        {-1, 1, 1, 0x12000000},
    };
    for (const auto& c : cases) {
        uint32_t pixel = 0x12345678;
        EXPECT_TRUE(tolv::hsvToPixel(c.h, c.s, c.v, &pixel));
        EXPECT_EQ(pixel, c.expected) << c.h << " " << c.s << " " << c.v;
    }
}

TEST(ColourHsvFixed, PixelToHsvFixedTruncatesEachStep)
{
    const struct {
        uint32_t colour;
        int h, s, v;
    } cases[] = {
        {0xffff0000, 0, 1000, 255},
        {0xff0000ff, 2400, 1000, 255},
        {0xffff000a, 3582, 1000, 255},
        {0xffff0001, 0, 1000, 255},
        {0xff000000, 0, 0, 0},
        {0xff404040, 0, 0, 64},
        // G max, d = 192: (0 - 64) * 100 / 192 truncates to -33, plus 200, times 6.
        {0xff40c000, 1002, 1000, 192},
        // d = 160: S = 160000 / 192 truncates to 833.
        {0xff40c020, 1080, 833, 192},
    };
    for (const auto& c : cases) {
        int h = -7, s = -7, v = -7;
        EXPECT_TRUE(tolv::pixelToHsvFixed(c.colour, h, s, v));
        EXPECT_EQ(std::tie(h, s, v), std::tie(c.h, c.s, c.v)) << std::hex << c.colour;
    }
}

TEST(ColourHsvFixed, HsvToPixelFixed)
{
    const struct {
        int h, s, v;
        uint32_t expected;
    } cases[] = {
        {3600, 1000, 255, 0x80ff0000},
        {0, 1000, 255, 0x80ff0000},
        {1234, 0, 77, 0x804d4d4d},
        // Sector 2, frac 41, F 410: p = 89, t = 705 * 178 / 1000 = 125, as (p, v, t).
        {1450, 500, 178, 0x8059b27d},
        {-700, 500, 178, 0x80000000},
        {3601, 500, 178, 0x80000000},
    };
    for (const auto& c : cases) {
        uint32_t pixel = 0x80123456;
        EXPECT_TRUE(tolv::hsvToPixelFixed(c.h, c.s, c.v, &pixel));
        EXPECT_EQ(pixel, c.expected) << c.h << " " << c.s << " " << c.v;
    }
}

TEST(ColourHsl, PixelToHsl)
{
    double h, l, s;
    tolv::pixelToHsl(0xff336699, h, l, s);
    EXPECT_NEAR(h, 210.0, 1e-9);
    EXPECT_NEAR(l, 0.4, 1e-12);
    EXPECT_NEAR(s, 0.5, 1e-12);

    // Lightness above one half uses the other saturation form: (1 - 0.6) / (2 - 1.6) = 1.
    tolv::pixelToHsl(0xffff9999, h, l, s);
    EXPECT_NEAR(l, 0.8, 1e-12);
    EXPECT_NEAR(s, 1.0, 1e-12);
    EXPECT_NEAR(h, 0.0, 1e-12);

    tolv::pixelToHsl(0x00808080, h, l, s);
    EXPECT_EQ(h, 0.0);
    EXPECT_EQ(s, 0.0);
    EXPECT_DOUBLE_EQ(l, 128 / 255.0);
}

TEST(ColourHsl, HslToPixelAndComponent)
{
    uint32_t pixel = 0x7f000000;
    // m2 = 0.45, m1 = 0.15: R at 210 falls on the descending ramp (0.3), B wraps to 330 (m1).
    tolv::hslToPixel(90, 0.3, 0.5, &pixel);
    EXPECT_EQ(pixel, 0x7f4c7226u);
    // Lightness above one half: m2 = 0.85, m1 = 0.55.
    tolv::hslToPixel(0, 0.7, 0.5, &pixel);
    EXPECT_EQ(pixel, 0x7fd88c8cu);
    tolv::hslToPixel(45, 0.999, 0, &pixel);
    EXPECT_EQ(pixel, 0x7ffefefeu);

    EXPECT_DOUBLE_EQ(tolv::hslComponent(0, 1, 390), 0.5);
    EXPECT_DOUBLE_EQ(tolv::hslComponent(0, 1, -330), 0.5);
    EXPECT_DOUBLE_EQ(tolv::hslComponent(0, 1, 100), 1.0);
    EXPECT_DOUBLE_EQ(tolv::hslComponent(0, 1, 225), 0.25);
    EXPECT_DOUBLE_EQ(tolv::hslComponent(0.2, 1, 300), 0.2);
}

TEST(ColourPredicates, IgnoreAlpha)
{
    EXPECT_TRUE(tolv::isBlack(0xff000000));
    EXPECT_TRUE(tolv::isBlack(0x00000000));
    EXPECT_FALSE(tolv::isBlack(0x00000100));
    EXPECT_TRUE(tolv::isWhite(0x00ffffff));
    EXPECT_FALSE(tolv::isWhite(0xfffffeff));
    EXPECT_TRUE(tolv::isBlackOrWhite(0x12ffffff));
    EXPECT_FALSE(tolv::isBlackOrWhite(0xff808080));

    const uint32_t grey[] = {0x00000000, 0xff7f7f7f, 0x12ffffff};
    EXPECT_TRUE(tolv::isGreyRow(grey, 3));
    EXPECT_TRUE(tolv::isGreyRow(nullptr, 0));
    for (uint32_t odd : {0xff7f7f7eu, 0xff7f7e7fu, 0xff7e7f7fu}) {
        const uint32_t row[] = {0xff101010, odd};
        EXPECT_FALSE(tolv::isGreyRow(row, 2)) << std::hex << odd;
    }
}

TEST(ColourText, WritesLowercaseRgbWithoutAlpha)
{
    EXPECT_EQ(tolv::colorToHexText(0x00ff0000), "#ff0000");
    EXPECT_EQ(tolv::colorToHexText(0x120a0b0c), "#0a0b0c");
    EXPECT_EQ(tolv::colorToHexText(0xffABCDEF), "#abcdef");
}

TEST(ColourText, ParsesTheFourForms)
{
    const struct {
        const char* text;
        uint32_t colour;
    } cases[] = {
        {"123", 0xff112233},     {"#f80", 0xffff8800},    {"a1B2c3", 0xffa1b2c3},
        {"#A1b2C3", 0xffa1b2c3}, {"#000000", 0xff000000},
    };
    for (const auto& c : cases) {
        uint32_t out = 0;
        EXPECT_TRUE(tolv::colorFromHexText(out, c.text)) << c.text;
        EXPECT_EQ(out, c.colour) << c.text;
    }
}

TEST(ColourText, RejectsMalformedTextAndLeavesTheOutput)
{
    for (const char* bad :
         {"", "#", "#1234", "12345", "1234", "x123", "#12g", "#1234567", "12 456", "#-12345", "0x1234"}) {
        uint32_t out = 0xdeadbeef;
        EXPECT_FALSE(tolv::colorFromHexText(out, bad)) << bad;
        EXPECT_EQ(out, 0xdeadbeef) << bad;
    }
    // An embedded NUL is a bad digit, not an end of text.
    uint32_t out = 0xdeadbeef;
    EXPECT_FALSE(tolv::colorFromHexText(out, std::string_view("12\0", 3)));
}

TEST(ColourText, RoundTrips)
{
    for (uint32_t c : {0xff000000u, 0xffffffffu, 0xff0a0b0cu, 0xff123456u, 0xfffedcbau}) {
        uint32_t back = 0;
        ASSERT_TRUE(tolv::colorFromHexText(back, tolv::colorToHexText(c)));
        EXPECT_EQ(back, c);
    }
}

} // namespace
