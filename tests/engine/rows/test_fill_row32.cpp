#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/rows/fill_row32.h"
#include "tests/engine/pixel/blend32_reference.h"
#include "tests/engine/pixel/blend32_samples.h"

namespace {

tolv::TRowFill fillRow32Params(int32_t op, int o, uint32_t value)
{
    tolv::TRowFill f;
    f.op = tolv::FillOp(op);
    f.opacity = static_cast<uint8_t>(o);
    f.value = value;
    return f;
}

TEST(FillRow32, EveryCodeAndOpacityMatchesTheReference)
{
    const auto dst0 = blendref32::samplePixels(29, 41);
    for (uint32_t colour : {0xff336699u, 0x80336699u, 0u}) {
        for (int32_t op = -1; op <= 4; ++op) {
            for (int o = 0; o < 256; ++o) {
                const tolv::TRowFill f = fillRow32Params(op, o, colour);
                std::vector<uint32_t> dst = dst0;
                tolv::fillRowWithColor(f, dst.data(), 2, 25);
                EXPECT_EQ(dst[0], dst0[0]);
                EXPECT_EQ(dst[1], dst0[1]);
                EXPECT_EQ(dst[27], dst0[27]);
                for (int32_t i = 2; i < 27; ++i)
                    ASSERT_EQ(dst[i], blendref32::fill(f, dst0[i])) << op << " " << o;
            }
        }
    }
}

// White over opaque black at full opacity: each pixel's grey level is its opacity.
std::vector<uint32_t> fillRowAARun(int32_t length, double x1, double x2, int o = 255)
{
    std::vector<uint32_t> row(length, 0xff000000u);
    tolv::fillRowAA(fillRow32Params(0, o, 0xffffffffu), row.data(), length, x1, x2);
    return row;
}

uint32_t fillGrey(uint32_t v)
{
    return 0xff000000u | v | (v << 8) | (v << 16);
}

TEST(FillRow32, AntiAliasedSpanEnds)
{
    // One pixel: int(0.5 × 255) = 127, so T(127 × 255) = 127.
    EXPECT_EQ(fillRowAARun(4, 2.25, 2.75),
              (std::vector<uint32_t>{fillGrey(0), fillGrey(0), fillGrey(127), fillGrey(0)}));
    // At opacity 100: T(127 × 100) = 49, and R(255 × 49) = 49.
    EXPECT_EQ(fillRowAARun(4, 2.25, 2.75, 100)[2], fillGrey(49));
    // 255 − int(0.25 × 255) = 192 on the left end, int(0.5 × 255) = 127 on the right, ends swapped.
    EXPECT_EQ(fillRowAARun(5, 3.5, 0.25),
              (std::vector<uint32_t>{fillGrey(192), fillGrey(255), fillGrey(255), fillGrey(127), fillGrey(0)}));
    // An integral right end adds nothing to its pixel.
    EXPECT_EQ(fillRowAARun(4, 1.0, 3.0),
              (std::vector<uint32_t>{fillGrey(0), fillGrey(255), fillGrey(255), fillGrey(0)}));
    // Onto a transparent row: P = 32640, m = 32640, the colour itself with alpha R(32640) = 128.
    std::vector<uint32_t> clear(2, 0u);
    tolv::fillRowAA(fillRow32Params(0, 255, 0xffffffffu), clear.data(), 2, 0.5, 1.0);
    EXPECT_EQ(clear, (std::vector<uint32_t>{0x80ffffffu, 0u}));
}

// A span within one pixel composes with full alpha even on an opaque pixel, where a longer
// span's opaque pixels keep their alpha; the two kernels differ by rounding, with a translucent
// colour below full opacity.
TEST(FillRow32, OnePixelSpanComposesWithFullAlpha)
{
    struct TCase {
        uint32_t colour;
        uint32_t pixel;
        double x1, x2;
        uint32_t expected;
    } cases[] = {
        // h = T(int(0.5 x 255) x 255) = 127; P = 128 x 127 = 16256, e = R(P) = 63,
        // m = 65025 + 16256 - 255 x 63 = 65216; (192 x 255 x 200 + 16256 x 10) / m = 152 per
        // channel (the alpha-kept kernel's R(200 x 192 + 10 x 63) would give 153), alpha R(m) = 255.
        {0x800a0a0au, 0xffc8c8c8u, 2.25, 2.75, 0xff989898u},
        // h = T(int(0.75 x 255) x 255) = 191; P = 64 x 191 = 12224, e = 47, m = 65264;
        // (208 x 255 x Dc + 12224 x Sc) / m gives R 73, G 75, B 78.
        {0x40ff8000u, 0xff204060u, 5.125, 5.875, 0xff494b4eu},
    };
    for (const TCase& c : cases) {
        std::vector<uint32_t> row(8, c.pixel);
        tolv::fillRowAA(fillRow32Params(0, 255, c.colour), row.data(), 8, c.x1, c.x2);
        const auto at = static_cast<size_t>(c.x1);
        for (size_t i = 0; i < row.size(); ++i)
            EXPECT_EQ(row[i], i == at ? c.expected : c.pixel) << std::hex << c.colour << " pixel " << i;
    }
}

// Spans reaching past either end of the row are clipped first, so the end pixels get the share
// of them the span covers.
TEST(FillRow32, ClippedSpansCoverTheirEndPixelsByTheCoveredShare)
{
    // From before the row: pixel 0 whole, pixel 1 half.
    EXPECT_EQ(fillRowAARun(4, -0.5, 1.5),
              (std::vector<uint32_t>{fillGrey(255), fillGrey(127), fillGrey(0), fillGrey(0)}));
    EXPECT_EQ(fillRowAARun(4, -3.25, 0.5),
              (std::vector<uint32_t>{fillGrey(127), fillGrey(0), fillGrey(0), fillGrey(0)}));
    // A span ending where the row starts reaches no pixel.
    EXPECT_EQ(fillRowAARun(3, -0.7, 0.0), (std::vector<uint32_t>(3, fillGrey(0))));
    // Past the end: the last pixel covers 0.75 of itself, 255 − int(0.25 × 255) = 192.
    EXPECT_EQ(fillRowAARun(3, 2.25, 7.0), (std::vector<uint32_t>{fillGrey(0), fillGrey(0), fillGrey(192)}));
    EXPECT_EQ(fillRowAARun(3, 0.5, 3.0), (std::vector<uint32_t>{fillGrey(128), fillGrey(255), fillGrey(255)}));
    // Both ends outside a one-pixel row.
    EXPECT_EQ(fillRowAARun(1, -1.0, 5.0), (std::vector<uint32_t>{fillGrey(255)}));
    // Wholly outside, or not a number: nothing.
    EXPECT_EQ(fillRowAARun(3, -2.0, -0.5), (std::vector<uint32_t>(3, fillGrey(0))));
    EXPECT_EQ(fillRowAARun(3, 3.0, 9.0), (std::vector<uint32_t>(3, fillGrey(0))));
    EXPECT_EQ(fillRowAARun(3, std::nan(""), 2.0), (std::vector<uint32_t>(3, fillGrey(0))));
    std::vector<uint32_t> row(2, 0x12345678u);
    tolv::fillRowAA(fillRow32Params(0, 255, 0xffffffffu), nullptr, 2, 0.0, 2.0);
    tolv::fillRowAA(fillRow32Params(0, 255, 0xffffffffu), row.data(), 0, 0.0, 2.0);
    EXPECT_EQ(row, (std::vector<uint32_t>(2, 0x12345678u)));
}

// For any span, in the row or not, every pixel's level is the share of it the span covers
// (to within the truncation to 1/255), never more than the opacity.
TEST(FillRow32, EveryPixelTakesTheShareTheSpanCovers)
{
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> pos(-4.0, 12.0);
    const int32_t length = 8;
    for (int k = 0; k < 4000; ++k) {
        const double x1 = pos(rng);
        const double x2 = pos(rng);
        const auto row = fillRowAARun(length, x1, x2);
        const double lo = std::min(x1, x2), hi = std::max(x1, x2);
        for (int32_t i = 0; i < length; ++i) {
            const double share = std::max(0.0, std::min(hi, i + 1.0) - std::max(lo, static_cast<double>(i)));
            const int level = static_cast<int>(row[i] & 0xff);
            ASSERT_NEAR(level, share * 255.0, 1.5) << x1 << " " << x2 << " pixel " << i;
        }
    }
}

} // namespace
