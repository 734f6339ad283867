// Op 40 (normal blend with full alpha) through the vectorised row loops: every pair of alphas,
// destinations whose kind changes within a vector block, rows that start anywhere and end
// anywhere, all against the scalar reference in every kernel variant.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/rows/blend_row32.h"
#include "engine/rows/blend_row_by_mode.h"
#include "tests/engine/pixel/blend32_reference.h"
#include "tests/engine/pixel/blend32_samples.h"
#include "tests/engine/rows/blend32_row_check.h"

namespace {

tolv::TLayerBlend normalAlphaRowsParams(int o, uint32_t colour = 0)
{
    tolv::TLayerBlend b;
    b.op = tolv::PASTE_NORMAL_ALPHA;
    b.opacity = static_cast<uint8_t>(o);
    b.color = colour;
    return b;
}

// Random colour channels, a third of them equal to the other pixel's or at 0 / 255, so that
// exact quotients and the extremes come up.
uint32_t normalAlphaRowsColour(std::mt19937& rng, uint32_t other)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t r = rng() % 6;
        const uint32_t c = r == 0 ? (other >> shift) & 0xffu : r == 1 ? 0u : r == 2 ? 255u : rng() & 0xffu;
        out |= c << shift;
    }
    return out;
}

// One row holding every (source alpha, destination alpha) pair, at the opacities where the
// rules change, started off the vector alignment and ending off a whole block.
TEST(NormalAlphaRows, EveryAlphaPairMatchesTheReference)
{
    std::mt19937 rng(41);
    std::vector<uint32_t> src(65536 + 1), dst0(65536 + 3);
    for (uint32_t i = 0; i < 65536; ++i) {
        const uint32_t d = ((i & 0xffu) << 24) | (rng() & 0xffffffu);
        dst0[3 + i] = d;
        src[1 + i] = ((i >> 8) << 24) | normalAlphaRowsColour(rng, d);
    }
    const int32_t n = 65536 - 5;
    blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
        for (int o : {1, 2, 64, 127, 128, 129, 200, 254, 255}) {
            const tolv::TLayerBlend b = normalAlphaRowsParams(o);
            ASSERT_TRUE(blendref32::rowBlendMatches(b, src, 1, dst0, 3, n))
                << "isa " << static_cast<int>(isa) << " o " << o;
        }
    });
}

// Every (destination alpha, coverage) pair, with paint colours of every alpha class (0 stands
// for opaque black, 0x00... is a colour with alpha 0).
TEST(NormalAlphaRows, CoverageEveryAlphaAndCoverageMatchesTheReference)
{
    std::mt19937 rng(42);
    std::vector<uint8_t> cover(65536 + 2);
    std::vector<uint32_t> dst0(65536 + 1);
    for (uint32_t i = 0; i < 65536; ++i) {
        cover[2 + i] = static_cast<uint8_t>(i >> 8);
        dst0[1 + i] = ((i & 0xffu) << 24) | (rng() & 0xffffffu);
    }
    const int32_t n = 65536 - 3;
    blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
        for (uint32_t colour : {0x80c04020u, 0xff2080f0u, 0x00ff8040u, 0x01ffffffu, 0xfe000000u, 0u}) {
            for (int o : {0, 1, 127, 128, 254, 255}) {
                const tolv::TLayerBlend b = normalAlphaRowsParams(o, colour);
                std::vector<uint32_t> dst = dst0;
                tolv::blendRowByMode(b, cover.data(), 2, dst.data(), 1, n);
                for (int32_t i = 0; i < n; ++i)
                    ASSERT_EQ(dst[1 + i], blendref32::byMode(b, dst0[1 + i], cover[2 + i]))
                        << "isa " << static_cast<int>(isa) << " o " << o << std::hex << " c=" << colour
                        << " d=" << dst0[1 + i] << std::dec << " v=" << int(cover[2 + i]);
                ASSERT_EQ(dst[0], dst0[0]);
            }
        }
    });
}

// Runs of opaque, translucent and transparent destinations (and of transparent, opaque and
// translucent sources) whose lengths do not line up with the vector blocks, for every row
// length up to 40 and every start up to 8.
TEST(NormalAlphaRows, MixedRunsAtEveryLengthAndStart)
{
    std::mt19937 rng(43);
    const uint32_t alphas[] = {255, 128, 0, 254, 1};
    std::vector<uint32_t> src(64), dst0(64);
    std::vector<uint8_t> cover(64);
    for (int32_t i = 0, run = 0, kind = 0; i < 64; ++i) {
        if (run == 0) {
            run = 1 + static_cast<int32_t>(rng() % 11);
            kind = (kind + 1) % 5;
        }
        --run;
        dst0[i] = (alphas[kind] << 24) | (rng() & 0xffffffu);
        src[i] = (alphas[(kind + i / 7) % 5] << 24) | normalAlphaRowsColour(rng, dst0[i]);
        cover[i] = static_cast<uint8_t>(alphas[(kind + i / 5) % 5] ^ (i % 3 == 0 ? 0x11 : 0));
    }
    blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
        for (int o : {255, 128}) {
            const tolv::TLayerBlend b = normalAlphaRowsParams(o, 0xc0336699u);
            for (int32_t start = 0; start <= 8; ++start) {
                for (int32_t count = 1; count <= 40; ++count) {
                    std::vector<uint32_t> dst = dst0;
                    tolv::blendRow32(b, src.data(), 8 - start, dst.data(), start, count);
                    std::vector<uint32_t> byMode = dst0;
                    tolv::blendRowByMode(b, cover.data(), 8 - start, byMode.data(), start, count);
                    for (int32_t i = 0; i < 64; ++i) {
                        const bool inside = i >= start && i < start + count;
                        const int32_t j = i - start + 8 - start;
                        ASSERT_EQ(dst[i], inside ? blendref32::row32(b, dst0[i], src[j]) : dst0[i])
                            << "isa " << static_cast<int>(isa) << " o " << o << " start " << start << " count " << count
                            << " at " << i;
                        ASSERT_EQ(byMode[i], inside ? blendref32::byMode(b, dst0[i], cover[j]) : dst0[i])
                            << "isa " << static_cast<int>(isa) << " o " << o << " start " << start << " count " << count
                            << " at " << i;
                    }
                }
            }
        }
    });
}

// A long row cut into runs of every kind: wholly opaque, wholly transparent, and runs that are
// opaque or transparent but for one pixel.
TEST(NormalAlphaRows, LongRowsOverOpaqueAndTransparentRegions)
{
    const int32_t n = 3000;
    std::mt19937 rng(44);
    std::vector<uint32_t> src(n), dst0(n + 1);
    std::vector<uint8_t> cover(n);
    for (int32_t i = 0; i < n; ++i) {
        // Regions of 512 pixels from the row's start, which is dst0[1], alternately opaque and clear.
        const uint32_t alpha = (i / 512) % 2 == 0 ? 0xffu : 0u;
        dst0[1 + i] = (alpha << 24) | (rng() & 0xffffffu);
        src[i] = ((rng() % 3 == 0  ? 0u
                       : rng() % 2 ? 255u
                                   : rng() & 0xffu)
                  << 24)
            | normalAlphaRowsColour(rng, dst0[1 + i]);
        cover[i] = static_cast<uint8_t>(rng() % 3 == 0 ? 0u : rng() % 2 ? 255u : rng() & 0xffu);
    }
    // Regions 2 to 5 have one stray pixel each: early, in the last group of 32, in the middle, and
    // among the last pixels of the shorter final run (440 = 13 × 32 + 24).
    for (int32_t at : {2 * 512 + 3, 3 * 512 + 509, 4 * 512 + 200, 5 * 512 + 430}) {
        dst0[1 + at] = (dst0[1 + at] & 0x00ffffffu) | 0x80000000u;
        src[at] = 0x90204060u;
        cover[at] = 200;
    }
    blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
        for (int o : {0, 128, 255}) {
            for (uint32_t colour : {0xc0336699u, 0xff336699u}) {
                const tolv::TLayerBlend b = normalAlphaRowsParams(o, colour);
                std::vector<uint32_t> dst = dst0;
                tolv::blendRow32(b, src.data(), 0, dst.data(), 1, n);
                std::vector<uint32_t> byMode = dst0;
                tolv::blendRowByMode(b, cover.data(), 0, byMode.data(), 1, n);
                ASSERT_EQ(dst[0], dst0[0]);
                for (int32_t i = 0; i < n; ++i) {
                    ASSERT_EQ(dst[1 + i], blendref32::row32(b, dst0[1 + i], src[i]))
                        << "isa " << static_cast<int>(isa) << " o " << o << " at " << i;
                    ASSERT_EQ(byMode[1 + i], blendref32::byMode(b, dst0[1 + i], cover[i]))
                        << "isa " << static_cast<int>(isa) << " o " << o << std::hex << " c=" << colour << std::dec
                        << " at " << i;
                }
            }
        }
    });
}

// Quotients worked out by hand at the edges of the truncating division, as a block of eight
// pixels so that the vector loop computes them.
TEST(NormalAlphaRows, DivisionEdgesWorkedByHand)
{
    struct TExample {
        int o;
        uint32_t d, s, expected;
    };
    const TExample examples[] = {
        // da = sa = 100, o = 255: P = 25500, e = 100, m = 155 × 100 + 25500 = 41000, alpha
        // R(41000) = 160. B: 25500 × 82 = 41000 × 51 exactly, so 51. G: 15500 × 255 / 41000 =
        // 96.4, so 96. R: equal channels stay 7.
        {255, 0x6407ff00u, 0x64070052u, 0xa0076033u},
        // da = 1, sa = 17, o = 128: P = 2176, e = 8, m = 247 + 2176 = 2423, alpha R(2423) = 9.
        // B: 247 × 206 = 50882 = 2423 × 21 − 1, so 20. G: 2176 × 255 = 554880, / 2423 = 229.005,
        // so 229. R: 64 stays.
        {128, 0x014000ceu, 0x1140ff00u, 0x0940e514u},
        // Opaque destination, e = 128: B = R(255 × 128) = 128, G = R(255 × 127) = 127.
        {255, 0xff00ff00u, 0x80ff00ffu, 0xff807f80u},
        // Transparent destination at o = 128: the source colour with alpha R(200 × 128) = 100.
        {128, 0x00123456u, 0xc8abcdefu, 0x64abcdefu},
        // Transparent source over a transparent destination: nothing changes.
        {255, 0x00123456u, 0x00abcdefu, 0x00123456u},
    };
    blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
        for (const TExample& e : examples) {
            std::vector<uint32_t> src(8, e.s), dst(8, e.d);
            tolv::blendRow32(normalAlphaRowsParams(e.o), src.data(), 0, dst.data(), 0, 8);
            for (uint32_t d : dst)
                EXPECT_EQ(d, e.expected) << "isa " << static_cast<int>(isa) << std::hex << " d=" << e.d << " got " << d;
        }
    });
}

} // namespace
