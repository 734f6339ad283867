/*
 * Runs the normal, add and erase byte kernels on hand-worked triples, then on all 256 x 256 x 256
 * combinations of destination, source and opacity, comparing each result with a plain int formula.
 * Both tests call the kernels through one wrapper, which turns the in-place update into a return
 * value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/pixel/blend_byte.h"

namespace {

// The kernels as their formulas read, in wide signed arithmetic.
int blendByteRefNormal(int d, int s, int o)
{
    // The two end cases agree with the formula below: 255 * d / 255 = d and 255 * s / 255 = s.
    if (o == 0)
        return d;
    if (o == 255)
        return s;
    return ((255 - o) * d + s * o) / 255;
}

int blendByteRefAdd(int d, int s, int o)
{
    return std::min(255, d + (s * o) / 255);
}

int blendByteRefErase(int d, int s, int o)
{
    // The quotient truncates before the subtraction: 7 - 254 / 255 stays 7, while (7 * 255 - 254)
    // / 255 would give 6.
    return std::max(0, d - (s * o) / 255);
}

uint8_t blendByteApply(void (*kernel)(uint8_t&, uint8_t, uint8_t), int d, int s, int o)
{
    uint8_t v = static_cast<uint8_t>(d);
    kernel(v, static_cast<uint8_t>(s), static_cast<uint8_t>(o));
    return v;
}

TEST(BlendByte, HandComputedValues)
{
    struct Case {
        void (*kernel)(uint8_t&, uint8_t, uint8_t);
        int d, s, o, expected;
    };
    const Case cases[] = {
        {tolv::blendByteNormal, 100, 200, 0, 100},   // opacity 0 keeps the byte
        {tolv::blendByteNormal, 100, 200, 255, 200}, // full opacity copies
        {tolv::blendByteNormal, 100, 200, 128, 150}, // (127*100 + 200*128) / 255 = 38300 / 255
        {tolv::blendByteNormal, 0, 255, 1, 1},       // 255 / 255
        {tolv::blendByteNormal, 255, 0, 254, 1},     // (1*255 + 0*254) / 255
        {tolv::blendByteAdd, 200, 100, 128, 250},    // 12800 / 255 = 50
        {tolv::blendByteAdd, 200, 100, 255, 255},    // clamps at 255
        {tolv::blendByteAdd, 7, 1, 254, 7},          // 254 / 255 truncates to 0
        {tolv::blendByteErase, 100, 100, 128, 50},   {tolv::blendByteErase, 10, 100, 128, 0}, // clamps at 0
        {tolv::blendByteErase, 7, 1, 254, 7}, // truncation, not rounding
    };
    for (const Case& c : cases)
        EXPECT_EQ(blendByteApply(c.kernel, c.d, c.s, c.o), c.expected) << c.d << " " << c.s << " " << c.o;
}

TEST(BlendByte, EveryByteTripleMatchesTheFormulas)
{
    // Mismatches are counted rather than asserted inside the loop, so a failure prints one total
    // instead of up to 50 million messages, but does not name the triple.
    int mismatches = 0;
    for (int o = 0; o < 256; ++o)
        for (int d = 0; d < 256; ++d)
            for (int s = 0; s < 256; ++s) {
                mismatches += blendByteApply(tolv::blendByteNormal, d, s, o) != blendByteRefNormal(d, s, o);
                mismatches += blendByteApply(tolv::blendByteAdd, d, s, o) != blendByteRefAdd(d, s, o);
                mismatches += blendByteApply(tolv::blendByteErase, d, s, o) != blendByteRefErase(d, s, o);
            }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
