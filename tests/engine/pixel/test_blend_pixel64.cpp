/*
 * Checks the in-place kernels that blend one pixel of four 16-bit channels (blue lowest, alpha
 * highest) or a single 16-bit value. Each kernel is first held to results worked out by hand, then
 * swept over its whole opacity range against blend64ref or arithmetic repeated in the test. The
 * kernels overwrite their first argument, so the sweeps pass a copy and keep the original for the
 * expected value and the failure text. Fixed seeds make a failing pair come back on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "engine/pixel/blend_pixel64.h"
#include "tests/engine/base/blend64_reference.h"

namespace {

// Channel values that sit on the kernels' branch points, mixed with random ones.
uint64_t blendPixel64Channel(std::mt19937_64& rng)
{
    static constexpr uint64_t edges[] = {0, 1, 0x7fff, 0x8000, 0xff00, 0xfffe, 0xffff};
    const uint64_t r = rng();
    // The low two bits send about one draw in four to the edges; the index uses bits 8 up and the
    // plain value bits 16 to 31, so neither is skewed by that choice.
    return (r & 3) == 0 ? edges[(r >> 8) % 7] : (r >> 16) & 0xffff;
}

uint64_t blendPixel64Random(std::mt19937_64& rng)
{
    uint64_t p = 0;
    for (int c = 0; c < 4; ++c)
        p |= blendPixel64Channel(rng) << (16 * c);
    return p;
}

TEST(BlendPixel64, NormalKeepsAlphaAndMixesByEffectiveAlpha)
{
    // e = sA = 32768: B = (65535 * 32768 + 4096 * 32767) / 65535 = 34815, G = 32768, R = 32767.
    const uint64_t d = 0x8000'ffff'0000'1000ull;
    const uint64_t s = 0x8000'0000'ffff'ffffull;
    uint64_t full = d;
    tolv::blendPixelNormal64(full, s, 0xffff);
    EXPECT_EQ(full, 0x8000'7fff'8000'87ffull);
    // An opaque source at o16 = 32768 gives the same e = 32768.
    uint64_t half = d;
    tolv::blendPixelNormal64(half, s | 0xffff'0000'0000'0000ull, 32768);
    EXPECT_EQ(half, 0x8000'7fff'8000'87ffull);

    uint64_t copied = 0x1234'0001'0002'0003ull;
    tolv::blendPixelNormal64(copied, 0xffff'aaaa'bbbb'ccccull, 0xffff);
    EXPECT_EQ(copied, 0x1234'aaaa'bbbb'ccccull);

    // Both rounds have an effective alpha of 0, first from zero opacity with an opaque source,
    // then from full opacity with a transparent one.
    for (uint16_t o : {uint16_t(0), uint16_t(0xffff)}) {
        uint64_t untouched = 0x8000'1111'2222'3333ull;
        tolv::blendPixelNormal64(untouched, o == 0 ? 0xffff'ffff'ffff'ffffull : 0x0000'ffff'ffff'ffffull, o);
        EXPECT_EQ(untouched, 0x8000'1111'2222'3333ull);
    }
}

TEST(BlendPixel64, NormalAlphaComputesCoverageWeightedColour)
{
    // e = 32768, m = 3221159936, f = 49151, w = 16383:
    // B = 65535 * 32768 / 49151 = 43690, G equal channels stay, R = (1000 * 16383 + 3000 * 32768) / 49151 = 2333.
    uint64_t d = 0x8000'03e8'ffff'0000ull;
    // The new alpha is (65535 * 65536 - 32768 * 32768) / 65535 = 3221159936 / 65535 = 49151, which
    // is 0xbfff.
    tolv::blendPixelNormalAlpha64(d, 0xffff'0bb8'ffff'ffffull, 32768);
    EXPECT_EQ(d, 0xbfff'091d'ffff'aaaaull);

    // Opacity 0 onto a half-transparent pixel: f equals dA and the colour divides back exactly.
    uint64_t half = 0x8000'1234'5678'9abcull;
    tolv::blendPixelNormalAlpha64(half, 0xffff'ffff'ffff'ffffull, 0);
    EXPECT_EQ(half, 0x8000'1234'5678'9abcull);

    // Nothing over nothing stays nothing.
    uint64_t empty = 0x0000'1111'2222'3333ull;
    // With both alphas 0 the combined alpha is 0 too, so there is nothing to divide the colour by
    // and the destination's colour must survive.
    tolv::blendPixelNormalAlpha64(empty, 0x0000'ffff'ffff'ffffull, 0xffff);
    EXPECT_EQ(empty, 0x0000'1111'2222'3333ull);
}

TEST(BlendPixel64, NormalOf64OntoBytesUsesHighBytesAndKeepsAlpha)
{
    // e = R((255 * 32768) >> 8) = 128: B = R(0x30 * 127 + 0x80 * 128) = 88, G = R(0x20 * 127) = 15,
    // R = R(0x10 * 127 + 0xff * 128) = 135.
    uint32_t d = 0x80102030u;
    tolv::blendPixelNormal64To32(d, 0x8000'ff00'0000'80ffull, 255);
    EXPECT_EQ(d, 0x80870f58u);

    // An opaque source at full opacity lands exactly on its high bytes.
    uint32_t opaque = 0x40000000u;
    // Low bytes are dropped, not rounded: 0x12ff gives 0x12 and 0x56aa gives 0x56.
    tolv::blendPixelNormal64To32(opaque, 0xffff'12ff'3400'56aaull, 255);
    EXPECT_EQ(opaque, 0x40123456u);
}

TEST(BlendPixel64, Value16)
{
    struct Case {
        uint16_t d, s, o, expected;
    };
    // The two end opacities need their own branches, since the weights sum to 65535 but the shift
    // divides by 65536: the formula alone would turn 1000 into 999 at opacity 0 and 60000 into
    // 59999 at 0xffff.
    const Case cases[] = {
        {1000, 60000, 0, 1000},
        {1000, 60000, 0xffff, 60000},
        {1000, 60000, 16384, 15749},   // (49151 * 1000 + 16384 * 60000) >> 16
        {65535, 65535, 0xfffe, 65534}, // the shift by 16 falls one short of the source
    };
    for (const Case& c : cases) {
        uint16_t d = c.d;
        tolv::blendValue16(d, c.s, c.o);
        EXPECT_EQ(d, c.expected) << c.d << " " << c.s << " " << c.o;
    }
}

TEST(BlendPixel64, KernelsMatchReferenceOverEveryOpacity)
{
    std::mt19937_64 rng(124);
    // The counter is wider than the opacity because a uint16_t would wrap after 0xffff and the
    // loop would never end.
    for (uint32_t o = 0; o <= 0xffff; ++o) {
        for (int i = 0; i < 4; ++i) {
            const uint64_t d = blendPixel64Random(rng);
            const uint64_t s = blendPixel64Random(rng);
            uint64_t n = d;
            tolv::blendPixelNormal64(n, s, static_cast<uint16_t>(o));
            ASSERT_EQ(n, blend64ref::normal(d, s, o)) << std::hex << d << " " << s << " " << o;
            uint64_t a = d;
            tolv::blendPixelNormalAlpha64(a, s, static_cast<uint16_t>(o));
            ASSERT_EQ(a, blend64ref::normalAlpha(d, s, o)) << std::hex << d << " " << s << " " << o;
        }
    }
}

TEST(BlendPixel64, NormalAlphaStaysWithinTheChannelRange)
{
    // The reference keeps full 64-bit results, so an overflowing channel would show as a carry
    // into the next one; compare the unpacked values instead.
    std::mt19937_64 rng(1124);
    for (int i = 0; i < 300000; ++i) {
        const uint64_t d = blendPixel64Random(rng);
        const uint64_t s = blendPixel64Random(rng);
        const uint64_t o = blendPixel64Channel(rng);
        // Only the reference runs here; the result carries over to the kernel through the equality
        // that KernelsMatchReferenceOverEveryOpacity demands.
        const blend64ref::Px r = blend64ref::unpack(blend64ref::normalAlpha(d, s, o));
        const blend64ref::Px dp = blend64ref::unpack(d);
        const blend64ref::Px sp = blend64ref::unpack(s);
        // Alpha is left out because it may exceed both inputs: 0x8000 under an effective 0x8000
        // gives 0xbfff. A colour is a weighted mean rounded down, so the larger input bounds it.
        for (int c = 0; c < 3; ++c)
            ASSERT_LE(r[c], std::max(dp[c], sp[c])) << std::hex << d << " " << s << " " << o;
    }
}

TEST(BlendPixel64, NormalOf64OntoBytesMatchesReferenceOverEveryOpacity)
{
    std::mt19937_64 rng(2124);
    for (uint32_t o = 0; o <= 255; ++o) {
        for (int i = 0; i < 2000; ++i) {
            const uint64_t s = blendPixel64Random(rng);
            const uint32_t d = static_cast<uint32_t>(rng());
            // The product peaks at 255 * 65535 = 16711425, well inside 32 bits, and the shift
            // brings it down to at most 65279 before r8 reduces it to a byte weight.
            const uint32_t e = blend64ref::r8((o * static_cast<uint32_t>(s >> 48)) >> 8);
            uint32_t expected = d & 0xff000000u;
            for (int c = 0; c < 3; ++c) {
                const uint32_t dc = (d >> (8 * c)) & 0xff;
                const uint32_t sc = static_cast<uint32_t>((s >> (16 * c)) & 0xffff) >> 8;
                expected |= blend64ref::r8(dc * (255 - e) + sc * e) << (8 * c);
            }
            uint32_t got = d;
            tolv::blendPixelNormal64To32(got, s, static_cast<uint8_t>(o));
            ASSERT_EQ(got, expected) << std::hex << d << " " << s << " " << o;
        }
    }
}

TEST(BlendPixel64, Value16MatchesFormulaOverEveryOpacity)
{
    std::mt19937_64 rng(3124);
    for (uint32_t o = 0; o <= 0xffff; ++o) {
        const uint32_t d = rng() & 0xffff;
        const uint32_t s = rng() & 0xffff;
        // The weights sum to 65535, so the sum is at most 65535 * 65535 = 4294836225 and still
        // fits in uint32_t.
        const uint32_t expected = o == 0 ? d : o == 0xffff ? s : ((65535 - o) * d + o * s) >> 16;
        uint16_t got = static_cast<uint16_t>(d);
        tolv::blendValue16(got, static_cast<uint16_t>(s), static_cast<uint16_t>(o));
        ASSERT_EQ(got, expected) << d << " " << s << " " << o;
    }
}

} // namespace
