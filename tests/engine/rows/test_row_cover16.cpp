/*
 * Checks how rows of 16-bit coverage are committed onto 32-bit pixels and onto bytes, and how
 * 16-bit rows are copied and filled. Two scalar models, one per destination type, compute a single
 * result from op code, opacity, colour or value, old destination and coverage. Fixed tables pin
 * individual results, and a randomized test compares the row functions with the models at all 256
 * opacities. The remaining tests cover op codes that must not write, null rows and empty counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/rows/row_copy16.h"
#include "engine/rows/row_cover16.h"

namespace {

// Floor division by 255 for 0 to 255 * 255. For 255 * 128 = 32640: 32641 + 127 = 32768, which
// shifts down to 128.
uint32_t rowCover16R(uint32_t x)
{
    return ((x + 1) + ((x + 1) >> 8)) >> 8;
}

// Mixes the colour channels only; the destination's alpha byte is carried through unchanged in
// each branch.
uint32_t rowCover16RefNormal32(uint32_t d, uint32_t s, uint32_t o)
{
    const uint32_t sa = s >> 24;
    if (o == 0 || sa == 0)
        return d;
    if (sa == 255 && o == 255)
        return (s & 0x00ffffffu) | (d & 0xff000000u);
    const uint32_t e = o == 255 ? sa : rowCover16R(sa * o);
    uint32_t out = d & 0xff000000u;
    // The two weights add up to 255, so no channel can exceed 255 and spill into its neighbour
    // when shifted back.
    for (int c = 0; c < 3; ++c)
        out |= rowCover16R(((d >> (8 * c)) & 0xff) * (255 - e) + ((s >> (8 * c)) & 0xff) * e) << (8 * c);
    return out;
}

// One pixel of the coverage commit onto 32 bits, from the op descriptions.
uint32_t rowCover16Ref32(int op, uint32_t o, uint32_t p, uint32_t d, uint32_t c)
{
    const uint32_t h = c >> 8;
    const uint32_t colour = p & 0x00ffffffu;
    const uint32_t da = d >> 24;
    // Copy must be decided before the zero-coverage exit below, because it replaces the pixel even
    // where coverage is 0. Opacity plays no part.
    if (op == 0)
        return colour | (h << 24);
    // Only exact zero stops here. Coverage 1 to 255 continues with h = 0, and under code 40 it
    // still writes the colour bits into a fully transparent pixel, with alpha 0.
    if (c == 0)
        return d;
    switch (op) {
    case 6: {
        const uint32_t k = o == 255 ? h : rowCover16R(h * o);
        // At k = 255 the colour replaces the old one whatever alpha p carries. Below that, k is
        // passed as opacity and p's alpha scales it again: alpha 64 with k = 254 mixes at R(64 *
        // 254) = 63.
        return k == 255 ? colour | (d & 0xff000000u) : rowCover16RefNormal32(d, p, k);
    }
    case 40: {
        // A transparent destination has no colour worth mixing, so the new colour is taken whole
        // and coverage goes into alpha.
        if (da == 0)
            return colour | ((o == 255 ? h : (c * o) >> 16) << 24);
        if (c == 65535 && o == 255)
            return colour | 0xff000000u;
        const uint32_t m = h * o;
        // Another form of the same floor division by 255. Here h is scaled by opacity, so full
        // coverage at opacity 128 gives 255 * 128 / 255 = 128.
        const uint32_t k = (m + (m >> 8) + 1) >> 8;
        uint32_t out = 0;
        if (da == 255) {
            for (int i = 0; i < 3; ++i) {
                const uint32_t v = ((d >> (8 * i)) & 0xff) * (255 - k) + ((p >> (8 * i)) & 0xff) * k;
                out |= ((v + (v >> 8) + 1) >> 8) << (8 * i);
            }
            return out | 0xff000000u;
        }
        const uint32_t a = 255 * da;
        // The combined alpha of both layers, scaled by 255. With da = 128, m = 32640 and k = 128
        // this is 32640 + 32640 - 16384 = 48896.
        const uint32_t n = m + a - k * da;
        if (n == 0)
            return d;
        for (int i = 0; i < 3; ++i) {
            const uint32_t dc = (d >> (8 * i)) & 0xff;
            const uint32_t pc = (p >> (8 * i)) & 0xff;
            // The weights (255 - k) * da and m add up to n, so the quotient stays between the two
            // channel values and fits a byte.
            out |= (dc == pc ? dc : (dc * (255 - k) * da + pc * m) / n) << (8 * i);
        }
        return out | (((n + (n >> 8) + 1) >> 8) << 24);
    }
    // Erasing lowers alpha by k and ignores p. Once alpha would reach 0 or less the colour bits
    // are cleared too, so no hidden colour remains.
    case 30: {
        const uint32_t k = o == 255 ? h : rowCover16R(h * o);
        if (k == 255)
            return 0;
        const int32_t a = int32_t(da) - int32_t(k);
        return a > 0 ? (d & 0x00ffffffu) | (uint32_t(a) << 24) : 0;
    }
    default:
        return d;
    }
}

// The byte counterpart: v is the value to blend in and d the old byte. Code 6, handled for 32-bit
// pixels, falls to the default here and keeps d.
uint8_t rowCover16Ref8(int op, uint32_t o, uint32_t v, uint32_t d, uint32_t c)
{
    if (op == 0)
        return static_cast<uint8_t>(c >> 8);
    if (c == 0)
        return static_cast<uint8_t>(d);
    switch (op) {
    case 25:
    case 40: {
        if (c == 65535 && o == 255)
            return static_cast<uint8_t>(v);
        // Opacity scales all 16 bits of coverage before the shift, unlike the 32-bit model, which
        // scales the high byte: 0xffff at opacity 128 gives 127 here and 128 there.
        const uint32_t k = o == 255 ? c >> 8 : ((c * o) >> 16) & 0xff;
        const uint32_t t = (255 - k) * d + v * k;
        return static_cast<uint8_t>((t + (t >> 8) + 1) >> 8);
    }
    case 4: {
        // Opacity enters twice, once in k and again in the subtraction. Coverage 0x8000 at opacity
        // 128 gives k = 64, then 64 * 128 / 255 = 32, so 200 becomes 168.
        const uint32_t k = (c * o) >> 16;
        // The subtraction is done in signed arithmetic; in unsigned a result below zero would wrap
        // to a huge number and escape the clamp.
        return static_cast<uint8_t>(std::max<int32_t>(0, int32_t(d) - int32_t(k * o / 255)));
    }
    default:
        return static_cast<uint8_t>(d);
    }
}

tolv::TLayerBlend rowCover16Param32(int32_t op, uint8_t o, uint32_t colour)
{
    tolv::TLayerBlend p;
    p.op = tolv::PasteOp(op);
    p.opacity = o;
    p.color = colour;
    return p;
}

// Byte rows take their value from fillValue, where the 32-bit rows take a packed colour.
tolv::TBlendParam rowCover16Param8(int32_t op, uint8_t o, uint8_t value)
{
    tolv::TBlendParam p;
    p.op = tolv::PasteOp(op);
    p.opacity = o;
    p.fillValue = value;
    return p;
}

TEST(RowCover16, HandComputedCommitsOnto32Bits)
{
    struct Case {
        int32_t op;
        uint8_t o;
        uint32_t colour;
        uint32_t d;
        uint16_t c;
        uint32_t expected;
    };
    const Case cases[] = {
        {0, 255, 0xff123456u, 0xffffffffu, 0x8000, 0x80123456u},
        {0, 255, 0xff123456u, 0xffffffffu, 0, 0x00123456u}, // copy writes uncovered pixels too
        {6, 255, 0xff123456u, 0x40000000u, 0xffff, 0x40123456u},
        {6, 255, 0xffffffffu, 0x40000000u, 0x8000, 0x40808080u},  // e = R(255 * 128) = 128
        {40, 128, 0xff123456u, 0x00000000u, 0xffff, 0x7f123456u}, // (65535 * 128) >> 16 = 127
        {40, 255, 0x40123456u, 0x80000000u, 0xffff, 0xff123456u},
        // m = 32640, k = 128: black under white at half coverage.
        {40, 255, 0xffffffffu, 0xff000000u, 0x8000, 0xff808080u},
        // n = 48896: colour 255 * 32640 / 48896 = 170, alpha 191.
        {40, 255, 0xffffffffu, 0x80000000u, 0x8000, 0xbfaaaaaau},
        {30, 255, 0u, 0xff123456u, 0xff00, 0x00000000u},
        {30, 255, 0u, 0xc8123456u, 0x1000, 0xb8123456u}, // 200 - 16
        {30, 255, 0u, 0x10123456u, 0x2000, 0x00000000u}, // 16 - 32 clears the whole pixel
        {30, 255, 0u, 0xc8123456u, 0x0000, 0xc8123456u},
        {7, 255, 0xffffffffu, 0xc8123456u, 0xffff, 0xc8123456u},
    };
    // Code 7 in the last row has no branch in the model, and its pixel must survive full coverage
    // at full opacity.
    for (const Case& k : cases) {
        uint32_t d = k.d;
        tolv::blendRow16To32(rowCover16Param32(k.op, k.o, k.colour), &k.c, 0, &d, 0, 1);
        EXPECT_EQ(d, k.expected) << k.op << " " << std::hex << k.c << " " << k.d;
    }
}

TEST(RowCover16, HandComputedCommitsOntoBytes)
{
    struct Case {
        int32_t op;
        uint8_t o;
        uint8_t value;
        uint8_t d;
        uint16_t c;
        uint8_t expected;
    };
    const Case cases[] = {
        {0, 255, 9, 200, 0x8000, 128}, {0, 255, 9, 200, 0, 0},
        {40, 255, 77, 3, 0xffff, 77},  {25, 255, 255, 0, 0x8000, 128}, // t = 255 * 128
        {40, 255, 77, 3, 0, 3},        {4, 255, 0, 200, 0x8000, 73},   // k = 127, 200 - 127
        {4, 128, 0, 200, 0x8000, 168},                                 // k = 64, 200 - 8192 / 255
        {4, 255, 0, 10, 0xffff, 0},    {6, 255, 77, 3, 0xffff, 3},
    };
    for (const Case& k : cases) {
        uint8_t d = k.d;
        tolv::blendRow16To8(rowCover16Param8(k.op, k.o, k.value), &k.c, 0, &d, 0, 1);
        EXPECT_EQ(d, k.expected) << k.op << " " << int(k.o) << " " << k.c;
    }
}

TEST(RowCover16, CommitsMatchReferenceOverEveryOpacity)
{
    std::mt19937 rng(1613);
    constexpr int32_t n = 512;
    // Rows are processed from index 1, leaving one spare destination element at each end. Whole
    // vectors are compared, so a write to either spare is caught.
    std::vector<uint16_t> cover(n + 1);
    std::vector<uint32_t> dst32(n + 2), expected32(n + 2);
    std::vector<uint8_t> dst8(n + 2), expected8(n + 2);
    // These values sit where branches change: 0xff is non-zero with a high byte of 0, while 0xff00
    // and 0xfffe have a high byte of 255 without being full coverage.
    static constexpr uint16_t edges[] = {0, 1, 0xff, 0x100, 0x7fff, 0x8000, 0xfeff, 0xff00, 0xfffe, 0xffff};
    static constexpr uint32_t alphas[] = {0, 1, 128, 254, 255};
    for (uint32_t o = 0; o <= 255; ++o) {
        for (auto& c : cover)
            c = (rng() & 1) ? edges[rng() % 10] : static_cast<uint16_t>(rng());
        const uint32_t colour = rng();
        const uint8_t value = static_cast<uint8_t>(rng());
        for (int32_t op : {0, 6, 30, 40}) {
            for (auto& d : dst32)
                d = (rng() & 0x00ffffffu) | (((rng() & 1) ? alphas[rng() % 5] : rng() & 0xff) << 24);
            // The expected row starts as a copy and is filled from dst32 before the call, since
            // the blend overwrites the old pixels the model needs.
            expected32 = dst32;
            for (int32_t i = 0; i < n; ++i)
                expected32[1 + i] = rowCover16Ref32(op, o, colour, dst32[1 + i], cover[1 + i]);
            tolv::blendRow16To32(rowCover16Param32(op, static_cast<uint8_t>(o), colour), cover.data(), 1, dst32.data(),
                                 1, n);
            ASSERT_EQ(dst32, expected32) << op << " " << o;
        }
        for (int32_t op : {0, 4, 25, 40}) {
            for (auto& d : dst8)
                d = static_cast<uint8_t>(rng());
            expected8 = dst8;
            for (int32_t i = 0; i < n; ++i)
                expected8[1 + i] = rowCover16Ref8(op, o, value, dst8[1 + i], cover[1 + i]);
            tolv::blendRow16To8(rowCover16Param8(op, static_cast<uint8_t>(o), value), cover.data(), 1, dst8.data(), 1,
                                n);
            ASSERT_EQ(dst8, expected8) << op << " " << o;
        }
    }
}

TEST(RowCover16, CopyAndFillAct16BitOnlyForCodeZero)
{
    const uint16_t src[3] = {1, 0xffff, 0x8000};
    uint16_t dst[4] = {7, 7, 7, 7};
    // A default-constructed parameter copies. Starting at index 1 with count 2 must leave both
    // outer elements at 7.
    tolv::TBlendParam16 copy;
    tolv::copyRow16(copy, src, 1, dst, 1, 2);
    EXPECT_EQ(dst[0], 7);
    EXPECT_EQ(dst[1], 0xffff);
    EXPECT_EQ(dst[2], 0x8000);
    EXPECT_EQ(dst[3], 7);

    // None of the next four calls may write. Element 0 shows it: src[0] is 1, so an unwanted copy
    // would replace the 7.
    tolv::TBlendParam16 normal;
    normal.op = tolv::PASTE_NORMAL;
    tolv::copyRow16(normal, src, 0, dst, 0, 3);
    tolv::copyRow16(copy, nullptr, 0, dst, 0, 3);
    tolv::copyRow16(copy, src, 0, dst, 0, 0);
    tolv::copyRow16(copy, src, 0, nullptr, 0, 3);
    EXPECT_EQ(dst[0], 7);

    tolv::TRowFill16 fill;
    fill.value = 0x1234;
    tolv::fillRow16(fill, dst, 2, 2);
    EXPECT_EQ(dst[1], 0xffff);
    EXPECT_EQ(dst[2], 0x1234);
    EXPECT_EQ(dst[3], 0x1234);
    // With this op the fill must do nothing; the value 0 differs from the 0x1234 already stored,
    // so a write would show.
    fill.op = tolv::FillOp::normalKeepAlpha;
    fill.value = 0;
    tolv::fillRow16(fill, dst, 0, 4);
    tolv::fillRow16(fill, nullptr, 0, 4);
    EXPECT_EQ(dst[3], 0x1234);
}

// Code 0 at full opacity would change both destinations (the byte would become 255), so unchanged
// values prove that the calls returned early. The byte version is also given a negative count.
TEST(RowCover16, NullRowsAndEmptyCountsChangeNothing)
{
    const uint16_t c = 0xffff;
    uint32_t d32 = 0x12345678u;
    uint8_t d8 = 42;
    tolv::blendRow16To32(rowCover16Param32(0, 255, 0), nullptr, 0, &d32, 0, 1);
    tolv::blendRow16To32(rowCover16Param32(0, 255, 0), &c, 0, &d32, 0, 0);
    tolv::blendRow16To32(rowCover16Param32(0, 255, 0), &c, 0, nullptr, 0, 1);
    tolv::blendRow16To8(rowCover16Param8(0, 255, 0), nullptr, 0, &d8, 0, 1);
    tolv::blendRow16To8(rowCover16Param8(0, 255, 0), &c, 0, &d8, 0, -1);
    tolv::blendRow16To8(rowCover16Param8(0, 255, 0), &c, 0, nullptr, 0, 1);
    EXPECT_EQ(d32, 0x12345678u);
    EXPECT_EQ(d8, 42);
}

} // namespace
