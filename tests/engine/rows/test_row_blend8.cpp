/*
 * Checks the 8-bit row compositor blendRow8 and its coverage-and-mask variant
 * blendRow8ByCoverMasked against independent scalar versions of the same arithmetic. Hand-computed
 * cases fix the rounding and the special values, and larger runs then compare whole buffers with
 * those scalar functions. The blends work in place, so a test needs the old destination bytes,
 * either saved beforehand or recoverable from the index, to compute what it expects. Further tests
 * cover the bounds of the run, null rows and empty counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/rows/row_blend8.h"

namespace {

// Divides by 255, rounding down, without a division; this is exact for 0 to 65025, the largest
// product of two bytes. For x = 31950, x + 1 = 31951 and its high part is 124, so (31951 + 124) >>
// 8 = 125.
int rowBlend8R(int x)
{
    return ((x + 1) + ((x + 1) >> 8)) >> 8;
}

// A weighted mean rounded down once, after both products are added: d = 100, s = 200, o = 128
// gives (12700 + 25600) / 255 = 150. The early returns agree with the formula, which yields d at
// opacity 0 and s at 255.
int rowBlend8RefNormal(int d, int s, int o)
{
    if (o == 0)
        return d;
    if (o == 255)
        return s;
    return ((255 - o) * d + s * o) / 255;
}

// One destination byte of the 8-bit row compositor, straight from the op descriptions.
int rowBlend8Ref(int op, int o, int key, int fill, int d, int s)
{
    // Codes without a case, 3 among them, end in the default and keep the destination byte.
    switch (op) {
    case 0:
        return s;
    case 1:
        return d & s;
    case 2:
        return d | s;
    case 4:
        // The amount to remove is rounded down before it is subtracted, so dividing the whole
        // expression once could give another byte. The max stops at 0 instead of letting the
        // result wrap when narrowed to a byte.
        return std::max(0, d - s * o / 255);
    case 5:
        return std::max(0, d - (255 - s) * o / 255);
    case 6:
        return rowBlend8RefNormal(d, s, o);
    case 7:
        return std::min(255, d + s * o / 255);
    case 8:
        return s * d / 255;
    // Here the source byte is coverage and the fill value is the paint. Opacity scales the
    // coverage first, with its own rounding, and the result then weights the two values: s = 255
    // at o = 128 gives g = 128.
    case 25: {
        if (s == 0)
            return d;
        if (s == 255 && o == 255)
            return fill;
        const int g = o == 255 ? s : rowBlend8R(o * s);
        return rowBlend8R((255 - g) * d + fill * g);
    }
    case 33:
        // The key is compared with the raw source byte before opacity is applied, so a matching
        // byte is skipped at every opacity.
        return s != key ? rowBlend8RefNormal(d, s, o) : d;
    case 34:
        // The comparison is with the blended value, not the source: d = 100, s = 0, o = 128 blends
        // to 49, and 100 stays.
        return std::max(d, rowBlend8RefNormal(d, s, o));
    case 35:
        return std::min(d, rowBlend8RefNormal(d, s, o));
    default:
        return d;
    }
}

// Coverage c, opacity o and mask q combine into one weight h, rounded down after each product,
// opacity first. With c = 200, o = 100, q = 128, h0 is 78 and h is 39. Small factors can vanish: c
// = 1 and q = 1 give h = 0, which leaves d.
int rowBlend8RefCover(int o, int fill, int d, int c, int q)
{
    if (c == 0 || q == 0)
        return d;
    int h;
    if (o == 255) {
        h = q == 255 ? c : q * c / 255;
    } else {
        const int h0 = c * o / 255;
        h = q == 255 ? h0 : q * h0 / 255;
    }
    if (c == 255 && h == 255)
        return fill;
    return ((255 - h) * d + fill * h) / 255;
}

// Codes 0 to 60 are joined by -1, 100 and 1 << 30, so that values far outside the handled range
// also reach the compositor and must leave the row unchanged.
std::vector<int> rowBlend8AllOps()
{
    std::vector<int> ops{-1, 100, 1 << 30};
    for (int op = 0; op <= 60; ++op)
        ops.push_back(op);
    return ops;
}

// Runs a single pixel through blendRow8 with both indices 0. Key and fill default to 0, which
// suits the ops that read neither.
uint8_t rowBlend8One(int op, int o, int d, int s, int key = 0, int fill = 0)
{
    tolv::TBlendParam p;
    p.op = tolv::PasteOp(op);
    p.opacity = static_cast<uint8_t>(o);
    p.keyValue = static_cast<uint8_t>(key);
    p.fillValue = static_cast<uint8_t>(fill);
    const uint8_t src = static_cast<uint8_t>(s);
    uint8_t dst = static_cast<uint8_t>(d);
    tolv::blendRow8(p, &src, 0, &dst, 0, 1);
    return dst;
}

TEST(BlendRow8, HandComputedBytes)
{
    struct Case {
        int op, o, d, s, key, fill, expected;
    };
    // Fields run op, opacity, destination, source, key, fill, expected. For instance {7, 128, 200,
    // 100} adds 100 * 128 / 255 = 50 to 200 and expects 250.
    const Case cases[] = {
        {0, 0, 10, 200, 0, 0, 200}, // copy ignores opacity
        {1, 255, 0xf0, 0x3c, 0, 0, 0x30}, {2, 255, 0xf0, 0x3c, 0, 0, 0xfc},
        {3, 255, 0xf0, 0x3c, 0, 0, 0xf0},                                  // no XOR on 8-bit rows
        {6, 128, 100, 200, 0, 0, 150},    {6, 128, 100, 0, 0, 0, 49},      // a source of 0 still blends: 12700 / 255
        {7, 128, 200, 100, 0, 0, 250},    {8, 0, 200, 128, 0, 0, 100},     // 25600 / 255, opacity unused
        {4, 128, 100, 100, 0, 0, 50},     {5, 200, 77, 255, 0, 0, 77},     // erases 255 - 255 = 0
        {5, 255, 77, 0, 0, 0, 0},         {25, 255, 50, 128, 0, 200, 125}, // R(127*50 + 200*128) = R(31950)
        {25, 128, 50, 255, 0, 200, 125},                                   // g = R(128*255) = 128
        {25, 255, 50, 255, 0, 200, 200},  {25, 255, 50, 0, 0, 200, 50},
        {33, 255, 9, 40, 40, 0, 9},                                     // the key is skipped
        {33, 255, 9, 41, 40, 0, 41},      {34, 128, 100, 0, 0, 0, 100}, // the blend (49) is lower: kept
        {34, 128, 100, 200, 0, 0, 150},   {35, 128, 100, 200, 0, 0, 100},
        {35, 128, 100, 0, 0, 0, 49},      {26, 255, 100, 0, 0, 0, 100},
        {59, 255, 100, 0, 0, 0, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowBlend8One(c.op, c.o, c.d, c.s, c.key, c.fill), c.expected)
            << "op " << c.op << " o " << c.o << " d " << c.d << " s " << c.s;
}

TEST(BlendRow8, EveryBytePairAtKeyOpacitiesMatchesReference)
{
    std::vector<uint8_t> src(65536), dst(65536);
    for (int op : rowBlend8AllOps())
        for (int o : {0, 1, 127, 128, 254, 255}) {
            // The index encodes the pair: source in the high byte, destination in the low byte.
            // The rows are refilled for each op and opacity because the previous call changed the
            // destination.
            for (int i = 0; i < 65536; ++i) {
                src[i] = static_cast<uint8_t>(i >> 8);
                dst[i] = static_cast<uint8_t>(i);
            }
            tolv::TBlendParam p;
            p.op = tolv::PasteOp(op);
            p.opacity = static_cast<uint8_t>(o);
            p.keyValue = 77;
            p.fillValue = 201;
            tolv::blendRow8(p, src.data(), 0, dst.data(), 0, 65536);
            int mismatches = 0;
            // The old destination is read back from the low byte of i, since the buffer now holds
            // results. Counting mismatches gives one failure per op and opacity instead of up to
            // 65536.
            for (int i = 0; i < 65536; ++i)
                mismatches += dst[i] != rowBlend8Ref(op, o, 77, 201, i & 255, i >> 8);
            EXPECT_EQ(mismatches, 0) << "op " << op << " o " << o;
        }
}

TEST(BlendRow8, RandomRowsAtEveryOpacityTouchOnlyTheRun)
{
    std::mt19937 rng(122);
    constexpr int size = 96;
    for (int op : rowBlend8AllOps())
        for (int o = 0; o < 256; ++o) {
            std::vector<uint8_t> src(size), dst(size);
            for (int i = 0; i < size; ++i) {
                src[i] = static_cast<uint8_t>(rng());
                dst[i] = static_cast<uint8_t>(rng());
            }
            // Indices reach at most 7 and the count at most 79, so a run ends by 86 and at least
            // ten of the 96 bytes behind it stay as guards.
            const int srcIndex = static_cast<int>(rng() % 8), dstIndex = static_cast<int>(rng() % 8);
            const int count = static_cast<int>(rng() % 80);
            // Taking the key from the first source byte of the run guarantees that op 33 meets its
            // key whenever the count is not 0; a random key would often miss.
            const int key = src[srcIndex], fill = static_cast<int>(rng() & 255);
            std::vector<uint8_t> expected = dst;
            for (int i = 0; i < count; ++i)
                expected[dstIndex + i] =
                    static_cast<uint8_t>(rowBlend8Ref(op, o, key, fill, dst[dstIndex + i], src[srcIndex + i]));
            tolv::TBlendParam p;
            p.op = tolv::PasteOp(op);
            p.opacity = static_cast<uint8_t>(o);
            p.keyValue = static_cast<uint8_t>(key);
            p.fillValue = static_cast<uint8_t>(fill);
            tolv::blendRow8(p, src.data(), srcIndex, dst.data(), dstIndex, count);
            ASSERT_EQ(dst, expected) << "op " << op << " o " << o;
        }
}

// Tests the ordering itself, with no reference involved: whatever the source and opacity, op 34
// cannot darken a byte and op 35 cannot brighten one.
TEST(BlendRow8, MaxNeverLowersAndMinNeverRaises)
{
    std::mt19937 rng(34);
    for (int n = 0; n < 20000; ++n) {
        const int d = static_cast<int>(rng() & 255), s = static_cast<int>(rng() & 255),
                  o = static_cast<int>(rng() & 255);
        EXPECT_GE(rowBlend8One(34, o, d, s), d);
        EXPECT_LE(rowBlend8One(35, o, d, s), d);
    }
}

TEST(BlendRow8, NullRowsAndEmptyCountsDoNothing)
{
    tolv::TBlendParam p;
    uint8_t src[4] = {1, 2, 3, 4};
    uint8_t dst[4] = {9, 9, 9, 9};
    tolv::blendRow8(p, nullptr, 0, dst, 0, 4);
    tolv::blendRow8(p, src, 0, dst, 0, 0);
    tolv::blendRow8(p, src, 0, dst, 0, -3);
    tolv::blendRow8(p, src, 0, nullptr, 0, 4);
    for (uint8_t v : dst)
        EXPECT_EQ(v, 9);
}

TEST(BlendRow8ByCoverMasked, HandComputedBytes)
{
    struct Case {
        int op, o, d, c, q, fill, expected;
    };
    // T(x) in these notes is x / 255 rounded down. Fields run op, opacity, destination, coverage,
    // mask, fill, expected.
    const Case cases[] = {
        {25, 255, 10, 255, 255, 200, 200}, {6, 255, 10, 255, 255, 200, 200}, // 6 behaves as 25
        {25, 128, 0, 255, 255, 255, 128}, // never F directly below full opacity: T(128*255)
        {25, 128, 100, 255, 255, 0, 49},  // T(127*100)
        {25, 255, 0, 128, 128, 255, 64},  // h = T(128*128) = 64
        {25, 255, 0, 128, 255, 255, 128},  {25, 100, 0, 200, 128, 255, 39}, // h0 = T(20000) = 78, h = T(128*78) = 39
        {25, 255, 33, 0, 255, 255, 33},    {25, 255, 33, 255, 0, 255, 33},
        {25, 255, 33, 1, 1, 255, 33},    // h = 0 leaves the byte
        {7, 255, 33, 255, 255, 255, 33}, // other ops change nothing
        {0, 255, 33, 255, 255, 255, 33},
    };
    for (const Case& c : cases) {
        tolv::TBlendParam p;
        p.op = tolv::PasteOp(c.op);
        p.opacity = static_cast<uint8_t>(c.o);
        p.fillValue = static_cast<uint8_t>(c.fill);
        const uint8_t cover = static_cast<uint8_t>(c.c), mask = static_cast<uint8_t>(c.q);
        uint8_t d = static_cast<uint8_t>(c.d);
        tolv::blendRow8ByCoverMasked(p, &cover, 0, &d, 0, 1, &mask);
        EXPECT_EQ(d, c.expected) << "op " << c.op << " o " << c.o << " c " << c.c << " q " << c.q;
    }
}

TEST(BlendRow8ByCoverMasked, EveryCoverageMaskPairMatchesReference)
{
    std::mt19937 rng(25);
    std::vector<uint8_t> cover(65536), mask(65536), dst(65536);
    for (int i = 0; i < 65536; ++i) {
        cover[i] = static_cast<uint8_t>(i >> 8);
        mask[i] = static_cast<uint8_t>(i);
    }
    for (int o = 0; o < 256; o += (o < 4 || o > 250) ? 1 : 17) {
        const int fill = static_cast<int>(rng() & 255);
        for (auto& v : dst)
            v = static_cast<uint8_t>(rng());
        // The destination bytes are random here, so they cannot be rebuilt from the index and have
        // to be copied before the call.
        const std::vector<uint8_t> before = dst;
        tolv::TBlendParam p;
        // Odd opacities run op 6 and even ones op 25. Both are held to the same reference, which
        // therefore takes no op.
        p.op = tolv::PasteOp((o & 1) ? 6 : 25);
        p.opacity = static_cast<uint8_t>(o);
        p.fillValue = static_cast<uint8_t>(fill);
        tolv::blendRow8ByCoverMasked(p, cover.data(), 0, dst.data(), 0, 65536, mask.data());
        int mismatches = 0;
        for (int i = 0; i < 65536; ++i)
            mismatches += dst[i] != rowBlend8RefCover(o, fill, before[i], i >> 8, i & 255);
        EXPECT_EQ(mismatches, 0) << "o " << o;
    }
}

// Start index 2 serves coverage and mask alike, while the destination has its own. Reading the
// mask from 0 would find 255 for the second pixel and overwrite the 3; reading coverage from 0
// would find zeros and leave the 2.
TEST(BlendRow8ByCoverMasked, ReadsCoverageAndMaskFromOneIndex)
{
    tolv::TBlendParam p;
    p.op = tolv::PasteOp(25);
    p.fillValue = 255;
    const uint8_t cover[4] = {0, 0, 255, 255};
    const uint8_t mask[4] = {255, 255, 255, 0};
    uint8_t dst[3] = {1, 2, 3};
    tolv::blendRow8ByCoverMasked(p, cover, 2, dst, 1, 2, mask);
    EXPECT_EQ(dst[0], 1);
    EXPECT_EQ(dst[1], 255);
    EXPECT_EQ(dst[2], 3); // mask 0 at index 3
    // A null mask means nothing is drawn, not full strength: coverage 255 at index 2 would
    // otherwise turn the 1 into 255.
    tolv::blendRow8ByCoverMasked(p, cover, 2, dst, 0, 2, nullptr);
    EXPECT_EQ(dst[0], 1);
}

} // namespace
