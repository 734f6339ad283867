/*
 * Checks tolv::blendRow32To8, which turns a row of 32-bit pixels into bytes, against a scalar
 * model that works out one byte at a time. Hand-worked tables go through a one-pixel wrapper and
 * pin exact values per op code. The random test then runs whole rows at shifting offsets and
 * compares the entire destination with the model, so a stray write outside the requested range
 * also fails. The model and the row function share no state; the model reads the destination
 * before the call overwrites it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/rows/row_convert8.h"

namespace {

// Divides by 255 rounding down, without a division; exact for the products used here, 0 to 255 *
// 255. For 128 * 128 = 16384: 16385 + 64 = 16449, and 16449 >> 8 = 64.
int rowConvert8R(int x)
{
    return ((x + 1) + ((x + 1) >> 8)) >> 8;
}

int rowConvert8Channel(uint32_t p, int shift)
{
    return static_cast<int>((p >> shift) & 0xff);
}

// The pixel flattened onto opaque white by the normal kernel at opacity 255: channel c.
int rowConvert8OnWhite(uint32_t p, int shift)
{
    const int sa = rowConvert8Channel(p, 24);
    // Both early returns give what the formula below would give; at alpha 0 the pixel's colour
    // bits therefore have no influence.
    if (sa == 0)
        return 255;
    if (sa == 255)
        return rowConvert8Channel(p, shift);
    return rowConvert8R(255 * (255 - sa) + rowConvert8Channel(p, shift) * sa);
}

int rowConvert8Ref(int op, int o, uint32_t key, int tolerance, int d, uint32_t p)
{
    const int r = rowConvert8Channel(p, 16), g = rowConvert8Channel(p, 8), b = rowConvert8Channel(p, 0);
    const int a = rowConvert8Channel(p, 24);
    // The weights add up to 65535, so a grey keeps its own value and white gives exactly 0. Red
    // gives 255 * 19595 / 65535 = 76, hence 179.
    const int ink = 255 - (r * 19595 + g * 38469 + b * 7471) / 65535;
    const int k = o == 255 ? a : rowConvert8R(o * a);
    switch (op) {
    case 0:
    case 28:
        // Uses the pixel's alpha alone, not k, so opacity has no effect on these two codes.
        return ink * a / 255;
    case 6:
    case 40:
        // Both products are summed before the single division, so truncation happens once.
        // Dividing each part separately could lose one more.
        return k == 0 ? d : k == 255 ? ink : ((255 - k) * d + ink * k) / 255;
    case 4:
        // The product is truncated before it is subtracted, and the clamp keeps a large
        // subtraction from wrapping when the result is narrowed to a byte.
        return std::max(0, d - ink * k / 255);
    case 29:
        return a;
    case 38: {
        // Equality comes first, so an identical pixel gives 0 even when the tolerance is zero or
        // negative.
        if (p == key)
            return 0;
        if (tolerance <= 1)
            return 255;
        // Raw alpha has to be compared before flattening: 0xffffffff and 0x00ffffff both flatten
        // to white, and their colour sum of 0 would count as a match.
        if (std::abs(a - rowConvert8Channel(key, 24)) > tolerance)
            return 255;
        int sum = 0;
        for (int shift : {0, 8, 16})
            sum += std::abs(rowConvert8OnWhite(p, shift) - rowConvert8OnWhite(key, shift));
        // The limit applies to the three channels together, so one may exceed the tolerance: with
        // tolerance 10, a difference of 30 in red alone still gives 0.
        return sum > 3 * tolerance ? 255 : 0;
    }
    default:
        return d;
    }
}

// Runs the real function on a single pixel. The key and tolerance defaults matter only to code 38,
// which passes its own.
uint8_t rowConvert8One(int op, int o, int d, uint32_t p, uint32_t key = 0, int tolerance = 1)
{
    tolv::TBlendParam param;
    param.op = tolv::PasteOp(op);
    param.opacity = static_cast<uint8_t>(o);
    param.colorKey = key;
    param.tolerance = tolerance;
    uint8_t v = static_cast<uint8_t>(d);
    tolv::blendRow32To8(param, &p, 0, &v, 0, 1);
    return v;
}

TEST(BlendRow32To8, HandComputedBytes)
{
    struct Case {
        int op, o, d;
        uint32_t pixel;
        int expected;
    };
    const Case cases[] = {
        {0, 255, 9, 0xffffffffu, 0},     // white has no ink
        {0, 255, 9, 0xff000000u, 255},   // black is full ink
        {0, 255, 9, 0x00000000u, 0},     // alpha 0
        {28, 0, 9, 0xffff0000u, 179},    // red: L = 76, T(179 * 255)
        {0, 255, 9, 0x80ff0000u, 89},    // T(179 * 128) = T(22912)
        {6, 255, 0, 0x80ff0000u, 89},    // k = 128: T(179 * 128)
        {40, 128, 0, 0x80ff0000u, 44},   // k = R(128 * 128) = 64: T(179 * 64) = T(11456)
        {6, 128, 200, 0x80ff0000u, 194}, // T(191 * 200 + 179 * 64) = T(49656)
        {6, 255, 200, 0x00000000u, 200}, // k = 0 keeps the byte
        {4, 255, 200, 0xffff0000u, 21},  // 200 - 179
        {4, 128, 10, 0xff000000u, 0},    // 10 - T(255 * 128) clamps at 0
        {29, 0, 9, 0x5a123456u, 0x5a},   {1, 255, 9, 0xff000000u, 9}, {2, 255, 9, 0xff000000u, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowConvert8One(c.op, c.o, c.d, c.pixel), c.expected) << "op " << c.op << " o " << c.o;
}

TEST(BlendRow32To8, ColourMatchMarksByTolerance)
{
    struct Case {
        uint32_t pixel, key;
        int tolerance, expected;
    };
    const Case cases[] = {
        {0xff808080u, 0xff808080u, 1, 0},    {0xfe808080u, 0xff808080u, 1, 255}, // alpha counts
        {0xff808081u, 0xff808080u, 0, 255},  {0xff8a8080u, 0xff808080u, 10, 0},  // sum 10
        {0xff8a8a8au, 0xff808080u, 10, 0},                                       // sum 30
        {0xff8a8a8bu, 0xff808080u, 10, 255},                                     // sum 31
        {0xf4808080u, 0xff808080u, 10, 255},                                     // alpha differs by 11
        {0xf6000000u, 0xff000000u, 10, 0},   // on white R(255 * 9) = 9 per channel: 27
        {0xf5000000u, 0xff000000u, 10, 0},   // 10 per channel: 30
        {0xf4000000u, 0xff000000u, 10, 255}, // alpha differs by 11
        {0x00123456u, 0x00654321u, 10, 0},   // both transparent flatten to white
    };
    // The starting byte 77 is neither 0 nor 255, so a byte left unwritten cannot pass for a
    // result.
    for (const Case& c : cases)
        EXPECT_EQ(rowConvert8One(38, 255, 77, c.pixel, c.key, c.tolerance), c.expected)
            << std::hex << c.pixel << " key " << c.key << std::dec << " t " << c.tolerance;
}

TEST(BlendRow32To8, RandomPixelsAtEveryOpacityMatchReference)
{
    std::mt19937 rng(32);
    constexpr int size = 80;
    // Codes 4, 6 and 40 depend on opacity and get all 256 values; the rest step by 15, which still
    // lands on both 0 and 255. Codes the model does not handle must leave the row as it was.
    for (int op = -1; op <= 60; ++op)
        for (int o = 0; o < 256; o += (op == 6 || op == 40 || op == 4) ? 1 : 15) {
            std::vector<uint32_t> src(size);
            std::vector<uint8_t> dst(size);
            const uint32_t key = rng() | ((rng() & 1) ? 0xff000000u : 0u);
            // Ranges from -2 to 37, so the exact-match branch for tolerances up to 1 is also
            // reached.
            const int tolerance = static_cast<int>(rng() % 40) - 2;
            for (int i = 0; i < size; ++i) {
                const uint32_t r = static_cast<uint32_t>(rng());
                // The last entry lies within 4 of the key's alpha. It may wrap below zero or pass
                // 255; the mask on the next line brings it back to a byte.
                const uint32_t alphas[4] = {0u, 255u, r & 255, (key >> 24) + (r % 9) - 4};
                src[i] = (rng() & 0x00ffffffu) | ((alphas[rng() % 4] & 255) << 24);
                // Changes only the low three bits of each byte, alpha included, so differences
                // stay at 7 or less and often fall near the tolerance.
                if (rng() % 8 == 0) // near the key
                    src[i] = key ^ (rng() & 0x07070707u);
                dst[i] = static_cast<uint8_t>(rng());
            }
            // Offsets reach 7 and the count 71, so the furthest index is 77 and the 80-element
            // rows are never overrun.
            const int srcIndex = static_cast<int>(rng() % 8), dstIndex = static_cast<int>(rng() % 8);
            const int count = static_cast<int>(rng() % 72);
            std::vector<uint8_t> expected = dst;
            for (int i = 0; i < count; ++i)
                expected[dstIndex + i] =
                    static_cast<uint8_t>(rowConvert8Ref(op, o, key, tolerance, dst[dstIndex + i], src[srcIndex + i]));
            tolv::TBlendParam p;
            p.op = tolv::PasteOp(op);
            p.opacity = static_cast<uint8_t>(o);
            p.colorKey = key;
            p.tolerance = tolerance;
            tolv::blendRow32To8(p, src.data(), srcIndex, dst.data(), dstIndex, count);
            ASSERT_EQ(dst, expected) << "op " << op << " o " << o;
        }
}

// With a null source, a null destination or a count of 0 the call must return without touching the
// byte.
TEST(BlendRow32To8, NullRowsDoNothing)
{
    tolv::TBlendParam p;
    const uint32_t px = 0xff000000u;
    uint8_t d = 9;
    tolv::blendRow32To8(p, nullptr, 0, &d, 0, 1);
    tolv::blendRow32To8(p, &px, 0, nullptr, 0, 1);
    tolv::blendRow32To8(p, &px, 0, &d, 0, 0);
    EXPECT_EQ(d, 9);
}

} // namespace
