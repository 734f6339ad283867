#include <gtest/gtest.h>

#include <vector>

#include "engine/rows/blend_row_by_mode.h"
#include "tests/engine/pixel/blend32_reference.h"
#include "tests/engine/pixel/blend32_samples.h"

namespace {

tolv::TLayerBlend blendByModeParams(tolv::PasteOp op, int o, uint32_t colour)
{
    tolv::TLayerBlend b;
    b.op = op;
    b.opacity = static_cast<uint8_t>(o);
    b.color = colour;
    return b;
}

TEST(BlendRowByMode, EveryOpAndOpacityMatchesTheReferenceInEveryVariant)
{
    const int32_t n = 45;
    const auto cover = blendref32::sampleBytes(n + 2, 31);
    const auto dst0 = blendref32::samplePixels(n, 32);
    const uint32_t colours[] = {0x80c04020u, 0xff2080f0u, 0u};
    blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
        for (uint32_t colour : colours) {
            for (int32_t op = -1; op <= 62; ++op) {
                for (int o = 0; o < 256; ++o) {
                    const tolv::TLayerBlend b = blendByModeParams(tolv::PasteOp(op), o, colour);
                    std::vector<uint32_t> dst = dst0;
                    tolv::blendRowByMode(b, cover.data(), 2, dst.data(), 0, n);
                    std::vector<uint32_t> onto(n, 0u);
                    tolv::blendRowByModeOnto(b, cover.data() + 2, dst0.data(), onto.data(), n);
                    for (int32_t i = 0; i < n; ++i) {
                        ASSERT_EQ(dst[i], blendref32::byMode(b, dst0[i], cover[2 + i]))
                            << "isa " << static_cast<int>(isa) << " op " << op << " o " << o << std::hex
                            << " c=" << colour << " d=" << dst0[i] << std::dec << " v=" << int(cover[2 + i]);
                        ASSERT_EQ(onto[i], dst[i]) << "onto, op " << op << " o " << o << " i " << i;
                    }
                }
            }
        }
    });
}

// Rows of a few pixels (a pen's rims each step) take op 40 pixel by pixel: over opaque,
// transparent and partly transparent destinations, at every opacity and length below and at a
// vector block, the bytes of the reference, in place and read from another row (the pen's commit,
// which rebuilds the layer's pixels from their copy from before the stroke).
TEST(BlendRowByMode, ShortNormalAlphaRowsMatchTheReference)
{
    constexpr uint32_t untouched = 0x5a5a5a5au;
    const auto cover = blendref32::sampleBytes(16, 17);
    const auto mixed = blendref32::samplePixels(16, 18);
    std::vector<uint32_t> opaque;
    std::vector<uint32_t> clear;
    for (const uint32_t p : mixed) {
        opaque.push_back(p | 0xff000000u);
        clear.push_back(p & 0x00ffffffu);
    }
    const std::vector<uint32_t>* rows[] = {&mixed, &opaque, &clear};
    for (const uint32_t colour : {0x80c04020u, 0xff2080f0u}) {
        for (const std::vector<uint32_t>* row : rows) {
            for (int32_t n = 1; n <= 9; ++n) {
                for (int o = 0; o < 256; ++o) {
                    const tolv::TLayerBlend b = blendByModeParams(tolv::PASTE_NORMAL_ALPHA, o, colour);
                    std::vector<uint32_t> dst = *row;
                    tolv::blendRowByMode(b, cover.data(), 0, dst.data(), 0, n);
                    std::vector<uint32_t> onto(16, untouched);
                    tolv::blendRowByModeOnto(b, cover.data(), row->data(), onto.data(), n);
                    for (int32_t i = 0; i < 16; ++i) {
                        const uint32_t expected = blendref32::byMode(b, (*row)[i], cover[i]);
                        ASSERT_EQ(dst[i], i < n ? expected : (*row)[i]) << "n " << n << " o " << o << " i " << i;
                        ASSERT_EQ(onto[i], i < n ? expected : untouched) << "onto n " << n << " o " << o << " i " << i;
                    }
                }
            }
        }
    }
}

TEST(BlendRowByMode, MaskedAndScaledMatchTheReference)
{
    const int32_t n = 41;
    const auto cover = blendref32::sampleBytes(64, 33);
    const auto mask = blendref32::sampleBytes(64, 34);
    const auto dst0 = blendref32::samplePixels(n, 35);
    for (uint32_t colour : {0x80c04020u, 0xff2080f0u, 0u}) {
        for (int32_t op = -1; op <= 62; ++op) {
            for (int o = 0; o < 256; ++o) {
                const tolv::TLayerBlend b = blendByModeParams(tolv::PasteOp(op), o, colour);
                std::vector<uint32_t> dst = dst0;
                tolv::blendRowByModeMasked(b, cover.data(), 3, dst.data(), 0, n, mask.data());
                for (int32_t i = 0; i < n; ++i)
                    ASSERT_EQ(dst[i], blendref32::byModeMasked(b, dst0[i], cover[3 + i], mask[3 + i]))
                        << op << " " << o;

                // Half a coverage byte per destination pixel, starting at 1.5.
                dst = dst0;
                tolv::blendRowByModeScaled(b, cover.data(), dst.data(), 0, n, 0x18000, 0x8000);
                for (int32_t i = 0; i < n; ++i)
                    ASSERT_EQ(dst[i], blendref32::byModeScaled(b, dst0[i], cover[(0x18000 + i * 0x8000) >> 16]))
                        << op << " " << o;
            }
        }
    }
}

// Results worked out by hand.
TEST(BlendRowByMode, WorkedExamples)
{
    struct TExample {
        tolv::PasteOp op;
        int o;
        uint32_t colour, d;
        uint8_t v;
        uint32_t expected;
    };
    const TExample examples[] = {
        // A transparent destination takes the coverage as alpha, whatever the colour's alpha.
        {tolv::PASTE_NORMAL_ALPHA, 255, 0x80ff0000u, 0x00000000u, 200, 0xc8ff0000u},
        // A paint colour of 0 paints opaque black.
        {tolv::PASTE_NORMAL_ALPHA, 255, 0u, 0xffffffffu, 255, 0xff000000u},
        // Opaque destination, k = 128: (255 × 128 + 0 × 128) >> 8 = 127.
        {tolv::PASTE_NORMAL_ALPHA, 255, 0xffffffffu, 0xff000000u, 128, 0xff7f7f7fu},
        // Op 30 lowers the alpha, and clears the whole pixel once it reaches 0.
        {tolv::PASTE_ERASE_ALPHA, 255, 0u, 0xff123456u, 100, 0x9b123456u},
        {tolv::PASTE_ERASE_ALPHA, 255, 0u, 0x40ffffffu, 100, 0x00000000u},
        // Op 31 at coverage 255 leaves even a transparent pixel.
        {tolv::PASTE_ERASE_ALPHA_OUTSIDE, 255, 0u, 0x00ffffffu, 255, 0x00ffffffu},
        // Coverage 0 leaves the pixel; op 27 paints the colour whole there instead.
        {tolv::PASTE_NORMAL, 255, 0xff00ff00u, 0x80123456u, 0, 0x80123456u},
        {tolv::PASTE_FILL_UNCOVERED, 255, 0x8000ff00u, 0xff123456u, 0, 0x8000ff00u},
        // Full coverage writes B, G, R without consulting the colour's alpha.
        {tolv::PASTE_NORMAL, 255, 0x1000ff00u, 0x80123456u, 255, 0x8000ff00u},
        // Half shift: j = R(127 × 255) = 127; bytes below 128 go up, the others down.
        {tolv::PASTE_HALF_SHIFT, 255, 0u, 0xff80107fu, 255, 0x80018ffeu},
    };
    for (const TExample& e : examples) {
        const tolv::TLayerBlend b = blendByModeParams(e.op, e.o, e.colour);
        uint32_t d = e.d;
        tolv::blendRowByMode(b, &e.v, 0, &d, 0, 1);
        EXPECT_EQ(d, e.expected) << "op " << int(e.op) << std::hex << " got " << d;
    }
}

TEST(BlendRowByMode, NullRowsChangeNothing)
{
    const uint8_t cover[1] = {255};
    uint32_t d = 0x12345678u;
    const tolv::TLayerBlend b = blendByModeParams(tolv::PASTE_NORMAL, 255, 0xffffffffu);
    tolv::blendRowByMode(b, nullptr, 0, &d, 0, 1);
    tolv::blendRowByModeMasked(b, cover, 0, &d, 0, 1, nullptr);
    tolv::blendRowByModeScaled(b, nullptr, &d, 0, 1, 0, 0x10000);
    tolv::blendRowByMode(b, cover, 0, &d, 0, 0);
    EXPECT_EQ(d, 0x12345678u);
}

} // namespace
