#include <gtest/gtest.h>

#include <cstdint>

#include "engine/pixel/blend_pixel_by_mode.h"

namespace {

struct PixelByModeCase {
    int32_t mode;
    uint32_t dst;
    uint32_t src;
    uint8_t opacity;
    uint32_t expected;
};

} // namespace

// Opaque pixels at full opacity give the mode's own formula per channel; a transparent
// destination takes the source colour at the source's weight whatever the mode.
TEST(BlendPixelByMode, ModesPickTheirKernel)
{
    const PixelByModeCase cases[] = {
        {1, 0xff000000u, 0xffffffffu, 255, 0xffffffffu},
        {1, 0xff000000u, 0xffffffffu, 0, 0xff000000u},
        {2, 0xff808080u, 0xff000000u, 255, 0xff000000u},
        {3, 0xff404040u, 0xff404040u, 255, 0xff808080u},
        {8, 0xff204060u, 0xff402010u, 255, 0xff404060u},
        {9, 0xff204060u, 0xff402010u, 255, 0xff202010u},
        {10, 0xff204060u, 0xff402010u, 255, 0xff202050u},
        {1, 0x00000000u, 0xff112233u, 128, 0x80112233u},
        {2, 0x00000000u, 0xff112233u, 128, 0x80112233u},
        // Through and values outside the table change nothing.
        {0, 0xff204060u, 0xff402010u, 255, 0xff204060u},
        {19, 0xff204060u, 0xff402010u, 255, 0xff204060u},
        {-1, 0xff204060u, 0xff402010u, 255, 0xff204060u},
    };
    for (const PixelByModeCase& c : cases) {
        uint32_t pixel = c.dst;
        tolv::blendPixelByMode(c.mode, pixel, c.src, c.opacity);
        EXPECT_EQ(pixel, c.expected) << "mode " << c.mode << std::hex << " dst " << c.dst;
    }
}
