/*
 * Checks the row functions that read or write 1-bit pixels: blends between 1-, 8- and 32-bit rows,
 * and fills by bit count or by a span of doubles. The 1-bit to 1-bit blend runs against a
 * bit-by-bit reference on random rows, while the others are held to bytes worked out by hand. Ops
 * and fill codes go in as plain integers through small helpers. The same number can mean different
 * things from one function to the next, so each test fixes its own table, including ops that must
 * leave the row alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/rows/bit_rows.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The cast lets the tests pass numbers that may have no named op, such as -1.
tolv::TBlendParam bitRowsParam(int op)
{
    tolv::TBlendParam p;
    p.op = tolv::PasteOp(op);
    p.opacity = 0; // only the op is read
    return p;
}

// Bit 0 is the lowest bit of byte 0, so bit 10 is found in byte 1 under the mask 0x04.
bool bitRowsGet(const Bytes& v, int bit)
{
    return (v[bit >> 3] >> (bit & 7)) & 1;
}

// Op of the 1-bit compositor as a function of destination and source bit; -1 for no change.
int bitRowsRefOp(int op, bool d, bool s)
{
    switch (op) {
    case 0:
        return s;
    case 1:
    case 35:
        return d && s;
    case 2:
    case 34:
        return d || s;
    case 3:
        return d != s;
    case 4:
        return d && !s;
    default:
        return -1;
    }
}

// The loop runs well past the ops the reference knows; for those the row must come back unchanged.
// The fixed seed repeats the same rows on each run.
TEST(BlendRow1, EveryOpMatchesBitByBitReference)
{
    std::mt19937 rng(1);
    for (int op = -1; op <= 60; ++op)
        for (int trial = 0; trial < 20; ++trial) {
            Bytes src(10), dst(10);
            for (auto& b : src)
                b = static_cast<uint8_t>(rng());
            for (auto& b : dst)
                b = static_cast<uint8_t>(rng());
            // Separate offsets of 0 to 11 put source and destination at different places within
            // their bytes. With at most 59 bits the run ends before bit 70, inside the 80 bits of
            // the rows. A count of 0 must change nothing.
            const int srcBit = static_cast<int>(rng() % 12), dstBit = static_cast<int>(rng() % 12);
            const int count = static_cast<int>(rng() % 60);
            Bytes expected = dst;
            for (int k = 0; k < count; ++k) {
                const int v = bitRowsRefOp(op, bitRowsGet(dst, dstBit + k), bitRowsGet(src, srcBit + k));
                if (v >= 0) {
                    const int bit = dstBit + k;
                    expected[bit >> 3] =
                        static_cast<uint8_t>((expected[bit >> 3] & ~(1 << (bit & 7))) | (v << (bit & 7)));
                }
            }
            tolv::blendRow1(bitRowsParam(op), src.data(), srcBit, dst.data(), dstBit, count);
            // Comparing the whole row also catches a write to the bits before or after the run.
            ASSERT_EQ(dst, expected) << "op " << op;
        }
}

TEST(BlendRow1To8, CopyAndOr)
{
    const uint8_t src[2] = {0xa5, 0x01}; // bits 0, 2, 5, 7, 8
    Bytes dst(6, 9);
    // The bits read are 0, 1, 0, 1, 1; copy writes both values, as 0 or 255, and the first byte
    // keeps its 9.
    tolv::blendRow1To8(bitRowsParam(0), src, 4, dst.data(), 1, 5); // bits 4..8
    EXPECT_EQ(dst, (Bytes{9, 0, 255, 0, 255, 255}));
    dst.assign(6, 9);
    // With OR a clear bit leaves the 9 in place.
    tolv::blendRow1To8(bitRowsParam(2), src, 4, dst.data(), 1, 5);
    EXPECT_EQ(dst, (Bytes{9, 9, 255, 9, 255, 255}));
    dst.assign(6, 9);
    // Neither an op without a meaning here nor a null source may touch the row.
    tolv::blendRow1To8(bitRowsParam(6), src, 0, dst.data(), 0, 6);
    tolv::blendRow1To8(bitRowsParam(0), nullptr, 0, dst.data(), 0, 6);
    EXPECT_EQ(dst, Bytes(6, 9));
}

TEST(BlendRow32To1, MarksDarkPixelsOfHalfAlphaOrMore)
{
    const uint32_t src[6] = {
        0xff000000u, // black: dark
        0xffffffffu, // white: light
        0x7f000000u, // alpha 127: bit kept
        0x80000000u, // alpha 128: dark
        0xff7f8080u, // (128 + 128 + 127) / 3 = 127: dark
        0xff808080u, // 128: light
    };
    Bytes dst{0x00, 0xff};
    // Bits 5..10: before 0 0 0 1 1 1.
    tolv::blendRow32To1(bitRowsParam(6), src, 0, dst.data(), 5, 6);
    // After: 1 0 0 1 1 0 -> bits 5, 8, 9 set; bit 10 cleared.
    EXPECT_EQ(dst, (Bytes{0x20, 0xfb}));

    dst = {0xff, 0xff};
    tolv::blendRow32To1(bitRowsParam(4), src, 0, dst.data(), 5, 6);
    // Dark pixels of half alpha clear their bit: positions 0, 3, 4 -> bits 5, 8, 9.
    EXPECT_EQ(dst, (Bytes{0xdf, 0xfc}));

    // Op 2 does nothing from a 32-bit source, though it sets bits from an 8-bit one.
    dst = {0x12, 0x34};
    tolv::blendRow32To1(bitRowsParam(2), src, 0, dst.data(), 0, 6);
    EXPECT_EQ(dst, (Bytes{0x12, 0x34}));
}

TEST(BlendRow8To1, ThresholdAt128)
{
    const uint8_t src[4] = {127, 128, 0, 255};
    Bytes dst{0x00};
    tolv::blendRow8To1(bitRowsParam(2), src, 0, dst.data(), 2, 4);
    EXPECT_EQ(dst, (Bytes{0x28})); // bits 3 and 5
    dst = {0xff};
    tolv::blendRow8To1(bitRowsParam(4), src, 0, dst.data(), 2, 4);
    EXPECT_EQ(dst, (Bytes{0xd7})); // bits 3 and 5 cleared
    // Op 5 is the reverse of op 4: it clears the bit where the source is below 128, here at 127
    // and 0.
    dst = {0xff};
    tolv::blendRow8To1(bitRowsParam(5), src, 0, dst.data(), 2, 4);
    EXPECT_EQ(dst, (Bytes{0xeb})); // bits 2 and 4 cleared
    dst = {0x5a};
    tolv::blendRow8To1(bitRowsParam(0), src, 0, dst.data(), 2, 4);
    EXPECT_EQ(dst, (Bytes{0x5a}));
}

TEST(BlendRow8PairTo1, BothRowsMustReach128)
{
    const uint8_t first[5] = {0, 200, 200, 128, 127};
    const uint8_t second[5] = {0, 255, 100, 128, 255};
    Bytes dst{0x00};
    // The source offset applies to both rows, giving the pairs 200/255, 200/100, 128/128 and
    // 127/255. Reading the second row from its start would set bit 1 alone, 0x02.
    tolv::blendRow8PairTo1(bitRowsParam(2), first, 1, dst.data(), 0, 4, second);
    EXPECT_EQ(dst, (Bytes{0x05})); // index 1 and 3
    dst = {0xff};
    tolv::blendRow8PairTo1(bitRowsParam(4), first, 1, dst.data(), 0, 4, second);
    EXPECT_EQ(dst, (Bytes{0xfa}));
    dst = {0x00};
    // Without a second row even op 2 leaves the bits clear.
    tolv::blendRow8PairTo1(bitRowsParam(2), first, 1, dst.data(), 0, 4, nullptr);
    tolv::blendRow8PairTo1(bitRowsParam(6), first, 1, dst.data(), 0, 4, second);
    EXPECT_EQ(dst, (Bytes{0x00}));
}

// Paste op 3 is XOR and 4 clears bits, while fill code 3 is AND and 4 is OR, so the two numberings
// must not be swapped. The run covers the mask 0x3c: setting it turns 0x96 into 0xbe, clearing it
// gives 0x82 and flipping it gives 0xaa.
TEST(FillRow1, FillCodesDifferFromPasteOps)
{
    struct Case {
        int op;
        uint32_t value;
        uint8_t expected;
    };
    // Bits 2..5 of 0x96 (bits 1, 2, 4, 7 set).
    const Case cases[] = {
        {0, 1, 0xbe},    {0, 0, 0x82}, {2, 0xff, 0xbe}, // set to the lowest bit of the value
        {2, 0xfe, 0x82}, {3, 0, 0x82}, {3, 1, 0x96},    // AND
        {4, 1, 0xbe},    {4, 0, 0x96},                  // OR
        {5, 1, 0xaa},    {5, 0, 0x96},                  // XOR
        {1, 1, 0x96},    {6, 1, 0x96},                  // not fill codes
    };
    for (const Case& c : cases) {
        tolv::TRowFill f;
        f.op = tolv::FillOp(c.op);
        f.value = c.value;
        uint8_t b = 0x96;
        tolv::fillRow1(f, &b, 2, 4);
        EXPECT_EQ(b, c.expected) << "op " << c.op << " value " << c.value;
    }
}

Bytes bitRowsSpan(double x1, double x2, uint32_t value = 1)
{
    tolv::TRowFill f;
    f.op = tolv::FillOp(77); // not read
    f.value = value;
    // The row starts as the opposite of the fill bit, so that written bits show for either value.
    Bytes row(3, value & 1 ? 0x00 : 0xff);
    tolv::fillRow1Span(f, row.data(), x1, x2);
    return row;
}

TEST(FillRow1Span, SetsTheTruncatedRun)
{
    // The length comes from the distance, not from the truncated end: int(4.2 - 2.5 + 1) = 2 bits
    // from bit 2. Truncating both ends would include bit 4 as well. Swapped ends give the same
    // run.
    EXPECT_EQ(bitRowsSpan(2.5, 4.2), (Bytes{0x0c, 0, 0})); // bits 2 and 3
    EXPECT_EQ(bitRowsSpan(4.2, 2.5), (Bytes{0x0c, 0, 0}));
    EXPECT_EQ(bitRowsSpan(3.0, 3.0), (Bytes{0x08, 0, 0}));
    EXPECT_EQ(bitRowsSpan(6.0, 17.0), (Bytes{0xc0, 0xff, 0x03}));
    EXPECT_EQ(bitRowsSpan(6.0, 17.0, 2), (Bytes{0x3f, 0x00, 0xfc})); // fill bit 0
}

TEST(FillRow1Span, NeverWritesBeforeTheRow)
{
    EXPECT_EQ(bitRowsSpan(-3.0, 2.0), (Bytes{0x07, 0, 0})); // bits -3..2 clipped to 0..2
    EXPECT_EQ(bitRowsSpan(-9.0, -4.0), (Bytes{0, 0, 0}));
    EXPECT_EQ(bitRowsSpan(-0.5, 1.0), (Bytes{0x03, 0, 0})); // start 0, int(2.5) = 2 bits
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Converting NaN, an infinity or an out-of-range double to an integer is undefined in C++, so
    // such spans must be turned away before the conversion.
    EXPECT_EQ(bitRowsSpan(nan, 1.0), (Bytes{0, 0, 0}));
    EXPECT_EQ(bitRowsSpan(-inf, 1.0), (Bytes{0, 0, 0}));
    EXPECT_EQ(bitRowsSpan(0.0, 1e12), (Bytes{0, 0, 0})); // no row reaches that far
}

} // namespace
