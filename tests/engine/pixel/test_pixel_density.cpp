/*
 * Checks the luma and density of single 32-bit pixels against worked values: luma ignores the
 * alpha byte, while density is 255 minus luma, scaled by alpha.
 */
#include "engine/pixel/pixel_density.h"

#include <gtest/gtest.h>

namespace {

TEST(PixelDensityTest, InkOfAPixel)
{
    struct TCase {
        uint32_t pixel;
        int luma;
        int density;
    };
    // Black keeps luma 0 at alpha 128, but its density falls from 255 to 128.
    const TCase cases[] = {
        {0xFF000000u, 0, 255},
        {0xFFFFFFFFu, 255, 0},
        {0xFF808080u, 128, 127},
        {0x80000000u, 0, 128},
        {0x00000000u, 0, 0},
        {0x00FFFFFFu, 255, 0},
        // Pure red: 255 x 19595 >> 16 = 76, density 179; at alpha 100: (100 x 179 + 1) scaled is 70.
        {0xFFFF0000u, 76, 179},
        {0x64FF0000u, 76, 70},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(tolv::pixelLuma(&c.pixel), c.luma) << std::hex << c.pixel;
        EXPECT_EQ(tolv::pixelDensity(&c.pixel), c.density) << std::hex << c.pixel;
    }
}

} // namespace
