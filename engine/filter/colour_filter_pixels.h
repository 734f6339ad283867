#pragma once

#include <cstdint>

namespace tolv {

// Byte access to 0xAARRGGBB pixels for the colour filters.
inline uint32_t filterChannel(uint32_t pixel, int shift)
{
    return (pixel >> shift) & 0xFFu;
}

// B, G and R of fresh weighted against old by the selection byte m (255: fresh as it is); alpha as given.
inline uint32_t filterWeightRgb(uint32_t fresh, uint32_t old, uint32_t m, uint32_t alpha)
{
    if (m == 255)
        return (fresh & 0x00FFFFFFu) | alpha << 24;
    uint32_t out = alpha << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((filterChannel(fresh, shift) * m + filterChannel(old, shift) * (255 - m)) / 255) << shift;
    return out;
}

} // namespace tolv
