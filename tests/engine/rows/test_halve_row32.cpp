#include <gtest/gtest.h>

#include <vector>

#include "engine/pixel/averaging.h"
#include "engine/rows/halve_row32.h"
#include "tests/engine/pixel/blend32_samples.h"

// Worked by hand: four opaque pixels give the plain average (green (0x20 + 0x22 + 0 + 0xff) / 4
// = 0x50); an opaque red beside transparent pixels of any colour keeps its red with alpha 255 / 4;
// alphas 0x80, 0x40, 0, 0xff (S = 447) give red 255 x 128 / 447 = 73, green 255 x 64 / 447 = 36,
// blue 255 x 255 / 447 = 145 and alpha 447 / 4 = 111; nothing but transparent pixels gives 0.
// The blocks sit at every place of a row longer than a vector, so each lane and the tail meet them.
TEST(HalveRows32, WorkedBlocksInEveryLane)
{
    const struct {
        uint32_t a, b, c, d, expected;
    } blocks[] = {
        {0xff102030u, 0xff112233u, 0xff000000u, 0xffffffffu, 0xff485058u},
        {0xffff0000u, 0x00ffffffu, 0x0000ff00u, 0x00000000u, 0x3fff0000u},
        {0x80ff0000u, 0x4000ff00u, 0x00000000u, 0xff0000ffu, 0x6f492491u},
        {0x00ffffffu, 0x00ffffffu, 0x00ffffffu, 0x00ffffffu, 0u},
    };
    constexpr int32_t count = 21;
    blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
        for (const auto& block : blocks)
            for (int32_t at = 0; at < count; ++at) {
                std::vector<uint32_t> top(2 * count, 0xff000000u);
                std::vector<uint32_t> bottom(2 * count, 0xff000000u);
                top[size_t(2 * at)] = block.a;
                top[size_t(2 * at + 1)] = block.b;
                bottom[size_t(2 * at)] = block.c;
                bottom[size_t(2 * at + 1)] = block.d;
                std::vector<uint32_t> out(count + 1, 0x5a5a5a5au);
                tolv::halveRows32(top.data(), bottom.data(), out.data(), count);
                for (int32_t i = 0; i < count; ++i)
                    ASSERT_EQ(out[size_t(i)], i == at ? block.expected : 0xff000000u)
                        << "isa " << int(isa) << " at " << at << " i " << i << std::hex << " " << block.a;
                ASSERT_EQ(out[count], 0x5a5a5a5au);
            }
    });
}

// Every variant agrees with the block average over pixels of every alpha class, among them the
// near-transparent blocks whose quotients come closest to a whole number.
TEST(HalveRows32, EveryVariantGivesTheBlockAverage)
{
    constexpr int32_t count = 4099;
    const std::vector<uint32_t> top = blendref32::samplePixels(2 * count, 41);
    const std::vector<uint32_t> bottom = blendref32::samplePixels(2 * count, 42);
    std::vector<uint32_t> expected(count);
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t block[4] = {top[size_t(2 * i)], top[size_t(2 * i + 1)], bottom[size_t(2 * i)],
                                   bottom[size_t(2 * i + 1)]};
        expected[size_t(i)] = tolv::average2x2Pixel(block, 2);
    }
    blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
        std::vector<uint32_t> out(count);
        tolv::halveRows32(top.data(), bottom.data(), out.data(), count);
        for (int32_t i = 0; i < count; ++i)
            ASSERT_EQ(out[size_t(i)], expected[size_t(i)]) << "isa " << int(isa) << " i " << i;
    });
}

// Blocks of four equal alphas weigh their pixels alike: the plain average of the colours with
// that alpha, (0x10 + 0x11 + 0 + 0xff) / 4 = 0x48, (0x20 + 0x22 + 0 + 0xff) / 4 = 0x50 and
// (0x30 + 0x33 + 0 + 0xff) / 4 = 0x58 whatever the alpha, and 0 without alpha, colours or not.
// Rows made only of such blocks, each lane with an alpha of its own, and rows where one block
// among them has unequal alphas, so that whole vectors of equal blocks and mixed ones both occur.
TEST(HalveRows32, BlocksOfEqualAlphasGiveThePlainAverage)
{
    const uint32_t alphas[] = {0x00, 0x40, 0x80, 0xff, 0x01};
    constexpr int32_t count = 37;
    blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
        for (int32_t odd = -1; odd < count; odd += 6) {
            std::vector<uint32_t> top(2 * count);
            std::vector<uint32_t> bottom(2 * count);
            std::vector<uint32_t> expected(count);
            for (int32_t i = 0; i < count; ++i) {
                const uint32_t a = alphas[i % 5] << 24;
                top[size_t(2 * i)] = a | 0x102030u;
                top[size_t(2 * i + 1)] = a | 0x112233u;
                bottom[size_t(2 * i)] = a | 0x000000u;
                bottom[size_t(2 * i + 1)] = a | 0xffffffu;
                expected[size_t(i)] = a == 0 ? 0u : a | 0x485058u;
            }
            if (odd >= 0) {
                // Alphas 0xff, 0xff, 0, 0 (S = 510): colours 255 (c0 + c1) / 510 = (c0 + c1) / 2,
                // red (0x10 + 0x11) / 2 = 0x10, green 0x21, blue 0x31, alpha 510 / 4 = 0x7f.
                top[size_t(2 * odd)] = 0xff102030u;
                top[size_t(2 * odd + 1)] = 0xff112233u;
                bottom[size_t(2 * odd)] = 0x00000000u;
                bottom[size_t(2 * odd + 1)] = 0x00ffffffu;
                expected[size_t(odd)] = 0x7f102131u;
            }
            std::vector<uint32_t> out(count);
            tolv::halveRows32(top.data(), bottom.data(), out.data(), count);
            for (int32_t i = 0; i < count; ++i)
                ASSERT_EQ(out[size_t(i)], expected[size_t(i)]) << "isa " << int(isa) << " odd " << odd << " i " << i;
        }
    });
}
