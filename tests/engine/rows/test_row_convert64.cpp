/*
 * Checks the row functions that blend between pixel depths: blendRow64To32 writes 16-bit channels
 * onto 8-bit ones, and blendRow32To64 goes the other way. Two reference functions restate the
 * per-pixel rules, built on small helpers that widen, narrow and blend a pixel. Hand-worked cases
 * pin the rounding, and random sweeps then compare whole rows with the references. Opacity has the
 * width of the destination's channels, 8 bits towards 32-bit pixels and 16 bits towards 64-bit
 * ones, which is why there are two parameter builders.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/rows/row_convert64.h"
#include "tests/engine/base/blend64_reference.h"

namespace {

// Besides the ends, the edge values sit on both sides of byte boundaries. 0xff and 0x100 differ by
// one, yet narrow to 0 and 1, so a kernel that rounds instead of cutting off the low byte would be
// noticed.
uint64_t rowConvert64Channel(std::mt19937_64& rng)
{
    static constexpr uint64_t edges[] = {0, 1, 0xff, 0x100, 0x7fff, 0x8000, 0xff00, 0xfffe, 0xffff};
    const uint64_t r = rng();
    return (r & 3) == 0 ? edges[(r >> 8) % 9] : (r >> 16) & 0xffff;
}

uint64_t rowConvert64Pixel(std::mt19937_64& rng)
{
    uint64_t p = 0;
    for (int c = 0; c < 4; ++c)
        p |= rowConvert64Channel(rng) << (16 * c);
    return p;
}

// Half of the pixels take alpha from the short list and half take a random byte, so alpha 0 and
// 255 each appear in about one pixel in ten and the transparent and opaque branches are met often.
// The colour comes from bits 32 to 55, apart from the bits used for a random alpha.
uint32_t rowConvert64Pixel32(std::mt19937_64& rng)
{
    static constexpr uint32_t alphas[] = {0, 1, 128, 254, 255};
    const uint64_t r = rng();
    const uint32_t a = (r & 1) ? alphas[(r >> 1) % 5] : static_cast<uint32_t>(r >> 8) & 0xff;
    return (static_cast<uint32_t>(r >> 32) & 0x00ffffffu) | (a << 24);
}

// Each byte moves to the high half of its 16-bit channel and the low half stays 0, which
// multiplies it by 256. An opaque 255 becomes 65280, so a widened pixel never has alpha 65535.
uint64_t rowConvert64Widen(uint32_t p)
{
    uint64_t w = 0;
    for (int c = 0; c < 4; ++c)
        w |= static_cast<uint64_t>((p >> (8 * c)) & 0xff) << (16 * c + 8);
    return w;
}

// Keeps the high byte of each channel and drops the rest, so 0x12ff becomes 0x12. It undoes the
// widening exactly, but the reverse trip is lossy: 0xffff comes back as 0xff00.
uint32_t rowConvert64Narrow(uint64_t p)
{
    uint32_t n = 0;
    for (int c = 0; c < 4; ++c)
        n |= static_cast<uint32_t>((p >> (16 * c + 8)) & 0xff) << (8 * c);
    return n;
}

// The 32-bit normal kernels, written from their formulas.
uint32_t rowConvert64RefNormal64To32(uint32_t d, uint64_t s, uint32_t o)
{
    // The weight is formed from the full 16-bit alpha before it is reduced to a byte: alpha 0x8000
    // at opacity 255 gives 8355840 >> 8 = 32640 and e = 128.
    const uint32_t e = blend64ref::r8((o * static_cast<uint32_t>(s >> 48)) >> 8);
    uint32_t out = d & 0xff000000u;
    for (int c = 0; c < 3; ++c) {
        const uint32_t dc = (d >> (8 * c)) & 0xff;
        const uint32_t sc = static_cast<uint32_t>(s >> (16 * c + 8)) & 0xff;
        // With e = 128, a destination channel of 16 under a source of 255 gives 16 * 127 + 255 *
        // 128 = 34672, which reduces to 135 (0x87).
        out |= blend64ref::r8(dc * (255 - e) + sc * e) << (8 * c);
    }
    return out;
}

uint32_t rowConvert64RefNormalAlpha32(uint32_t d, uint32_t s, uint32_t o)
{
    const uint32_t da = d >> 24;
    const uint32_t p = (s >> 24) * o;
    const uint32_t e = blend64ref::r8(p);
    // This is the resulting alpha scaled by 255. It also equals (255 - e) * da + p, the sum of the
    // two colour weights below, so dividing by it gives a true weighted mean.
    const uint32_t m = 255 * da + p - da * e;
    // Happens when the destination is transparent and the source adds nothing; without this return
    // the colour division would be by zero.
    if (m == 0)
        return d;
    uint32_t out = blend64ref::r8(m) << 24;
    for (int c = 0; c < 3; ++c) {
        const uint32_t dc = (d >> (8 * c)) & 0xff;
        const uint32_t sc = (s >> (8 * c)) & 0xff;
        out |= (dc == sc ? dc : ((255 - e) * da * dc + p * sc) / m) << (8 * c);
    }
    return out;
}

uint32_t rowConvert64Ref64To32(int op, uint32_t o, uint32_t d, uint64_t s)
{
    // The zero and opaque tests use all 16 bits. A source alpha of 0xff00 is therefore not opaque
    // here, though it narrows to 255.
    const uint32_t sA = static_cast<uint32_t>(s >> 48);
    const uint32_t da = d >> 24;
    const uint32_t colour = rowConvert64Narrow(s) & 0x00ffffffu;
    switch (op) {
    case 0:
        return rowConvert64Narrow(s);
    case 6:
        if (sA == 0)
            return d;
        if (sA == 0xffff && o == 255)
            return colour | (d & 0xff000000u);
        return rowConvert64RefNormal64To32(d, s, o);
    case 40:
        if (sA == 0)
            return d;
        // Full opacity needs its own form: alpha 0x8000 gives 128 by >> 8, while (32768 * 255) >>
        // 16 would give 127. This test must precede the mixing branches, because a transparent
        // destination has no colour worth weighting.
        if (da == 0)
            return colour | ((o == 255 ? sA >> 8 : (sA * o) >> 16) << 24);
        if (sA == 0xffff && o == 255)
            return colour | 0xff000000u;
        if (da == 255)
            return rowConvert64RefNormal64To32(d, s, o);
        // The partly transparent case works on the narrowed source. An alpha such as 0x00ff passes
        // the zero test above but narrows to 0, and the formula then returns the destination
        // unchanged.
        return rowConvert64RefNormalAlpha32(d, rowConvert64Narrow(s), o);
    case 30: {
        if (sA == 0)
            return d;
        // Signed, so that erasing more than is there goes below zero and can be clamped: 16 - 32
        // ends as alpha 0 instead of wrapping to a large value.
        int64_t a;
        if (o == 255) {
            a = sA == 0xffff ? 0 : int64_t(da) - (sA >> 8);
        } else {
            const uint32_t x = o * sA;
            // Divides by 255 and by 256 in one step. For o = 128 and alpha 65535, x = 8388480 and
            // the result is 128, so an alpha of 200 drops to 72.
            a = int64_t(da) - (((x + 1) + ((x + 1) >> 8)) >> 16);
        }
        return (d & 0x00ffffffu) | (static_cast<uint32_t>(a < 0 ? 0 : a) << 24);
    }
    default:
        return d;
    }
}

// Onto a transparent pixel, alpha is the 16-bit opacity times the source byte, shifted down by 8:
// 65535 * 128 >> 8 = 32767, not 32768. Otherwise the source is widened first and blended by the
// 16-bit reference. Op 6 has no case in this direction and leaves the pixel alone.
uint64_t rowConvert64Ref32To64(int op, uint64_t o16, uint64_t d, uint32_t s)
{
    const uint64_t sa = s >> 24;
    switch (op) {
    case 0:
        return rowConvert64Widen(s);
    case 40:
        if (sa == 0)
            return d;
        if ((d >> 48) != 0)
            return blend64ref::normalAlpha(d, rowConvert64Widen(s), o16);
        return (rowConvert64Widen(s) & 0xffffffffffffull) | (((o16 * sa) >> 8) << 48);
    default:
        return d;
    }
}

tolv::TLayerBlend rowConvert64Param32(tolv::PasteOp op, uint8_t o)
{
    tolv::TLayerBlend p;
    p.op = op;
    p.opacity = o;
    return p;
}

tolv::TLayerBlend64 rowConvert64Param64(tolv::PasteOp op, uint16_t o16)
{
    tolv::TLayerBlend64 p;
    p.op = op;
    p.opacity = o16;
    return p;
}

TEST(RowConvert64, WideningAndNarrowingRoundTrip)
{
    const uint32_t src[2] = {0xff102030u, 0x00000001u};
    uint64_t wide[2] = {};
    tolv::blendRow32To64(rowConvert64Param64(tolv::PASTE_COPY, 0xffff), src, 0, wide, 0, 2);
    EXPECT_EQ(wide[0], 0xff00'1000'2000'3000ull); // opaque widens to 65280
    EXPECT_EQ(wide[1], 0x0000'0000'0000'0100ull);
    uint32_t back[2] = {};
    // Reads the row written by the first call, so a widening error would surface here too.
    tolv::blendRow64To32(rowConvert64Param32(tolv::PASTE_COPY, 255), wide, 0, back, 0, 2);
    EXPECT_EQ(back[0], 0xff102030u);
    EXPECT_EQ(back[1], 0x00000001u);
}

TEST(RowConvert64, NormalAlpha32To64OntoTransparentScalesAlpha)
{
    const uint32_t src[2] = {0x80ffffffu, 0x00ffffffu};
    uint64_t dst[2] = {0, 0x0000'1111'2222'3333ull};
    tolv::blendRow32To64(rowConvert64Param64(tolv::PASTE_NORMAL_ALPHA, 0xffff), src, 0, dst, 0, 2);
    EXPECT_EQ(dst[0], 0x7fff'ff00'ff00'ff00ull); // (65535 * 128) >> 8
    EXPECT_EQ(dst[1], 0x0000'1111'2222'3333ull);
}

TEST(RowConvert64, HandComputed64To32)
{
    struct Case {
        tolv::PasteOp op;
        uint8_t o;
        uint32_t d;
        uint64_t s;
        uint32_t expected;
    };
    // The two cases expecting 0xff870f58 differ in op alone: on an opaque destination, normal and
    // normal-alpha must agree.
    const Case cases[] = {
        // Opaque source at full opacity: high bytes, destination alpha kept.
        {tolv::PASTE_NORMAL, 255, 0x40000000u, 0xffff'12ff'3400'56aaull, 0x40123456u},
        // e = 128 onto an opaque pixel, colour only (see the 64-to-32 kernel).
        {tolv::PASTE_NORMAL, 255, 0xff102030u, 0x8000'ff00'0000'80ffull, 0xff870f58u},
        {tolv::PASTE_NORMAL_ALPHA, 255, 0xff102030u, 0x8000'ff00'0000'80ffull, 0xff870f58u},
        // Transparent destinations: alpha sA >> 8 at full opacity, (sA * o) >> 16 otherwise.
        {tolv::PASTE_NORMAL_ALPHA, 255, 0x00000000u, 0x8000'ff00'ff00'ff00ull, 0x80ffffffu},
        {tolv::PASTE_NORMAL_ALPHA, 128, 0x00000000u, 0x8000'ff00'ff00'ff00ull, 0x40ffffffu},
        {tolv::PASTE_NORMAL_ALPHA, 255, 0x80000000u, 0xffff'0100'0200'0300ull, 0xff010203u},
        // White at alpha 128 over black at 128: P = 32640, e = 128, m = 48896,
        // colour 32640 * 255 / 48896 = 170, alpha R(48896) = 191.
        {tolv::PASTE_NORMAL_ALPHA, 255, 0x80000000u, 0x8000'ff00'ff00'ff00ull, 0xbfaaaaaau},
        {tolv::PASTE_ERASE_ALPHA, 255, 0xc8123456u, 0xffff'0000'0000'0000ull, 0x00123456u},
        {tolv::PASTE_ERASE_ALPHA, 255, 0xc8123456u, 0x1000'0000'0000'0000ull, 0xb8123456u}, // 200 - 16
        {tolv::PASTE_ERASE_ALPHA, 128, 0xc8123456u, 0xffff'0000'0000'0000ull, 0x48123456u}, // 200 - 128
        {tolv::PASTE_ERASE_ALPHA, 255, 0x10123456u, 0x2000'0000'0000'0000ull, 0x00123456u}, // 16 - 32 < 0
        {tolv::PASTE_ERASE_ALPHA, 255, 0xc8123456u, 0x0000'ffff'ffff'ffffull, 0xc8123456u},
        {tolv::PASTE_NORMAL, 255, 0xc8123456u, 0x0000'ffff'ffff'ffffull, 0xc8123456u},
        {tolv::PASTE_MUL, 255, 0xc8123456u, 0xffff'ffff'ffff'ffffull, 0xc8123456u},
    };
    for (const Case& c : cases) {
        uint32_t d = c.d;
        tolv::blendRow64To32(rowConvert64Param32(c.op, c.o), &c.s, 0, &d, 0, 1);
        EXPECT_EQ(d, c.expected) << int(c.op) << " " << int(c.o) << " " << std::hex << c.d << " " << c.s;
    }
}

TEST(RowConvert64, NullRowsAndEmptyCountsChangeNothing)
{
    const uint32_t s32 = 0xffffffffu;
    const uint64_t s64 = 0xffff'ffff'ffff'ffffull;
    uint32_t d32 = 0x12345678u;
    uint64_t d64 = 0x1234'5678'9abc'def0ull;
    tolv::blendRow64To32(rowConvert64Param32(tolv::PASTE_COPY, 255), nullptr, 0, &d32, 0, 1);
    tolv::blendRow64To32(rowConvert64Param32(tolv::PASTE_COPY, 255), &s64, 0, &d32, 0, 0);
    tolv::blendRow64To32(rowConvert64Param32(tolv::PASTE_COPY, 255), &s64, 0, nullptr, 0, 1);
    tolv::blendRow32To64(rowConvert64Param64(tolv::PASTE_COPY, 0xffff), nullptr, 0, &d64, 0, 1);
    tolv::blendRow32To64(rowConvert64Param64(tolv::PASTE_COPY, 0xffff), &s32, 0, &d64, 0, -1);
    // Normal is handled from 64 to 32 bits but not in this direction, so the pixel must survive a
    // full-opacity call.
    tolv::blendRow32To64(rowConvert64Param64(tolv::PASTE_NORMAL, 0xffff), &s32, 0, &d64, 0, 1);
    tolv::blendRow32To64(rowConvert64Param64(tolv::PASTE_COPY, 0xffff), &s32, 0, nullptr, 0, 1);
    EXPECT_EQ(d32, 0x12345678u);
    EXPECT_EQ(d64, 0x1234'5678'9abc'def0ull);
}

TEST(RowConvert64, 64To32MatchesReferenceOverEveryOpacity)
{
    std::mt19937_64 rng(6432);
    constexpr int32_t n = 48;
    std::vector<uint64_t> src(n + 1);
    // Writing starts at index 2 and covers n pixels, which leaves two guard pixels in front and
    // one behind for the whole-vector comparison.
    std::vector<uint32_t> dst(n + 3), expected(n + 3);
    for (int32_t op : {0, 6, 30, 40}) {
        for (uint32_t o = 0; o <= 255; ++o) {
            for (int round = 0; round < 12; ++round) {
                for (auto& p : src)
                    p = rowConvert64Pixel(rng);
                for (auto& p : dst)
                    p = rowConvert64Pixel32(rng);
                expected = dst;
                for (int32_t i = 0; i < n; ++i)
                    expected[2 + i] = rowConvert64Ref64To32(op, o, dst[2 + i], src[1 + i]);
                tolv::blendRow64To32(rowConvert64Param32(tolv::PasteOp(op), static_cast<uint8_t>(o)), src.data(), 1,
                                     dst.data(), 2, n);
                ASSERT_EQ(dst, expected) << op << " " << o;
            }
        }
    }
}

TEST(RowConvert64, 32To64MatchesReferenceOverOpacities)
{
    std::mt19937_64 rng(3264);
    std::vector<uint32_t> opacities = {0, 1, 255, 256, 0x7fff, 0x8000, 0xff00, 0xfffe, 0xffff};
    // The step of 97 is odd, so the low byte of the opacity changes from one value to the next and
    // the rounding of 16-bit products is exercised, not just the high byte.
    for (uint32_t v = 2; v < 0xffff; v += 97)
        opacities.push_back(v);
    constexpr int32_t n = 48;
    std::vector<uint32_t> src(n + 1);
    std::vector<uint64_t> dst(n + 3), expected(n + 3);
    for (int32_t op : {0, 40}) {
        for (uint32_t o : opacities) {
            for (int round = 0; round < 6; ++round) {
                for (auto& p : src)
                    p = rowConvert64Pixel32(rng);
                for (auto& p : dst)
                    p = rowConvert64Pixel(rng);
                expected = dst;
                // Uses the destination as it was filled; after the call below those pixels are
                // gone.
                for (int32_t i = 0; i < n; ++i)
                    expected[2 + i] = rowConvert64Ref32To64(op, o, dst[2 + i], src[1 + i]);
                tolv::blendRow32To64(rowConvert64Param64(tolv::PasteOp(op), static_cast<uint16_t>(o)), src.data(), 1,
                                     dst.data(), 2, n);
                ASSERT_EQ(dst, expected) << op << " " << o;
            }
        }
    }
}

} // namespace
