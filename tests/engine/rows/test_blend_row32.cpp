#include <gtest/gtest.h>

#include <vector>

#include "engine/pixel/paste_op_source.h"
#include "engine/rows/bit_rows32.h"
#include "engine/rows/blend_row32.h"
#include "engine/rows/blend_row_by_mode.h"
#include "tests/engine/pixel/blend32_reference.h"
#include "tests/engine/pixel/blend32_samples.h"
#include "tests/engine/rows/blend32_row_check.h"

namespace {

tolv::TLayerBlend blendRow32Params(tolv::PasteOp op, int o)
{
    tolv::TLayerBlend b;
    b.op = op;
    b.opacity = static_cast<uint8_t>(o);
    b.color = 0x80c04020u;
    return b;
}

// Every code from -1 to 62 (those no compositor handles included), every opacity, every variant:
// the row compositor against the reference applied pixel by pixel. Odd counts and offsets run
// the vector loops' tails.
TEST(BlendRow32, EveryOpAndOpacityMatchesTheReferenceInEveryVariant)
{
    const int32_t n = 45;
    const auto src = blendref32::samplePixels(n + 3, 21);
    const auto dst0 = blendref32::samplePixels(n + 1, 22);
    blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
        for (int32_t op = -1; op <= 62; ++op) {
            for (int o = 0; o < 256; ++o) {
                tolv::TLayerBlend b = blendRow32Params(tolv::PasteOp(op), o);
                b.colorKey = src[10];
                ASSERT_TRUE(blendref32::rowBlendMatches(b, src, 3, dst0, 1, n))
                    << "isa " << static_cast<int>(isa) << " op " << op << " o " << o;
            }
        }
    });
}

TEST(BlendRow32, MaskedAndScaledMatchTheReference)
{
    const int32_t n = 37;
    const auto src = blendref32::samplePixels(64, 23);
    const auto dst0 = blendref32::samplePixels(n, 24);
    const auto mask = blendref32::sampleBytes(64, 25);
    for (int32_t op = -1; op <= 62; ++op) {
        for (int o = 0; o < 256; ++o) {
            const tolv::TLayerBlend b = blendRow32Params(tolv::PasteOp(op), o);
            std::vector<uint32_t> dst = dst0;
            tolv::blendRow32Masked(b, src.data(), 5, dst.data(), 0, n, mask.data());
            for (int32_t i = 0; i < n; ++i)
                ASSERT_EQ(dst[i], blendref32::row32Masked(b, dst0[i], src[5 + i], mask[5 + i])) << op << " " << o;

            // 1.5 source pixels per destination pixel, starting at 2.25.
            dst = dst0;
            tolv::blendRowScaled32(b, src.data(), dst.data(), 0, n, 0x24000, 0x18000);
            for (int32_t i = 0; i < n; ++i)
                ASSERT_EQ(dst[i], blendref32::rowScaled32(b, dst0[i], src[(0x24000 + i * 0x18000) >> 16]))
                    << op << " " << o;
        }
    }
}

// Results worked out by hand.
TEST(BlendRow32, WorkedExamples)
{
    struct TExample {
        tolv::PasteOp op;
        int o;
        uint32_t d, s, expected;
    };
    const TExample examples[] = {
        {tolv::PASTE_COPY, 255, 0xff123456u, 0x00abcdefu, 0x00abcdefu},         // alpha 0 copied too
        {tolv::PASTE_NORMAL, 255, 0x40000000u, 0xff102030u, 0x40102030u},       // destination alpha kept
        {tolv::PASTE_NORMAL_ALPHA, 255, 0x00000000u, 0xc8102030u, 0xc8102030u}, // bit for bit
        {tolv::PASTE_NORMAL_ALPHA, 128, 0x00000000u, 0xc8102030u, 0x64102030u}, // R(200 × 128) = 100
        {tolv::PASTE_ERASE_ALPHA, 255, 0xff112233u, 0x40ffffffu, 0xbf112233u},  // only the alpha moves
        {tolv::PASTE_ERASE_ALPHA, 255, 0x30112233u, 0x40ffffffu, 0x00112233u},  // not below 0
        {tolv::PASTE_ERASE_ALPHA_OUTSIDE, 255, 0xff112233u, 0x00ffffffu, 0x00112233u},
        {tolv::PASTE_AND, 255, 0xff0f0ff0u, 0x0ff0ffffu, 0x0f000ff0u},
        {tolv::PASTE_OR, 255, 0xff0f0ff0u, 0x0ff0ff00u, 0xffffffF0u},
        // Inverse, alpha kept: Dc + ((255 − 2Dc) × (255 − Sc)) / 255 with an opaque black source.
        {tolv::PASTE_INVERSE, 255, 0x80ff0010u, 0xff000000u, 0x8000ffefu},
        {tolv::PasteOp(26), 255, 0xff123456u, 0xff000000u, 0xff123456u}, // no compositor handles 26
        {tolv::PasteOp(59), 255, 0xff123456u, 0xff000000u, 0xff123456u},
    };
    for (const TExample& e : examples) {
        const tolv::TLayerBlend b = blendRow32Params(e.op, e.o);
        uint32_t d = e.d;
        tolv::blendRow32(b, &e.s, 0, &d, 0, 1);
        EXPECT_EQ(d, e.expected) << "op " << int(e.op);
    }
}

TEST(BlendRow32, KeyedAndColourByAlphaOps)
{
    tolv::TLayerBlend b = blendRow32Params(tolv::PASTE_KEYED, 255);
    b.colorKey = 0xff00ff00u;
    const uint32_t src[2] = {0xff00ff00u, 0x0000ff00u}; // the key; the key with another alpha
    uint32_t dst[2] = {0xff123456u, 0xff123456u};
    tolv::blendRow32(b, src, 0, dst, 0, 2);
    EXPECT_EQ(dst[0], 0xff123456u);
    EXPECT_EQ(dst[1], 0xff123456u); // blended, but at source alpha 0 that changes nothing
    const uint32_t half = 0x8000ff00u;
    tolv::blendRow32(b, &half, 0, &dst[1], 0, 1);
    EXPECT_NE(dst[1], 0xff123456u);

    // Op 36 ignores the record's opacity: source alpha 255 paints the colour at full strength.
    b = blendRow32Params(tolv::PASTE_COLOR_BY_ALPHA, 0);
    b.color = 0xff00ff00u;
    const uint32_t opaque = 0xff000000u;
    uint32_t d = 0xff000000u;
    tolv::blendRow32(b, &opaque, 0, &d, 0, 1);
    EXPECT_EQ(d, 0xff00ff00u);
}

TEST(BlendRow32, NullRowsAndEmptyCountsChangeNothing)
{
    const uint32_t src[2] = {0xffffffffu, 0xffffffffu};
    const uint8_t mask[2] = {255, 255};
    uint32_t dst[2] = {0x12345678u, 0x12345678u};
    const tolv::TLayerBlend b = blendRow32Params(tolv::PASTE_COPY, 255);
    tolv::blendRow32(b, nullptr, 0, dst, 0, 2);
    tolv::blendRow32(b, src, 0, dst, 0, 0);
    tolv::blendRow32(b, src, 0, dst, 0, -3);
    tolv::blendRow32Masked(b, src, 0, dst, 0, 2, nullptr);
    tolv::blendRowScaled32(b, nullptr, dst, 0, 2, 0, 0x10000);
    EXPECT_EQ(dst[0], 0x12345678u);
    EXPECT_EQ(dst[1], 0x12345678u);
    tolv::blendRow32(b, src, 0, nullptr, 0, 2); // must not crash

    // Opacity 0 makes the masked compositor change nothing, whatever the op.
    for (int32_t op : {0, 6, 40}) {
        tolv::blendRow32Masked(blendRow32Params(tolv::PasteOp(op), 0), src, 0, dst, 0, 2, mask);
        EXPECT_EQ(dst[0], 0x12345678u) << op;
    }
}

} // namespace

namespace {

// A row of 1100 pixels from the row's start: an opaque run of 512, a transparent one, and a short
// opaque tail; in the second pass one stray translucent pixel makes the transparent run a mixed
// one. Sources: transparent, opaque and translucent.
struct TModeRunRows {
    std::vector<uint32_t> src;
    std::vector<uint32_t> dst;
};

TModeRunRows blendRow32ModeRunRows(bool stray)
{
    const int32_t n = 1100;
    const auto colours = blendref32::samplePixels(size_t(n) * 2, 26);
    TModeRunRows rows;
    rows.src.resize(size_t(n));
    rows.dst.resize(size_t(n) + 1);
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t alpha = (i / 512) % 2 == 0 ? 0xffu : 0u;
        rows.dst[1 + size_t(i)] = (alpha << 24) | (colours[size_t(i)] & 0xffffffu);
        const uint32_t sa = i % 3 == 0 ? 0u : i % 3 == 1 ? 255u : colours[size_t(n + i)] >> 24;
        rows.src[size_t(i)] = (sa << 24) | (colours[size_t(n + i)] & 0xffffffu);
    }
    if (stray)
        rows.dst[1 + 700] = 0x80102030u;
    return rows;
}

} // namespace

// The mode ops with full alpha over wholly opaque and wholly transparent runs take quick forms
// (the separable modes and add in 16-bit products and exact float quotients and roots, the
// non-separable modes' colours in double lanes); every opacity, every variant, against the
// reference pixel by pixel.
TEST(BlendRow32, FullAlphaModesOverOpaqueAndTransparentRuns)
{
    for (bool stray : {false, true}) {
        const TModeRunRows rows = blendRow32ModeRunRows(stray);
        const int32_t n = int32_t(rows.src.size());
        blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
            for (int32_t op = int(tolv::PASTE_NORMAL_ALPHA) + 1; op <= 58; ++op) {
                for (int o = 0; o < 256; ++o) {
                    const tolv::TLayerBlend b = blendRow32Params(tolv::PasteOp(op), o);
                    std::vector<uint32_t> dst = rows.dst;
                    tolv::blendRow32(b, rows.src.data(), 0, dst.data(), 1, n);
                    for (int32_t i = 0; i < n; ++i)
                        ASSERT_EQ(dst[1 + size_t(i)],
                                  blendref32::row32(b, rows.dst[1 + size_t(i)], rows.src[size_t(i)]))
                            << "isa " << static_cast<int>(isa) << " op " << op << " o " << o << " stray " << stray
                            << " at " << i;
                }
            }
        });
    }
}

// The mode ops with full alpha over rows whose destination alphas vary from pixel to pixel (on
// SSE2 every separable mode and add in lanes with the normal-over colour's exact float quotient,
// the non-separable modes' colours in double lanes): every op, every opacity, every variant,
// against the reference pixel by pixel; the row's length leaves a tail to the pixel form.
TEST(BlendRow32, FullAlphaModesOverMixedRuns)
{
    const int32_t n = 515;
    const auto src = blendref32::samplePixels(size_t(n), 37);
    const auto dst0 = blendref32::samplePixels(size_t(n), 38);
    blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
        for (int32_t op = int(tolv::PASTE_NORMAL_ALPHA) + 1; op <= 58; ++op) {
            for (int o = 0; o < 256; ++o) {
                const tolv::TLayerBlend b = blendRow32Params(tolv::PasteOp(op), o);
                ASSERT_TRUE(blendref32::rowBlendMatches(b, src, 0, dst0, 0, n))
                    << "isa " << static_cast<int>(isa) << " op " << op << " o " << o;
            }
        }
    });
}

namespace {

// A destination row of sample colours, every pixel opaque.
std::vector<uint32_t> blendRow32OpaqueRow(size_t count, uint32_t seed)
{
    std::vector<uint32_t> row = blendref32::samplePixels(count, seed);
    for (uint32_t& p : row)
        p |= 0xff000000u;
    return row;
}

} // namespace

// A record that says its destination is opaque gives, over an opaque row, the bytes of the
// record that does not say so: every code, every opacity, every variant, against the reference
// pixel by pixel (the row is longer than one run of the alpha scan, with odd offsets).
TEST(BlendRow32, OpaqueDestinationRecordGivesTheSameBytes)
{
    const int32_t n = 1037;
    const auto src = blendref32::samplePixels(size_t(n) + 3, 31);
    const auto dst0 = blendRow32OpaqueRow(size_t(n) + 1, 32);
    blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
        for (int32_t op = -1; op <= 62; ++op) {
            for (int o = 0; o < 256; ++o) {
                tolv::TLayerBlend b = blendRow32Params(tolv::PasteOp(op), o);
                b.colorKey = src[10];
                b.destinationOpaque = true;
                ASSERT_TRUE(blendref32::rowBlendMatches(b, src, 3, dst0, 1, n))
                    << "isa " << static_cast<int>(isa) << " op " << op << " o " << o;
            }
        }
    });
}

// Layers are mostly runs of opaque and of transparent pixels, which the normal blends take in
// whole blocks of their own: over such runs (with mixed pixels between them, at odd offsets) ops 6
// and 40 give the reference's bytes at every opacity in every variant, onto an opaque row with
// and without the record saying so, and onto a row of every alpha.
TEST(BlendRow32, NormalBlendsOverOpaqueAndTransparentSourceRuns)
{
    const int32_t n = 300;
    auto src = blendref32::samplePixels(size_t(n) + 3, 41);
    const auto runAlpha = [&src](size_t from, size_t to, uint32_t alpha) {
        for (size_t i = from; i < to; ++i)
            src[i] = (src[i] & 0x00ffffffu) | (alpha << 24);
    };
    runAlpha(0, 43, 255);
    runAlpha(100, 167, 255);
    runAlpha(200, 235, 0);
    const auto opaque = blendRow32OpaqueRow(size_t(n) + 1, 42);
    const auto mixed = blendref32::samplePixels(size_t(n) + 1, 43);
    blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
        for (tolv::PasteOp op : {tolv::PASTE_NORMAL, tolv::PASTE_NORMAL_ALPHA}) {
            for (int o = 0; o < 256; ++o) {
                tolv::TLayerBlend b = blendRow32Params(op, o);
                ASSERT_TRUE(blendref32::rowBlendMatches(b, src, 3, mixed, 1, n))
                    << "isa " << static_cast<int>(isa) << " op " << static_cast<int>(op) << " o " << o;
                for (bool said : {false, true}) {
                    b.destinationOpaque = said;
                    ASSERT_TRUE(blendref32::rowBlendMatches(b, src, 3, opaque, 1, n))
                        << "isa " << static_cast<int>(isa) << " op " << static_cast<int>(op) << " o " << o << " said "
                        << said;
                }
            }
        }
    });
}

// The ops said to keep an opaque destination opaque do so from every kind of source row (32-bit
// pixels of every alpha, 8-bit coverage and bits in colours of several alphas, a colour of 0
// included), at every opacity and in every variant; a stack that relies on it would otherwise
// hand later layers a wrong promise. Ops 0 and 30 show the test can fail.
TEST(BlendRow32, OpsThatKeepAnOpaqueDestinationOpaque)
{
    const int32_t n = 300;
    const auto pixels = blendref32::samplePixels(size_t(n), 33);
    const auto cover = blendref32::sampleBytes(size_t(n), 34);
    const auto bits = blendref32::sampleBytes(size_t(n) / 8 + 1, 35);
    const auto dst0 = blendRow32OpaqueRow(size_t(n), 36);
    const auto allOpaque = [](const std::vector<uint32_t>& row) {
        for (uint32_t p : row)
            if (p >> 24 != 255u)
                return false;
        return true;
    };
    EXPECT_FALSE(tolv::opKeepsDestinationOpaque(tolv::PASTE_COPY));
    EXPECT_FALSE(tolv::opKeepsDestinationOpaque(tolv::PASTE_ERASE_ALPHA));
    blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
        for (int32_t op = -1; op <= 62; ++op) {
            if (!tolv::opKeepsDestinationOpaque(tolv::PasteOp(op)))
                continue;
            const bool slow = (op >= 21 && op <= 24) || (op >= 55 && op <= 58);
            for (int o = 0; o < 256; o += slow ? 5 : 1) {
                for (uint32_t colour : {0xff3080c0u, 0x80c04020u, 0x01ffffffu, 0u}) {
                    tolv::TLayerBlend b = blendRow32Params(tolv::PasteOp(op), o);
                    b.color = colour;
                    std::vector<uint32_t> dst = dst0;
                    if (colour == 0xff3080c0u) {
                        tolv::blendRow32(b, pixels.data(), 0, dst.data(), 0, n);
                        ASSERT_TRUE(allOpaque(dst))
                            << "32-bit isa " << static_cast<int>(isa) << " op " << op << " o " << o;
                        dst = dst0;
                    }
                    tolv::blendRowByMode(b, cover.data(), 0, dst.data(), 0, n);
                    ASSERT_TRUE(allOpaque(dst)) << "coverage isa " << static_cast<int>(isa) << " op " << op << " o "
                                                << o << std::hex << " colour " << colour;
                    dst = dst0;
                    tolv::blendRow1To32(b, bits.data(), 0, dst.data(), 0, n);
                    ASSERT_TRUE(allOpaque(dst)) << "bits isa " << static_cast<int>(isa) << " op " << op << " o " << o
                                                << std::hex << " colour " << colour;
                }
            }
        }
    });
    // The counter-examples: a copy of translucent pixels and an erase leave the row translucent.
    for (tolv::PasteOp op : {tolv::PASTE_COPY, tolv::PASTE_ERASE_ALPHA}) {
        std::vector<uint32_t> dst = dst0;
        tolv::blendRow32(blendRow32Params(op, 255), pixels.data(), 0, dst.data(), 0, n);
        EXPECT_FALSE(allOpaque(dst)) << int(op);
    }
}
