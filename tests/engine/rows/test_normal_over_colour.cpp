#include <gtest/gtest.h>

#include <vector>

#include "engine/pixel/paste_op.h"
#include "engine/rows/normal_over_colour.h"
#include "tests/engine/pixel/blend32_reference.h"
#include "tests/engine/pixel/blend32_samples.h"

namespace {

// Sample pixels followed by runs of opaque and of transparent pixels longer than a block, so that
// the blocks' whole-block cases run too.
std::vector<uint32_t> overColourSource()
{
    std::vector<uint32_t> src = blendref32::samplePixels(1037, 31);
    const std::vector<uint32_t> colours = blendref32::samplePixels(64, 32);
    for (uint32_t c : colours)
        src.push_back(c | 0xff000000u);
    for (uint32_t c : colours)
        src.push_back(c & 0x00ffffffu);
    return src;
}

} // namespace

// Every opacity, every variant, plain and translucent colours: each written pixel is op 6 of the
// source pixel onto the colour, the pixels before and after the row untouched.
TEST(NormalOverColour, EveryOpacityIsOpSixOntoTheColour)
{
    const std::vector<uint32_t> src = overColourSource();
    const auto n = static_cast<int32_t>(src.size()) - 3;
    tolv::TLayerBlend op6;
    op6.op = tolv::PASTE_NORMAL;
    blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
        for (uint32_t colour : {0xffffffffu, 0xff406080u, 0x80336699u, 0u}) {
            for (int o = 0; o < 256; ++o) {
                op6.opacity = static_cast<uint8_t>(o);
                std::vector<uint32_t> dst(size_t(n) + 2, 0x5a5a5a5au);
                tolv::blendRow32NormalOverColour(src.data() + 3, dst.data() + 1, n, colour, uint32_t(o));
                ASSERT_EQ(dst.front(), 0x5a5a5a5au);
                ASSERT_EQ(dst.back(), 0x5a5a5a5au);
                for (int32_t i = 0; i < n; ++i)
                    ASSERT_EQ(dst[size_t(i) + 1], blendref32::row32(op6, colour, src[size_t(i) + 3]))
                        << "isa " << static_cast<int>(isa) << " o " << o << std::hex << " colour " << colour << " s "
                        << src[size_t(i) + 3];
            }
        }
    });
}

// Worked by hand on white: a transparent source leaves the colour, an opaque one at full
// opacity replaces it, and blue of alpha 128 at opacity 128 (e = R(128 × 128) = 64) gives
// R(0 × 64 + 255 × 191) = 191 in red and green and 255 in blue.
TEST(NormalOverColour, WorkedExamples)
{
    const uint32_t src[] = {0x00123456u, 0xff123456u, 0x800000ffu};
    uint32_t out[3] = {};
    tolv::blendRow32NormalOverColour(src, out, 3, 0xffffffffu, 255);
    EXPECT_EQ(out[0], 0xffffffffu);
    EXPECT_EQ(out[1], 0xff123456u);
    tolv::blendRow32NormalOverColour(src + 2, out + 2, 1, 0xffffffffu, 128);
    EXPECT_EQ(out[2], 0xffbfbfffu);
}
