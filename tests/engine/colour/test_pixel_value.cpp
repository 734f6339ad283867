/*
 * These tests pin down the arithmetic on single pixel values: narrowing, grey values, conversion
 * between 32 and 64 bits, channel swaps, differences and memory fills. They also check which paste
 * operations may skip an empty source. Most cases are worked by hand and chosen where truncation,
 * a cap or an ignored alpha byte changes the result. The tests share no state, and the fill tests
 * start from a freshly marked buffer wherever leftover bytes would confuse the result.
 */
#include <gtest/gtest.h>

#include "engine/colour/accent_colours.h"
#include "engine/pixel/paste_op_source.h"
#include "engine/pixel/pixel_value.h"

#include <array>
#include <cstring>

namespace {

// Each maker keeps just the low bits that fit its format, so 0x101 becomes 1 as a one-bit pixel.
TEST(PixelValue, MakingAndFixedColours)
{
    EXPECT_EQ(tolv::toPixel1(0x101), 1);
    EXPECT_EQ(tolv::toPixel8(0x1ff), 0xff);
    EXPECT_EQ(tolv::toPixel16(0x12345), 0x2345);
    EXPECT_EQ(tolv::toPixel32(0x80123456), 0x80123456u);
    EXPECT_EQ(tolv::toPixel64(0x0123456789abcdefull), 0x0123456789abcdefull);

    EXPECT_EQ(tolv::accentColorLight(), 0xff87ccffu);
    EXPECT_EQ(tolv::accentColor(), 0xff559cd1u);
    EXPECT_EQ(tolv::accentColorDark(), 0xff2f75a8u);
}

// The luminance weights add up to 65535, so white gives exactly 255. Every result is truncated:
// pure red has luminance 76.2, and its lightness, half of the largest plus the smallest channel,
// is 127.5.
TEST(PixelValue, GreyValuesIgnoreAlpha)
{
    const struct {
        uint32_t pixel;
        int luminance, average, lightness;
    } cases[] = {
        {0xffffffff, 255, 255, 255},
        {0x00ffffff, 255, 255, 255},
        {0xff000000, 0, 0, 0},
        {0xffff0000, 76, 85, 127},
        {0xff00ff00, 149, 85, 127},
        {0xff0000ff, 29, 85, 127},
        // (16 * 19595 + 240 * 38469 + 128 * 7471) / 65535 = 10502368 / 65535.
        {0x0010f080, 160, 128, 128},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tolv::luminance(&c.pixel), c.luminance) << std::hex << c.pixel;
        EXPECT_EQ(tolv::luminanceOf(&c.pixel), c.luminance) << std::hex << c.pixel;
        EXPECT_EQ(tolv::averageRGB(&c.pixel), c.average) << std::hex << c.pixel;
        EXPECT_EQ(tolv::lightness(&c.pixel), c.lightness) << std::hex << c.pixel;
    }
}

// A byte becomes the high half of its 16-bit channel with a zero low half, so 0xff widens to
// 0xff00, not 0xffff. Narrowing drops the low half, which makes the round trip exact.
TEST(PixelValue, ConversionsBetween32And64Bits)
{
    EXPECT_EQ(tolv::pixel32To64(0xffffffff), 0xff00ff00ff00ff00ull);
    EXPECT_EQ(tolv::pixel32To64(0x12345678), 0x1200340056007800ull);
    EXPECT_EQ(tolv::pixel64To32(0x12ab34cd56ef7801ull), 0x12345678u);
    EXPECT_EQ(tolv::pixel64To32(0xffffffffffffffffull), 0xffffffffu);
    // The counter is 64 bits wide so that it can pass 0xffffffff and end the loop; a 32-bit one
    // would wrap round.
    for (uint64_t v = 0; v <= 0xffffffffull; v += 65521)
        ASSERT_EQ(tolv::pixel64To32(tolv::pixel32To64(static_cast<uint32_t>(v))), v);

    // Arguments run from the top channel down, and bits above the low 16 are cut off so that they
    // can't spill into a neighbour.
    EXPECT_EQ(tolv::makePixel64(0x1ffff, 2, 3, 0x10004), 0xffff000200030004ull);
}

TEST(PixelValue, SwapRedBlue)
{
    EXPECT_EQ(tolv::swapRedBlueValue(0x11223344), 0x11443322u);
    uint32_t p = 0xaabbccdd;
    tolv::swapRedBlue(&p);
    EXPECT_EQ(p, 0xaaddccbbu);
    tolv::swapRedBlue(&p);
    EXPECT_EQ(p, 0xaabbccddu);
    EXPECT_EQ(tolv::midGrayColor(), 0xff808080u);
}

TEST(PixelValue, Differences)
{
    const uint8_t b0 = 0, b1 = 1, b2 = 2, b3 = 3, b10 = 10, b250 = 250;
    // Just the lowest bit counts, so 2 equals 0 and 3 equals 1; differing bits give the full 255.
    EXPECT_EQ(tolv::pixelDiff1(&b1, &b0), 255);
    EXPECT_EQ(tolv::pixelDiff1(&b2, &b0), 0);
    EXPECT_EQ(tolv::pixelDiff1(&b3, &b1), 0);
    EXPECT_EQ(tolv::pixelDiff8(&b10, &b250), 240);
    EXPECT_EQ(tolv::pixelDiff8(&b250, &b10), 240);

    // The differences are channel sums divided by 3, but a nonzero sum gives at least 1. With
    // alpha the divisor stays 3: (255 + 9) / 3 = 88, and 1020 / 3 = 340 is held to 255. The
    // squared distance ignores alpha.
    const struct {
        uint32_t a, b;
        int rgb, all, distSq;
    } cases[] = {
        {0xff102030, 0xff102030, 0, 0, 0},   {0xff102030, 0xff102031, 1, 1, 1},
        {0xff000000, 0x00000000, 0, 85, 0},  {0x00000000, 0xffffffff, 255, 255, 3 * 255 * 255},
        {0x000a0000, 0x00000000, 3, 3, 100}, {0x00010203, 0xff040506, 3, 88, 27},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tolv::pixelDiffRGB(&c.a, &c.b), c.rgb) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(tolv::pixelDiffRGB(&c.b, &c.a), c.rgb) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(tolv::pixelDiff32(&c.a, &c.b), c.all) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(tolv::colorDistanceSq(&c.a, &c.b), c.distSq) << std::hex << c.a << " " << c.b;
    }
}

using PixelFillBytes = std::array<uint8_t, 20>;

// The buffer is longer than any fill in the test, so a byte written too far shows up as a lost
// 0xaa.
PixelFillBytes pixelFillMarked()
{
    PixelFillBytes b;
    b.fill(0xaa);
    return b;
}

// Sizes are in bytes. A nonzero value is written only as often as it fits whole, so 6 bytes take
// one 32-bit value and leave two bytes alone; zero clears all 6. The expected bytes assume
// little-endian order.
TEST(PixelValue, FillsWholeValuesAndClearsTailsOnlyForZero)
{
    PixelFillBytes b = pixelFillMarked();
    tolv::fillPixels32(b.data(), 6, 0);
    EXPECT_EQ(b, (PixelFillBytes{0,    0,    0,    0,    0,    0,    0xaa, 0xaa, 0xaa, 0xaa,
                                 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa}));

    b = pixelFillMarked();
    tolv::fillPixels32(b.data(), 6, 1);
    EXPECT_EQ(b, (PixelFillBytes{1,    0,    0,    0,    0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa,
                                 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa}));

    b = pixelFillMarked();
    tolv::fillPixels16(b.data(), 5, 0x0102);
    EXPECT_EQ(b, (PixelFillBytes{2,    1,    2,    1,    0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa,
                                 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa}));

    b = pixelFillMarked();
    tolv::fillPixels64(b.data(), 19, 0x0807060504030201ull);
    EXPECT_EQ(b, (PixelFillBytes{1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8, 0xaa, 0xaa, 0xaa, 0xaa}));
    // The buffer isn't marked again: bytes 16 to 18 still hold 0xaa from the fill before, so their
    // turning to 0 proves that the tail is cleared.
    tolv::fillPixels64(b.data(), 19, 0);
    EXPECT_EQ(b, (PixelFillBytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xaa}));

    b = pixelFillMarked();
    // One-bit fills write whole bytes chosen by the lowest bit: 3 gives 0xff and 2 gives 0.
    tolv::fillPixels1(b.data(), 3, 3);
    tolv::fillPixels1(b.data() + 3, 2, 2);
    tolv::fillPixels8(b.data() + 5, 2, 0x5c);
    EXPECT_EQ(b, (PixelFillBytes{0xff, 0xff, 0xff, 0,    0,    0x5c, 0x5c, 0xaa, 0xaa, 0xaa,
                                 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa}));
}

// The four named operations still have to run where the source is empty, so they must not be
// skipped. The raw codes below stand for operations that may be.
TEST(PixelValue, OpsThatActOnEmptySource)
{
    for (tolv::PasteOp op :
         {tolv::PASTE_COPY, tolv::PASTE_ERASE_OUTSIDE, tolv::PASTE_FILL_UNCOVERED, tolv::PASTE_ERASE_ALPHA_OUTSIDE})
        EXPECT_FALSE(tolv::opSkipsEmptySource(op)) << int(op);
    for (int32_t op : {1, 4, 6, 26, 30, 33, 58})
        EXPECT_TRUE(tolv::opSkipsEmptySource(tolv::PasteOp(op))) << op;
}

} // namespace
