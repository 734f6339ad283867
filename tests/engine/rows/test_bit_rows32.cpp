#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/pixel/blend_pixel.h"
#include "engine/rows/bit_rows32.h"
#include "tests/engine/pixel/blend32_samples.h"

namespace {

using Pixels = std::vector<uint32_t>;
using PixelKernel = void (*)(uint8_t*, const uint8_t*, uint8_t);

tolv::TLayerBlend bitRows32Blend(int op, int o, uint32_t colour)
{
    tolv::TLayerBlend b;
    b.op = tolv::PasteOp(op);
    b.opacity = static_cast<uint8_t>(o);
    b.color = colour;
    return b;
}

uint32_t bitRows32Kernel(PixelKernel kernel, uint32_t d, uint32_t s, int o)
{
    uint8_t db[4], sb[4];
    std::memcpy(db, &d, 4);
    std::memcpy(sb, &s, 4);
    kernel(db, sb, static_cast<uint8_t>(o));
    std::memcpy(&d, db, 4);
    return d;
}

// Every mode op with the blend kernel it stands for; 55 to 58 first give a transparent pixel the
// colour with alpha o.
struct TBitRowsMode {
    int op;
    PixelKernel kernel;
    bool colourOnTransparent;
};
const TBitRowsMode bitRowsModes[] = {
    {7, tolv::blendPixelAdd, false},
    {8, tolv::blendPixelMul, false},
    {9, tolv::blendPixelDiv, false},
    {10, tolv::blendPixelOverlay, false},
    {11, tolv::blendPixelScreen, false},
    {13, tolv::blendPixelLight, false},
    {14, tolv::blendPixelDark, false},
    {15, tolv::blendPixelDiff, false},
    {16, tolv::blendPixelExclusion, false},
    {17, tolv::blendPixelDodge, false},
    {18, tolv::blendPixelBurn, false},
    {19, tolv::blendPixelSoftLight, false},
    {20, tolv::blendPixelHardLight, false},
    {21, tolv::blendPixelHue, false},
    {22, tolv::blendPixelSaturation, false},
    {23, tolv::blendPixelColor, false},
    {24, tolv::blendPixelLuminosity, false},
    {41, tolv::blendPixelMulAlpha, false},
    {42, tolv::blendPixelDivAlpha, false},
    {43, tolv::blendPixelAddAlpha, false},
    {44, tolv::blendPixelOverlayAlpha, false},
    {45, tolv::blendPixelScreenAlpha, false},
    {46, tolv::blendPixelInverseAlpha, false},
    {47, tolv::blendPixelLightAlpha, false},
    {48, tolv::blendPixelDarkAlpha, false},
    {49, tolv::blendPixelDiffAlpha, false},
    {50, tolv::blendPixelExclusionAlpha, false},
    {51, tolv::blendPixelDodgeAlpha, false},
    {52, tolv::blendPixelBurnAlpha, false},
    {53, tolv::blendPixelSoftLightAlpha, false},
    {54, tolv::blendPixelHardLightAlpha, false},
    {55, tolv::blendPixelHueAlpha, true},
    {56, tolv::blendPixelSaturationAlpha, true},
    {57, tolv::blendPixelColorAlpha, true},
    {58, tolv::blendPixelLuminosityAlpha, true},
};

// Bits 1, 0, 1, 1, 0 onto five pixels.
constexpr uint8_t bitRows32Bits = 0x0d;

Pixels bitRows32Run(int op, int o, uint32_t colour, Pixels dst)
{
    tolv::blendRow1To32(bitRows32Blend(op, o, colour), &bitRows32Bits, 0, dst.data(), 0,
                        static_cast<int32_t>(dst.size()));
    return dst;
}

TEST(BlendRow1To32, PlainOps)
{
    const Pixels start{0x12345678u, 0x12345678u, 0x00000000u, 0x80808080u, 0x80808080u};
    EXPECT_EQ(bitRows32Run(0, 0, 0, start), (Pixels{0xff000000u, 0xffffffffu, 0xff000000u, 0xff000000u, 0xffffffffu}));
    EXPECT_EQ(bitRows32Run(2, 0, 0, start), (Pixels{0xff000000u, 0x12345678u, 0xff000000u, 0xff000000u, 0x80808080u}));
    // Op 3 at full opacity inverts all four bytes, so an opaque pixel turns transparent.
    EXPECT_EQ(bitRows32Run(3, 255, 0, {0xff123456u, 1u, 0x00000000u}), (Pixels{0x00edcba9u, 1u, 0xffffffffu}));
    // Below: the inverse blends with its alpha 255 - da. Opaque black has an inverse of alpha 0;
    // 0x80000000 gives e = R(127 * 128) = 63 and R(255 * 63) = 63.
    EXPECT_EQ(bitRows32Run(3, 128, 0, {0xff000000u, 1u, 0x80000000u}), (Pixels{0xff000000u, 1u, 0x803f3f3fu}));
}

TEST(BlendRow1To32, NormalKeepsAlphaAndSkipsTransparentPixels)
{
    const Pixels start{0x80ffffffu, 0x80ffffffu, 0x00ffffffu, 0xff000000u};
    EXPECT_EQ(bitRows32Run(6, 255, 0xff102030u, start), (Pixels{0x80102030u, 0x80ffffffu, 0x00ffffffu, 0xff102030u}));
    // k = (129 * 255) >> 8 = 128: black takes half the colour, (C * 128) >> 8.
    EXPECT_EQ(bitRows32Run(6, 128, 0xff102030u, start), (Pixels{0x80878f97u, 0x80ffffffu, 0x00ffffffu, 0xff081018u}));
    // A half-transparent colour at full opacity: k = (256 * 128) >> 8 = 128.
    EXPECT_EQ(bitRows32Run(6, 255, 0x80102030u, start), (Pixels{0x80878f97u, 0x80ffffffu, 0x00ffffffu, 0xff081018u}));
}

TEST(BlendRow1To32, InverseTruncatesTowardZero)
{
    // Black at full opacity: Xc = 255, each channel becomes 255 - Dc.
    EXPECT_EQ(bitRows32Run(12, 255, 0xff000000u, {0x40102030u}), (Pixels{0x40efdfcfu}));
    // Xc = T(255 * 128) = 128: 16 + (223 * 128) / 255 = 127; 200 + (-145 * 128) / 255 = 200 - 72.
    EXPECT_EQ(bitRows32Run(12, 128, 0x00000000u, {0x1010c810u}), (Pixels{0x107f807fu}));
}

TEST(BlendRow1To32, NormalAlpha)
{
    // Transparent: the colour with alpha ((o + 1) * ca) >> 8.
    EXPECT_EQ(bitRows32Run(40, 255, 0x80102030u, {0x00abcdefu}), (Pixels{0x80102030u}));
    EXPECT_EQ(bitRows32Run(40, 128, 0x80102030u, {0x00abcdefu}), (Pixels{0x40102030u}));
    // An opaque colour at full opacity replaces any pixel.
    EXPECT_EQ(bitRows32Run(40, 255, 0xff102030u, {0x80abcdefu}), (Pixels{0xff102030u}));
    // Opaque destination, k = 128: (255 * 128) >> 8 = 127.
    EXPECT_EQ(bitRows32Run(40, 255, 0x80ffffffu, {0xff000000u}), (Pixels{0xff7f7f7fu}));
    // Anything else takes the full-alpha normal kernel.
    const uint32_t half = 0x80336699u;
    EXPECT_EQ(bitRows32Run(40, 200, 0x90102030u, {half}),
              (Pixels{bitRows32Kernel(tolv::blendPixelNormalAlpha, half, 0x90102030u, 200)}));
}

TEST(BlendRow1To32, EraseAlphaInsideAndOutside)
{
    const Pixels start{0xc0112233u, 0xc0112233u, 0x30112233u};
    EXPECT_EQ(bitRows32Run(30, 255, 0, start), (Pixels{0x00112233u, 0xc0112233u, 0x00112233u}));
    EXPECT_EQ(bitRows32Run(30, 0x40, 0, start), (Pixels{0x80112233u, 0xc0112233u, 0x00112233u}));
    EXPECT_EQ(bitRows32Run(31, 0x40, 0, start), (Pixels{0xc0112233u, 0x80112233u, 0x30112233u}));
}

// The mode ops hand set pixels to the op's kernel; 55 to 58 first give a transparent pixel the
// colour with alpha o.
TEST(BlendRow1To32, ModeOpsUseTheirKernelWhereSet)
{
    std::mt19937 rng(132);
    for (const TBitRowsMode& m : bitRowsModes)
        for (int o : {0, 1, 128, 254, 255})
            for (int trial = 0; trial < 4; ++trial) {
                const uint32_t colour = static_cast<uint32_t>(rng()) | (trial == 0 ? 0xff000000u : 0u);
                std::vector<uint8_t> bits(3);
                for (auto& b : bits)
                    b = static_cast<uint8_t>(rng());
                Pixels dst(17);
                for (auto& p : dst) {
                    const uint32_t alphas[3] = {0u, 255u, static_cast<uint32_t>(rng()) & 255u};
                    p = (static_cast<uint32_t>(rng()) & 0x00ffffffu) | (alphas[rng() % 3] << 24);
                }
                Pixels expected = dst;
                for (int i = 0; i < 17; ++i) {
                    if (!((bits[(i + 3) >> 3] >> ((i + 3) & 7)) & 1))
                        continue;
                    if (m.colourOnTransparent && (dst[i] >> 24) == 0)
                        expected[i] = (colour & 0x00ffffffu) | (static_cast<uint32_t>(o) << 24);
                    else
                        expected[i] = bitRows32Kernel(m.kernel, dst[i], colour, o);
                }
                tolv::blendRow1To32(bitRows32Blend(m.op, o, colour), bits.data(), 3, dst.data(), 0, 17);
                ASSERT_EQ(dst, expected) << "op " << m.op << " o " << o;
            }
}

// An opaque colour takes the 32-bit rows' vector kernels: every mode op at every opacity, in
// every kernel variant, over a row longer than one chunk of them with odd bit and pixel offsets,
// grey and coloured pixels of every kind of alpha, gives what the op's kernel gives pixel by pixel.
TEST(BlendRow1To32, OpaqueColourModesMatchTheirKernelInEveryVariant)
{
    constexpr int32_t n = 300;
    std::mt19937 rng(133);
    std::vector<uint8_t> bits(n / 8 + 2);
    for (auto& b : bits)
        b = static_cast<uint8_t>(rng() % 3 == 0 ? 0xffu : rng() % 2 == 0 ? 0u : rng());
    Pixels dst0(n + 2);
    for (auto& p : dst0) {
        const uint32_t alphas[4] = {0u, 255u, 128u, static_cast<uint32_t>(rng()) & 255u};
        const uint32_t c = static_cast<uint32_t>(rng()) & 0x00ffffffu;
        p = (rng() % 4 == 0 ? (c & 0xffu) * 0x010101u : c) | (alphas[rng() % 4] << 24);
    }
    const uint32_t colour = 0xff000000u | 0x3c9a51u;
    blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
        for (const TBitRowsMode& m : bitRowsModes) {
            for (int o = 0; o < 256; ++o) {
                Pixels expected = dst0;
                for (int32_t i = 0; i < n; ++i) {
                    if (!((bits[size_t(i + 5) >> 3] >> ((i + 5) & 7)) & 1))
                        continue;
                    const uint32_t d = dst0[size_t(i) + 1];
                    expected[size_t(i) + 1] = m.colourOnTransparent && (d >> 24) == 0
                        ? (colour & 0x00ffffffu) | (static_cast<uint32_t>(o) << 24)
                        : bitRows32Kernel(m.kernel, d, colour, o);
                }
                Pixels dst = dst0;
                tolv::blendRow1To32(bitRows32Blend(m.op, o, colour), bits.data(), 5, dst.data(), 1, n);
                ASSERT_EQ(dst, expected) << "isa " << static_cast<int>(isa) << " op " << m.op << " o " << o;
            }
        }
    });
}

TEST(BlendRow1To32, UnhandledOpsAndNullRowsChangeNothing)
{
    const Pixels start{0x12345678u, 0x9abcdef0u};
    for (int op : {1, 4, 5, 25, 26, 27, 33, 36, 59, -1})
        EXPECT_EQ(bitRows32Run(op, 255, 0xff000000u, start), start) << op;
    Pixels dst = start;
    tolv::blendRow1To32(bitRows32Blend(0, 255, 0), nullptr, 0, dst.data(), 0, 2);
    tolv::blendRow1To32(bitRows32Blend(0, 255, 0), &bitRows32Bits, 0, dst.data(), 0, 0);
    tolv::blendRow1To32Scaled(bitRows32Blend(0, 255, 0), nullptr, dst.data(), 0, 2, 0, 0x10000);
    EXPECT_EQ(dst, start);
}

TEST(BlendRow1To32Scaled, SelectsBitsBy16Dot16Steps)
{
    // Bits 1, 0, 1, 1, 0 ...; from bit 1 at half steps: bits 1, 1, 2, 2, 3, 3.
    Pixels dst(6, 0x11111111u);
    tolv::blendRow1To32Scaled(bitRows32Blend(0, 0, 0), &bitRows32Bits, dst.data(), 0, 6, 0x10000, 0x8000);
    EXPECT_EQ(dst, (Pixels{0xffffffffu, 0xffffffffu, 0xff000000u, 0xff000000u, 0xff000000u, 0xff000000u}));

    const uint32_t colour = 0x80336699u;
    const Pixels start{0x80102030u, 0xff405060u, 0x00000000u, 0x20abcdefu};
    for (int op : {6, 40})
        for (int o : {255, 77}) {
            Pixels got = start;
            // Every second bit from bit 0: 0, 2, 4, 6 -> set, set, clear, clear.
            tolv::blendRow1To32Scaled(bitRows32Blend(op, o, colour), &bitRows32Bits, got.data(), 0, 4, 0, 0x20000);
            const PixelKernel kernel = op == 6 ? tolv::blendPixelNormal : tolv::blendPixelNormalAlpha;
            const Pixels expected{bitRows32Kernel(kernel, start[0], colour, o),
                                  bitRows32Kernel(kernel, start[1], colour, o), start[2], start[3]};
            EXPECT_EQ(got, expected) << "op " << op << " o " << o;
        }
}

} // namespace
