#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/pixel/paste_op.h"
#include "engine/rows/bit_rows32.h"
#include "engine/rows/blend_row32.h"
#include "engine/rows/blend_row_by_mode.h"

namespace {

// Sources are rows of 65536 pixels; in front of each lie 32768 more with other values, so that
// an index taken as negative reads them instead of faulting.
constexpr int32_t scaledRowWidth = 65536;
constexpr int32_t scaledRowFront = 32768;

struct TScaledRowCase {
    int32_t start;
    int32_t step;
    int32_t indices[3]; // (start + i x step) >> 16 in unsigned 32-bit arithmetic
};

// Positions from 2^31 on are source pixels 32768 and beyond, not pixels before the row.
const TScaledRowCase scaledRowCases[] = {
    {0x7FFF0000, 0x10000, {32767, 32768, 32769}},
    {0x7FFFFFFF, 1, {32767, 32768, 32768}},
    {0, 0x7FFFFFFF, {0, 32767, 65535}},
    {0x40000000, 0x40000000, {16384, 32768, 49152}},
};

tolv::TLayerBlend scaledRowCopy(uint32_t colour)
{
    tolv::TLayerBlend blend;
    blend.op = tolv::PASTE_COPY;
    blend.color = colour;
    return blend;
}

} // namespace

TEST(ScaledRowPositions, SourcesWiderThan32767PixelsReadForwards)
{
    std::vector<uint32_t> pixels(scaledRowFront + scaledRowWidth, 0x12345678u);
    std::vector<uint8_t> cover(scaledRowFront + scaledRowWidth, 0xEE);
    std::vector<uint8_t> bits((scaledRowFront + scaledRowWidth) / 8, 0xFF);
    const uint32_t* pixelRow = pixels.data() + scaledRowFront;
    const uint8_t* coverRow = cover.data() + scaledRowFront;
    const uint8_t* bitRow = bits.data() + scaledRowFront / 8;
    for (int32_t i = 0; i < scaledRowWidth; ++i) {
        pixels[size_t(scaledRowFront + i)] = 0xFF000000u | uint32_t(i);
        cover[size_t(scaledRowFront + i)] = uint8_t(i * 7 + 3);
    }
    // Only every third bit of the row is set; the bytes in front are all set.
    for (int32_t i = 0; i < scaledRowWidth / 8; ++i)
        bits[size_t(scaledRowFront / 8 + i)] = 0;
    for (int32_t i = 0; i < scaledRowWidth; i += 3)
        bits[size_t(scaledRowFront / 8 + i / 8)] |= uint8_t(1u << (i & 7));

    for (const TScaledRowCase& c : scaledRowCases) {
        uint32_t fromPixels[3] = {};
        uint32_t fromCover[3] = {};
        uint32_t fromBits[3] = {};
        tolv::blendRowScaled32(scaledRowCopy(0), pixelRow, fromPixels, 0, 3, c.start, c.step);
        tolv::blendRowByModeScaled(scaledRowCopy(0xFF102030u), coverRow, fromCover, 0, 3, c.start, c.step);
        tolv::blendRow1To32Scaled(scaledRowCopy(0), bitRow, fromBits, 0, 3, c.start, c.step);
        for (int32_t i = 0; i < 3; ++i) {
            const int32_t index = c.indices[i];
            EXPECT_EQ(fromPixels[i], 0xFF000000u | uint32_t(index)) << std::hex << c.start << " step " << c.step;
            EXPECT_EQ(fromCover[i], (uint32_t(uint8_t(index * 7 + 3)) << 24) | 0x102030u)
                << std::hex << c.start << " step " << c.step;
            // Copy shows set bits black and clear bits white.
            EXPECT_EQ(fromBits[i], index % 3 == 0 ? 0xFF000000u : 0xFFFFFFFFu)
                << std::hex << c.start << " step " << c.step << " index " << std::dec << index;
        }
    }
}
