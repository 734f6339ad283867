#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/pixel/lut_pixel.h"

namespace {

std::array<uint8_t, 256> lutTestTable(int kind)
{
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = uint8_t(kind == 0 ? i : kind == 1 ? 255 - i : kind == 2 ? 255 : 0);
    return table;
}

struct TLutPixelCase {
    const char* what;
    int tableKind; // 0 identity, 1 inverse, 2 all 255, 3 all 0
    uint32_t pixel;
    uint32_t expected;
};

// Expected values worked out by hand from the YCbCr formulas, floor shifts included.
const TLutPixelCase lutPixelCases[] = {
    // cb = cr = 0, y index 6553600 >> 16 = 100; u = v = 128 give back 100 on every channel.
    {"grey through identity", 0, 0x80646464u, 0x80646464u},
    // cb = -2819790 >> 16 = -44, cr = 127, y = 76, u = 84, v = 255:
    // R = 16649623 >> 16 = 254, G = 29258 >> 16 = 0, B = -128984 >> 16 = -2 clamped to 0.
    {"red loses one step, blue clamps at 0", 0, 0xFFFF0000u, 0xFFFE0000u},
    // cb = 127, cr = -21, y = 29, u = 255, v = 107:
    // R = -28957 >> 16 = -1 clamped to 0, G = 19028 >> 16 = 0, B = 16649054 >> 16 = 254.
    {"blue loses one step, red clamps at 0", 0, 0x400000FFu, 0x400000FEu},
    // y = 155, u = v = 127: R = 10066199 >> 16 = 153, G = 10227436 >> 16 = 156,
    // B = 10041950 >> 16 = 153; alpha 0x80 -> 127.
    {"grey through inverse", 1, 0x80646464u, 0x7F999C99u},
    // y = u = v = 255: R = 28380567 >> 16 = 433 and B = 31460190 >> 16 = 480 clamp to 255,
    // G = 7903468 >> 16 = 120.
    {"upper clamps", 2, 0x12345678u, 0xFFFF78FFu},
    // y = u = v = 0: R = -11760768 >> 16 and B = -14864640 >> 16 clamp to 0,
    // G = 8877568 >> 16 = 135; alpha -> 0.
    {"lower clamps", 3, 0x12345678u, 0x00008700u},
};

TEST(LutPixel, MatchesHandComputedValues)
{
    for (const TLutPixelCase& c : lutPixelCases) {
        const auto table = lutTestTable(c.tableKind);
        uint32_t pixel = c.pixel;
        tolv::applyLutPixel(pixel, 0xFFu, table.data());
        EXPECT_EQ(pixel, c.expected) << c.what;
    }
}

TEST(LutPixel, OnlyTheMaskLowByteDecides)
{
    const auto table = lutTestTable(1);
    for (uint32_t mask : {0u, 0x100u, 0xFFFFFF00u}) {
        uint32_t pixel = 0x80646464u;
        tolv::applyLutPixel(pixel, mask, table.data());
        EXPECT_EQ(pixel, 0x80646464u) << "mask " << mask;
    }
    for (uint32_t mask : {1u, 0x101u}) {
        uint32_t pixel = 0x80646464u;
        tolv::applyLutPixel(pixel, mask, table.data());
        EXPECT_EQ(pixel, 0x7F999C99u) << "mask " << mask;
    }
}

} // namespace
