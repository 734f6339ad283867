/*
 * Checks the 16-bit-per-channel row functions for blending, painting by coverage and filling, and
 * the widening of bytes to 16-bit values. Small tests pin results worked out by hand, while sweeps
 * compare whole rows of seeded random pixels with the per-pixel functions of blend64ref. A sweep
 * computes its expected row from the destination before making the call, because the call
 * overwrites that destination. Pixels hold alpha in bits 48 to 63 with three colour channels below
 * it. The generators advance the engine passed in by the test, so the order of draws decides the
 * data.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/rows/row_blend64.h"
#include "engine/rows/row_expand16.h"
#include "engine/rows/row_fill64.h"
#include "tests/engine/base/blend64_reference.h"

namespace {

// A quarter of the draws pick an edge value and the rest take 16 random bits. The choice uses bits
// 0 and 1, while the index and the value start at bits 8 and 16, so the choice does not skew them.
// For example, r = 0x100 gives edges[1] = 1 and r = 0x50001 gives 5.
uint64_t rowBlend64Channel(std::mt19937_64& rng)
{
    static constexpr uint64_t edges[] = {0, 1, 0x7fff, 0x8000, 0xff00, 0xfffe, 0xffff};
    const uint64_t r = rng();
    return (r & 3) == 0 ? edges[(r >> 8) % 7] : (r >> 16) & 0xffff;
}

// The channels are drawn independently, the last one landing in alpha. Alpha 0 and alpha 65535
// each come up in about one pixel in 28, so a row mixes special-case pixels with ordinary ones.
uint64_t rowBlend64Pixel(std::mt19937_64& rng)
{
    uint64_t p = 0;
    for (int c = 0; c < 4; ++c)
        p |= rowBlend64Channel(rng) << (16 * c);
    return p;
}

// The colour matters to the by-mode calls, which paint one colour through a coverage row;
// blendRow64 tests take their colours from the source row and leave it 0.
tolv::TLayerBlend64 rowBlend64Param(tolv::PasteOp op, uint16_t o16, uint64_t color = 0)
{
    tolv::TLayerBlend64 p;
    p.op = op;
    p.opacity = o16;
    p.color = color;
    return p;
}

// Opacities worth every case: the ends, the neighbours of the ends, and a spread between.
std::vector<uint32_t> rowBlend64Opacities()
{
    std::vector<uint32_t> o = {0, 1, 2, 255, 256, 0x7fff, 0x8000, 0xfeff, 0xff00, 0xfffe, 0xffff};
    // The odd step makes the low byte vary along with the high one: 3, 254, 505 and so on have low
    // bytes 3, 254 and 249.
    for (uint32_t v = 3; v < 0xffff; v += 251)
        o.push_back(v);
    return o;
}

TEST(RowBlend64, NormalAlphaOfOpaqueSourceReplacesHalfTransparentDestination)
{
    const uint64_t src[2] = {0xffff'1234'5678'9abcull, 0x0000'ffff'ffff'ffffull};
    uint64_t dst[2] = {0x8000'0001'0002'0003ull, 0x8000'0001'0002'0003ull};
    tolv::blendRow64(rowBlend64Param(tolv::PASTE_NORMAL_ALPHA, 0xffff), src, 0, dst, 0, 2);
    EXPECT_EQ(dst[0], 0xffff'1234'5678'9abcull);
    EXPECT_EQ(dst[1], 0x8000'0001'0002'0003ull); // a transparent source changes nothing
}

// With no alpha in the destination there is no colour to mix with, so the source colour arrives
// unweighted and opacity affects alpha alone.
TEST(RowBlend64, NormalAlphaOntoTransparentScalesSourceAlpha)
{
    const uint64_t src = 0xffff'1234'5678'9abcull;
    uint64_t dst = 0;
    tolv::blendRow64(rowBlend64Param(tolv::PASTE_NORMAL_ALPHA, 32768), &src, 0, &dst, 0, 1);
    EXPECT_EQ(dst, 0x8000'1234'5678'9abcull); // R16(32768 * 65535) = 32768
}

// The copy runs at opacity 0 and still stores the source, so opacity plays no part in it. Source
// and destination start at different indices, which would expose one index being used for both
// rows.
TEST(RowBlend64, CopyAndNormalHonourIndicesAndKeepAlpha)
{
    const uint64_t src[3] = {0, 0xffff'aaaa'bbbb'ccccull, 0x0000'0000'0000'0001ull};
    uint64_t dst[4] = {1, 2, 3, 4};
    tolv::blendRow64(rowBlend64Param(tolv::PASTE_COPY, 0), src, 1, dst, 2, 2);
    EXPECT_EQ(dst[0], 1u);
    EXPECT_EQ(dst[1], 2u);
    EXPECT_EQ(dst[2], 0xffff'aaaa'bbbb'ccccull);
    EXPECT_EQ(dst[3], 0x0000'0000'0000'0001ull); // copy takes transparent pixels too

    uint64_t kept = 0x4000'0000'0000'0000ull;
    tolv::blendRow64(rowBlend64Param(tolv::PASTE_NORMAL, 0xffff), src, 1, &kept, 0, 1);
    EXPECT_EQ(kept, 0x4000'aaaa'bbbb'ccccull);
}

// The calls use full opacity and an all-ones source, so a pixel processed by mistake would differ
// from the starting value. A negative count must behave like zero.
TEST(RowBlend64, NullRowsEmptyCountsAndOtherOpsChangeNothing)
{
    const uint64_t src = 0xffff'ffff'ffff'ffffull;
    const uint8_t cover = 255;
    const uint64_t before = 0x8000'1111'2222'3333ull;
    uint64_t dst = before;
    tolv::blendRow64(rowBlend64Param(tolv::PASTE_COPY, 0xffff), nullptr, 0, &dst, 0, 1);
    tolv::blendRow64(rowBlend64Param(tolv::PASTE_COPY, 0xffff), &src, 0, &dst, 0, 0);
    tolv::blendRow64(rowBlend64Param(tolv::PASTE_COPY, 0xffff), &src, 0, &dst, 0, -5);
    tolv::blendRowByMode64(rowBlend64Param(tolv::PASTE_NORMAL_ALPHA, 0xffff, src), nullptr, 0, &dst, 0, 1);
    tolv::blendRowByMode64(rowBlend64Param(tolv::PASTE_NORMAL_ALPHA, 0xffff, src), &cover, 0, &dst, 0, 0);
    // These codes have no effect in either function, and -1 stands for values outside the
    // enumeration; they must leave the pixel as it was instead of falling into a neighbouring
    // blend.
    for (int32_t op : {1, 2, 7, 26, 30, 41, 59, -1}) {
        tolv::blendRow64(rowBlend64Param(tolv::PasteOp(op), 0xffff), &src, 0, &dst, 0, 1);
        tolv::blendRowByMode64(rowBlend64Param(tolv::PasteOp(op), 0xffff, src), &cover, 0, &dst, 0, 1);
    }
    EXPECT_EQ(dst, before);
    tolv::blendRow64(rowBlend64Param(tolv::PASTE_COPY, 0xffff), &src, 0, nullptr, 0, 1); // must not crash
}

// Onto a transparent pixel, full coverage at full opacity ends one step short of opaque, at 65534.
// Code that later tests for alpha 65535 will not see such a pixel as opaque.
TEST(RowBlend64, ByModeNormalAlphaFullCoverageOntoTransparentGivesAlpha65534)
{
    const uint8_t cover[2] = {255, 0};
    uint64_t dst[2] = {0, 0x0000'0001'0001'0001ull};
    tolv::blendRowByMode64(rowBlend64Param(tolv::PASTE_NORMAL_ALPHA, 0xffff, 0xffff'1234'5678'9abcull), cover, 0, dst,
                           0, 2);
    EXPECT_EQ(dst[0], 0xfffe'1234'5678'9abcull);
    EXPECT_EQ(dst[1], 0x0000'0001'0001'0001ull); // coverage 0 leaves the pixel
}

// A destination alpha of 256 instead of 0 is enough to leave the transparent case of the previous
// test: the colour now replaces the pixel exactly, with no loss of one step.
TEST(RowBlend64, ByModeNormalAlphaFullCoverageOverCoveredPixelTakesColourWhole)
{
    const uint8_t cover = 255;
    uint64_t dst = 0x0100'ffff'ffff'ffffull;
    tolv::blendRowByMode64(rowBlend64Param(tolv::PASTE_NORMAL_ALPHA, 0xffff, 0x8000'1234'5678'9abcull), &cover, 0, &dst,
                           0, 1);
    EXPECT_EQ(dst, 0x8000'1234'5678'9abcull); // the paint colour's own alpha, even if lower
}

TEST(RowBlend64, ByModeErasesAndClampsAlphaByCoverage)
{
    struct Case {
        tolv::PasteOp op;
        uint8_t v;
        uint64_t alpha;
        uint64_t expected;
    };
    // Clamping limits alpha to v * 256, except that coverage 255 leaves 65535 alone where 255 *
    // 256 = 65280 would lower it. Erasing subtracts (255 - v) * 256 and stops at 0; coverage 0
    // clears alpha outright, since the subtraction alone would leave 65535 - 65280 = 255.
    const Case cases[] = {
        {tolv::PASTE_CLAMP_ALPHA, 128, 40000, 32768},
        {tolv::PASTE_CLAMP_ALPHA, 128, 20000, 20000},
        {tolv::PASTE_CLAMP_ALPHA, 0, 20000, 0},
        {tolv::PASTE_CLAMP_ALPHA, 255, 65535, 65535},
        {tolv::PASTE_ERASE_ALPHA_OUTSIDE, 128, 65535, 33023}, // 65535 - 127 * 256
        {tolv::PASTE_ERASE_ALPHA_OUTSIDE, 128, 20000, 0},
        {tolv::PASTE_ERASE_ALPHA_OUTSIDE, 0, 65535, 0},
        {tolv::PASTE_ERASE_ALPHA_OUTSIDE, 1, 65535, 511}, // 65535 - 254 * 256
        {tolv::PASTE_ERASE_ALPHA_OUTSIDE, 255, 1234, 1234},
    };
    for (const Case& c : cases) {
        uint64_t dst = (c.alpha << 48) | 0x0000'1111'2222'3333ull;
        // Opacity 0 and an all-ones colour are passed on purpose to show that these ops depend on
        // neither: alpha follows coverage alone and the colour channels survive.
        tolv::blendRowByMode64(rowBlend64Param(c.op, 0, 0xffff'ffff'ffff'ffffull), &c.v, 0, &dst, 0, 1);
        EXPECT_EQ(dst, (c.expected << 48) | 0x0000'1111'2222'3333ull) << int(c.op) << " " << int(c.v) << " " << c.alpha;
    }
}

TEST(RowBlend64, RowsMatchReferenceOverOpacitiesAndRandomPixels)
{
    std::mt19937_64 rng(64);
    constexpr int32_t n = 64;
    // The extra elements surround the run: the call starts at source index 3 and destination index
    // 2, leaving two destination pixels before the run and three after it. Comparing whole vectors
    // also catches writes to those.
    std::vector<uint64_t> src(n + 3), dst(n + 5), expected(n + 5);
    for (int32_t op : {0, 6, 40}) {
        for (uint32_t o : rowBlend64Opacities()) {
            for (int round = 0; round < 8; ++round) {
                for (auto& p : src)
                    p = rowBlend64Pixel(rng);
                for (auto& p : dst)
                    p = rowBlend64Pixel(rng);
                expected = dst;
                for (int32_t i = 0; i < n; ++i)
                    expected[2 + i] = blend64ref::row64(op, o, dst[2 + i], src[3 + i]);
                tolv::blendRow64(rowBlend64Param(tolv::PasteOp(op), static_cast<uint16_t>(o)), src.data(), 3,
                                 dst.data(), 2, n);
                ASSERT_EQ(dst, expected) << op << " " << o;
            }
        }
    }
}

TEST(RowBlend64, ByModeMatchesReferenceOverEveryCoverage)
{
    std::mt19937_64 rng(65);
    std::vector<uint8_t> cover(256);
    // Each pixel's coverage equals its index, so one call meets every coverage value, and the
    // position of a mismatch in the printed vectors is the coverage that failed.
    for (int v = 0; v < 256; ++v)
        cover[v] = static_cast<uint8_t>(v);
    std::vector<uint64_t> dst(256), expected(256);
    for (int32_t op : {31, 39, 40}) {
        for (uint32_t o : rowBlend64Opacities()) {
            for (int round = 0; round < 4; ++round) {
                const uint64_t color = rowBlend64Pixel(rng);
                for (auto& p : dst)
                    p = rowBlend64Pixel(rng);
                for (int v = 0; v < 256; ++v)
                    expected[v] = blend64ref::byMode64(op, o, color, dst[v], v);
                tolv::blendRowByMode64(rowBlend64Param(tolv::PasteOp(op), static_cast<uint16_t>(o), color),
                                       cover.data(), 0, dst.data(), 0, 256);
                ASSERT_EQ(dst, expected) << op << " " << o;
            }
        }
    }
}

// The opacity is not set here, so the blended results also rest on a new TRowFill64 having full
// opacity. The 7s on either side guard the index and count.
TEST(RowFill64, CodesStoreBlendOrLeave)
{
    const uint64_t c = 0x8000'ffff'0000'ffffull;
    const uint64_t start = 0x8000'0000'ffff'0000ull;
    struct Case {
        int32_t op;
        uint64_t expected;
    };
    // Code 1: e = 32768, each channel R16(65535 * 32768) = 32768 or R16(65535 * 32767) = 32767.
    // Code 2: e = 32768, f = 49151, w = 16383: 65535 * 32768 / 49151 = 43690 and 65535 * 16383 / 49151 = 21844.
    const Case cases[] = {
        {0, c}, {1, 0x8000'8000'7fff'8000ull}, {2, 0xbfff'aaaa'5554'aaaaull}, {3, start}, {-1, start},
    };
    for (const Case& k : cases) {
        tolv::TRowFill64 fill;
        fill.op = tolv::FillOp(k.op);
        fill.value = c;
        uint64_t row[4] = {7, start, start, 7};
        tolv::fillRow64(fill, row, 1, 2);
        EXPECT_EQ(row[0], 7u);
        EXPECT_EQ(row[1], k.expected) << k.op;
        EXPECT_EQ(row[2], k.expected) << k.op;
        EXPECT_EQ(row[3], 7u);
    }
    tolv::TRowFill64 fill;
    fill.value = c;
    // The null call has nothing to compare; it passes by returning.
    tolv::fillRow64(fill, nullptr, 0, 4);
    uint64_t one = start;
    tolv::fillRow64(fill, &one, 0, 0);
    EXPECT_EQ(one, start);
}

// The fill names do not line up with the paste ops: FillOp::normalKeepAlpha matches the
// reference's normal, while FillOp::normal also blends alpha and matches normalAlpha. Swapping
// them would show wherever the fill changes the destination alpha.
TEST(RowFill64, BlendCodesMatchReferenceOverOpacities)
{
    std::mt19937_64 rng(66);
    for (uint32_t o : rowBlend64Opacities()) {
        for (int round = 0; round < 50; ++round) {
            tolv::TRowFill64 fill;
            fill.opacity = static_cast<uint16_t>(o);
            fill.value = rowBlend64Pixel(rng);
            uint64_t row[2] = {rowBlend64Pixel(rng), rowBlend64Pixel(rng)};
            // Saved first because the fill overwrites the value the reference needs.
            const uint64_t d = row[0];
            fill.op = tolv::FillOp::normalKeepAlpha;
            tolv::fillRow64(fill, row, 0, 1);
            ASSERT_EQ(row[0], blend64ref::normal(d, fill.value, o));
            fill.op = tolv::FillOp::normal;
            const uint64_t d2 = row[1];
            tolv::fillRow64(fill, row, 1, 1);
            ASSERT_EQ(row[1], blend64ref::normalAlpha(d2, fill.value, o));
        }
    }
}

TEST(ExpandRow8To16, CopyWidensEveryByteOtherOpsLeave)
{
    uint8_t src[256];
    for (int v = 0; v < 256; ++v)
        src[v] = static_cast<uint8_t>(v);
    std::vector<uint16_t> dst(258, 7);
    // The op is left unset, so the first call also relies on copy being the default.
    tolv::TBlendParam16 param;
    tolv::expandRow8To16(param, src, 0, dst.data(), 1, 256);
    EXPECT_EQ(dst[0], 7);
    EXPECT_EQ(dst[1], 0);
    EXPECT_EQ(dst[1 + 128], 0x8000);
    EXPECT_EQ(dst[1 + 255], 0xff00); // 255 widens to 65280, not 65535
    EXPECT_EQ(dst[257], 7);
    for (int v = 0; v < 256; ++v)
        ASSERT_EQ(dst[1 + v], v * 256);

    std::vector<uint16_t> kept(4, 9);
    for (int32_t op : {6, 40, 1}) {
        param.op = tolv::PasteOp(op);
        tolv::expandRow8To16(param, src, 0, kept.data(), 0, 4);
    }
    // Copy is restored so that the null row and the zero count, not an inactive op, are what keep
    // the 9s in place.
    param.op = tolv::PASTE_COPY;
    tolv::expandRow8To16(param, nullptr, 0, kept.data(), 0, 4);
    tolv::expandRow8To16(param, src + 200, 0, kept.data(), 0, 0);
    EXPECT_EQ(kept, std::vector<uint16_t>(4, 9));
}

} // namespace
