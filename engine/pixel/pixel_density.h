#pragma once

#include <cstdint>

namespace tolv {

// BT.601 luma of a 0xAARRGGBB pixel in 16.16 fixed point; the weights add up to 65536, so white
// gives 255. Alpha is ignored.
inline int pixelLuma(const uint32_t* pixel)
{
    const uint32_t p = *pixel;
    return int((((p >> 16) & 0xFF) * 19595 + ((p >> 8) & 0xFF) * 38470 + (p & 0xFF) * 7471) >> 16);
}

// The ink of a pixel: 255 minus its luma, scaled by its alpha; 255 for opaque black, 0 for white
// and for transparent pixels.
inline uint8_t pixelDensity(const uint32_t* pixel)
{
    const uint32_t a = *pixel >> 24;
    if (a == 0)
        return 0;
    uint32_t d = 255 - uint32_t(pixelLuma(pixel) < 255 ? pixelLuma(pixel) : 255);
    if (a != 255 && d != 0) {
        const uint32_t v = a * d + 1;
        d = (v + (v >> 8)) >> 8;
    }
    return uint8_t(d > 255 ? 255 : d);
}

} // namespace tolv
