#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/colour_balance.h"
#include "engine/pixel/invert_pixel.h"

// Expected pixels below are worked out by hand from the formulas: blends through
// R(x) = ((x + 1) + ((x + 1) >> 8)) >> 8 with e = R(source alpha x opacity), the hue / chroma /
// luma rebuild with luma = 0.3 R + 0.59 G + 0.11 B, HSL through m1 / m2, integer HSV in tenths
// and thousandths. Every fraction is truncated.

namespace {

using TAdjustRow = std::vector<uint32_t>;

tolv::CImage32 adjustImage(const TAdjustRow& pixels)
{
    tolv::CImage32 image(int32_t(pixels.size()), 1);
    for (size_t x = 0; x < pixels.size(); ++x)
        image.setPixel(int32_t(x), 0, pixels[x]);
    return image;
}

tolv::CImage8 adjustMask(const std::vector<uint8_t>& values)
{
    tolv::CImage8 mask(int32_t(values.size()), 1);
    for (size_t x = 0; x < values.size(); ++x)
        mask.setPixel(int32_t(x), 0, values[x]);
    return mask;
}

TAdjustRow adjustPixels(const tolv::CImage32& image)
{
    TAdjustRow pixels;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            pixels.push_back(image.getPixel(x, y));
    return pixels;
}

TAdjustRow adjusted(const TAdjustRow& pixels, const std::function<void(tolv::CImage32&)>& op)
{
    tolv::CImage32 image = adjustImage(pixels);
    op(image);
    return adjustPixels(image);
}

tolv::TColorBalanceParam redBalance(int32_t amount)
{
    tolv::TColorBalanceParam p;
    p.red = amount;
    return p;
}

uint32_t balanced(uint32_t pixel, const tolv::TColorBalanceParam& params)
{
    tolv::colorBalancePixel(pixel, params);
    return pixel;
}

TEST(ColourBalance, PixelMatchesHandComputedValues)
{
    tolv::TColorBalanceParam green;
    green.green = 512;
    tolv::TColorBalanceParam redBlue = redBalance(512);
    redBlue.blue = 512;
    struct {
        const char* what;
        uint32_t pixel;
        tolv::TColorBalanceParam params;
        uint32_t expected;
    } cases[] = {
        // w = 128, opacity 512 x 128 >> 9 = 128: red over grey gives (191, 63, 63), hue 0,
        // chroma 128/255; back at luma 128/255: max = L + 0.7 C = 217.6, rest L - 0.3 C = 89.6.
        {"mid-grey pulled to red", 0xFF808080u, redBalance(512), 0xFFD95959u},
        {"alpha is kept", 0x40808080u, redBalance(512), 0x40D95959u},
        // (63, 191, 63), hue 120: G = L + 0.41 C = 180.48, R = B = L - 0.59 C = 52.48.
        {"mid-grey pulled to green", 0xFF808080u, green, 0xFF34B434u},
        // Red then blue: (191, 63, 63) -> (95, 31, 159), hue 270, chroma 128/255, f = 0.5:
        // min G = 128 - 0.11 x 128 - 0.3 x 64 = 94.72, R = 158.72, B = 222.72.
        {"amounts apply in order", 0xFF808080u, redBlue, 0xFF9E5EDEu},
        // Lightness 2: w = 2, opacity 2: (3, 1, 1), then L + 0.7 C = 3.4 and L - 0.3 C = 1.4.
        {"lightness 2 is the darkest changed", 0xFF020202u, redBalance(512), 0xFF030101u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(balanced(c.pixel, c.params), c.expected) << c.what;
}

TEST(ColourBalance, ExtremeLightnessStaysUnchanged)
{
    tolv::TColorBalanceParam all{512, 512, 512, 512, 512, 512};
    // Lightness 0, 0, 1, 1, 254, 254, 255.
    for (uint32_t pixel : {0xFF000000u, 0x80000000u, 0xFF010101u, 0xFF020001u, 0xFFFEFEFEu, 0xFFFFFDFDu, 0xFFFFFFFFu}) {
        EXPECT_EQ(balanced(pixel, all), pixel) << std::hex << pixel;
    }
}

TEST(ColourBalance, OnlyPositiveAmountsCountAndLargeOnesSaturate)
{
    tolv::TColorBalanceParam negative{-512, -1, -512, -512, -512, -512};
    for (uint32_t pixel : {0xFF808080u, 0xFFC8643Cu, 0xFF205080u})
        EXPECT_EQ(balanced(pixel, negative), balanced(pixel, tolv::TColorBalanceParam{})) << std::hex << pixel;
    // 1020 x 128 >> 9 = 255 is full strength; a larger amount must not wrap the opacity byte.
    EXPECT_EQ(balanced(0xFF808080u, redBalance(100000)), balanced(0xFF808080u, redBalance(1020)));
    EXPECT_NE(balanced(0xFF808080u, redBalance(1020)), balanced(0xFF808080u, redBalance(656)));
}

TEST(ColourBalance, ImageSkipsTransparentPixels)
{
    // The repeated pixels go through the one-entry cache; the leading 0 through its start value.
    const TAdjustRow in = {0u, 0xFF808080u, 0xFF808080u, 0x00808080u, 0xFF808080u, 0x40808080u, 0x40808080u};
    const TAdjustRow out = {0u, 0xFFD95959u, 0xFFD95959u, 0x00808080u, 0xFFD95959u, 0x40D95959u, 0x40D95959u};
    EXPECT_EQ(adjusted(in, [](tolv::CImage32& i) { i.colorBalance(redBalance(512)); }), out);
}

TEST(ColourBalance, MaskBlendsTheBalancedColour)
{
    const TAdjustRow in = {0xFF808080u, 0xFF808080u, 0xFF808080u, 0x00808080u, 0x80808080u, 0x80808080u};
    const tolv::CImage8 mask = adjustMask({255, 128, 0, 255, 255, 0});
    // (217, 89, 89) onto (128, 128, 128) at e = 128: R(217 x 128 + 128 x 127) = 172,
    // R(89 x 128 + 128 x 127) = 108. Alpha 128 under mask 255 gives the same e = 128.
    const TAdjustRow out = {0xFFD95959u, 0xFFAC6C6Cu, 0xFF808080u, 0x00808080u, 0x80AC6C6Cu, 0x80808080u};
    EXPECT_EQ(adjusted(in, [&](tolv::CImage32& i) { EXPECT_TRUE(i.colorBalanceMasked(mask, redBalance(512))); }), out);
}

// (200, 100, 60): L = 130/255, S = 0.56, hue 17.142857. With lightness factor 0.9,
// L' = 117/255, m2 = 1.56 L' = 182.52/255 and m1 = 51.48/255.
constexpr uint32_t hslTestPixel = 0xFFC8643Cu;

TEST(AdjustHsl, MatchesHandComputedValuesForAnyShift)
{
    struct {
        double shift;
        uint32_t expected;
    } cases[] = {
        {0.0, 0xFFB65833u},   // G = 51.48 + 131.04 x 17.14/60 = 88.92
        {350.0, 0xFFB64333u}, // hue 7.14: G = 51.48 + 131.04 x 7.14/60 = 67.08
        {340.0, 0xFFB63339u}, // hue 357.14: B = 51.48 + 131.04 x 2.86/60 = 57.72
        {-20.0, 0xFFB63339u}, // the same hue from below
        {700.0, 0xFFB63339u},
        {1060.0, 0xFFB63339u}, // three turns less
        // hue 77.14: R = 51.48 + 131.04 x 42.86/60 = 145.08, G = m2, B = m1. Without wrapping,
        // the blue component's hue stays below -360 and blue drops to 0.
        {-300.0, 0xFF91B633u},
        {-660.0, 0xFF91B633u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(adjusted({hslTestPixel}, [&](tolv::CImage32& i) { i.adjustHsl(c.shift, 0.9, 1.0); }),
                  TAdjustRow{c.expected})
            << "shift " << c.shift;
    }
}

TEST(AdjustHsl, FactorsClampAndTransparentPixelsChangeToo)
{
    // Lightness and saturation both held to 1: m1 = m2 = 1, white.
    EXPECT_EQ(adjusted({hslTestPixel}, [](tolv::CImage32& i) { i.adjustHsl(0.0, 10.0, 10.0); }),
              TAdjustRow{0xFFFFFFFFu});
    EXPECT_EQ(adjusted({0x00C8643Cu}, [](tolv::CImage32& i) { i.adjustHsl(0.0, 0.9, 1.0); }), TAdjustRow{0x00B65833u});
}

TEST(AdjustHsl, MaskBlendsTheAdjustedColour)
{
    const TAdjustRow in = {hslTestPixel, hslTestPixel, 0x80C8643Cu, 0x00C8643Cu};
    const tolv::CImage8 mask = adjustMask({255, 0, 255, 255});
    // (182, 88, 51) onto (200, 100, 60) at e = 128: R(23296 + 25400) = 190,
    // R(11264 + 12700) = 93, R(6528 + 7620) = 55. Alpha 0 gives e = 0.
    const TAdjustRow out = {0xFFB65833u, hslTestPixel, 0x80BE5D37u, 0x00C8643Cu};
    EXPECT_EQ(adjusted(in, [&](tolv::CImage32& i) { EXPECT_TRUE(i.adjustHslMasked(mask, 0.0, 0.9, 1.0)); }), out);
}

TEST(AdjustHsvFixed, MatchesHandComputedValues)
{
    struct {
        const char* what;
        uint32_t pixel;
        double shift, saturation, value;
        uint32_t expected;
    } cases[] = {
        // (255, 0, 128): H = int(-12800 / 255) x 6 + 3600 = 3300; + 360 - 3600 = 60:
        // sector 0, f = 100, G = 100 x 255 / 1000 = 25.
        {"hue 3300 turns into 60", 0xFFFF0080u, 36.0, 1.0, 1.0, 0xFFFF1900u},
        // Red at H = 0 shifted by -600 tenths comes round to 3000: sector 5, f = 0, B = V.
        {"negative shift wraps to magenta", 0xFFFF0000u, -60.0, 1.0, 1.0, 0xFFFF00FFu},
        {"two turns less", 0xFFFF0000u, -780.0, 1.0, 1.0, 0xFFFF00FFu},
        {"the same hue from above", 0xFFFF0000u, 300.0, 1.0, 1.0, 0xFFFF00FFu},
        {"alpha is kept", 0x00FF0000u, -60.0, 1.0, 1.0, 0x00FF00FFu},
        // S = 500, V = 127: t = p = 500 x 127 / 1000 = 63.
        {"factors scale S and V", 0xFFFF0000u, 0.0, 0.5, 0.5, 0xFF7F3F3Fu},
        // V = 200 x 1500 / 1000 = 300, held at 255; S held at 1000.
        {"value and saturation cap", 0xFFC80000u, 0.0, 3.0, 1.5, 0xFFFF0000u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(adjusted({c.pixel}, [&](tolv::CImage32& i) { i.adjustHsvFixed(c.shift, c.saturation, c.value); }),
                  TAdjustRow{c.expected})
            << c.what;
    }
}

TEST(AdjustHsvFixed, MaskBlendsTheAdjustedColour)
{
    // Magenta onto red at e = 128: B = R(255 x 128) = 128.
    const TAdjustRow in = {0xFFFF0000u, 0xFFFF0000u, 0x80FF0000u, 0xFFFF0000u, 0u};
    const tolv::CImage8 mask = adjustMask({255, 128, 255, 0, 255});
    const TAdjustRow out = {0xFFFF00FFu, 0xFFFF0080u, 0x80FF0080u, 0xFFFF0000u, 0u};
    EXPECT_EQ(adjusted(in, [&](tolv::CImage32& i) { EXPECT_TRUE(i.adjustHsvFixedMasked(mask, -60.0, 1.0, 1.0)); }),
              out);
}

TEST(InvertAndGrey, PixelAndValueInvertOnlyWithTheFlag)
{
    uint32_t pixel = 0x80123456u;
    tolv::invertPixel(pixel, false);
    EXPECT_EQ(pixel, 0x80123456u);
    tolv::invertPixel(pixel, true);
    EXPECT_EQ(pixel, 0x80EDCBA9u);
    uint8_t value = 10;
    tolv::invertValue(value, false);
    EXPECT_EQ(value, 10);
    tolv::invertValue(value, true);
    EXPECT_EQ(value, 245);
}

TEST(InvertAndGrey, ImageOperationsPlainAndMasked)
{
    // (R, G, B) = (30, 60, 90): average 60; luminance (587850 + 2308140 + 672390) / 65535 = 54.
    // (18, 52, 86): average 52; luminance (352710 + 2000388 + 642506) / 65535 = 45.
    const uint32_t p = 0xFF1E3C5Au;
    const TAdjustRow in = {p, p, p, 0x001E3C5Au, 0x80123456u};
    const tolv::CImage8 mask = adjustMask({255, 128, 0, 255, 1});
    struct {
        const char* what;
        std::function<void(tolv::CImage32&)> op;
        TAdjustRow expected;
    } cases[] = {
        {"invert",
         [](tolv::CImage32& i) { i.invert(); },
         {0xFFE1C3A5u, 0xFFE1C3A5u, 0xFFE1C3A5u, 0x00E1C3A5u, 0x80EDCBA9u}},
        // Any non-zero mask value inverts fully.
        {"invert masked",
         [&](tolv::CImage32& i) { EXPECT_TRUE(i.invertMasked(mask)); },
         {0xFFE1C3A5u, 0xFFE1C3A5u, p, 0x00E1C3A5u, 0x80EDCBA9u}},
        {"average",
         [](tolv::CImage32& i) { i.greyByAverage(); },
         {0xFF3C3C3Cu, 0xFF3C3C3Cu, 0xFF3C3C3Cu, 0x001E3C5Au, 0x80343434u}},
        // m = 128: (128 x 60 + 127 x c) / 255 gives B 74, G 60, R 45; (0x12, 0x34, 0x56) at m = 1:
        // (52 + 254 c) / 255 gives 18, 52, 85.
        {"average masked",
         [&](tolv::CImage32& i) { EXPECT_TRUE(i.greyByAverageMasked(mask)); },
         {0xFF3C3C3Cu, 0xFF2D3C4Au, p, 0x001E3C5Au, 0x80123455u}},
        {"luminance",
         [](tolv::CImage32& i) { i.greyByLuminance(); },
         {0xFF363636u, 0xFF363636u, 0xFF363636u, 0x001E3C5Au, 0x802D2D2Du}},
        // m = 128: (128 x 54 + 127 x c) / 255 gives B 71, G 56, R 42; at m = 1 with grey 45:
        // (45 + 254 c) / 255 gives 18, 51, 85.
        {"luminance masked",
         [&](tolv::CImage32& i) { EXPECT_TRUE(i.greyByLuminanceMasked(mask)); },
         {0xFF363636u, 0xFF2A3847u, p, 0x001E3C5Au, 0x80123355u}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(adjusted(in, c.op), c.expected) << c.what;
}

TEST(ColourAdjustMask, MaskOfAnotherSizeChangesNothing)
{
    const TAdjustRow in = {0xFF808080u, 0xFF1E3C5Au};
    const tolv::CImage8 narrow = adjustMask({255});
    tolv::CImage8 tall(2, 2);
    tall.fill(255);
    uint8_t table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = uint8_t(255 - i);
    for (const tolv::CImage8* mask : {&narrow, static_cast<const tolv::CImage8*>(&tall)}) {
        const std::function<bool(tolv::CImage32&)> ops[] = {
            [&](tolv::CImage32& i) { return i.colorBalanceMasked(*mask, redBalance(512)); },
            [&](tolv::CImage32& i) { return i.adjustHslMasked(*mask, 30.0, 1.0, 1.0); },
            [&](tolv::CImage32& i) { return i.adjustHsvFixedMasked(*mask, 30.0, 1.0, 1.0); },
            [&](tolv::CImage32& i) { return i.invertMasked(*mask); },
            [&](tolv::CImage32& i) { return i.greyByAverageMasked(*mask); },
            [&](tolv::CImage32& i) { return i.greyByLuminanceMasked(*mask); },
            [&](tolv::CImage32& i) { return i.applyTablesMasked(*mask, table, table, table); },
        };
        for (size_t k = 0; k < std::size(ops); ++k) {
            tolv::CImage32 image = adjustImage(in);
            EXPECT_FALSE(ops[k](image)) << k;
            EXPECT_EQ(adjustPixels(image), in) << k;
        }
    }
}

TEST(ColourAdjustMask, OpaquePixelUnderFullMaskGetsTheUnmaskedResult)
{
    TAdjustRow in;
    for (uint32_t i = 0; i < 64; ++i)
        in.push_back(0xFF000000u | (i * 0x3B1F07u + 0x102030u));
    tolv::CImage8 mask(int32_t(in.size()), 1);
    mask.fill(255);
    const struct {
        const char* what;
        std::function<void(tolv::CImage32&)> plain;
        std::function<bool(tolv::CImage32&)> masked;
    } cases[] = {
        {"balance",
         [](tolv::CImage32& i) {
             i.colorBalance({300, 0, 0, 200, 0, 90});
         },
         [&](tolv::CImage32& i) {
             return i.colorBalanceMasked(mask, {300, 0, 0, 200, 0, 90});
         }},
        {"hsl", [](tolv::CImage32& i) { i.adjustHsl(-75.0, 1.1, 0.7); },
         [&](tolv::CImage32& i) { return i.adjustHslMasked(mask, -75.0, 1.1, 0.7); }},
        {"hsv", [](tolv::CImage32& i) { i.adjustHsvFixed(-75.0, 1.1, 0.7); },
         [&](tolv::CImage32& i) { return i.adjustHsvFixedMasked(mask, -75.0, 1.1, 0.7); }},
    };
    for (const auto& c : cases) {
        tolv::CImage32 plain = adjustImage(in);
        tolv::CImage32 masked = adjustImage(in);
        c.plain(plain);
        EXPECT_TRUE(c.masked(masked));
        EXPECT_EQ(adjustPixels(masked), adjustPixels(plain)) << c.what;
        EXPECT_NE(adjustPixels(plain), in) << c.what;
    }
}

} // namespace
