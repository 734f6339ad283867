#pragma once

#include <algorithm>
#include <cstdint>

namespace tolv {

// Grey values of a 32-bit pixel; alpha is ignored.

// Weights 19595, 38469, 7471 add up to 65535, so white gives 255.
inline int luminance(const uint32_t* pixel)
{
    const uint32_t p = *pixel;
    return static_cast<int>((((p >> 16) & 0xff) * 19595 + ((p >> 8) & 0xff) * 38469 + (p & 0xff) * 7471) / 65535);
}

inline int luminanceOf(const uint32_t* pixel)
{
    return luminance(pixel);
}

inline int averageRGB(const uint32_t* pixel)
{
    const uint32_t p = *pixel;
    return static_cast<int>(((p & 0xff) + ((p >> 8) & 0xff) + ((p >> 16) & 0xff)) / 3);
}

inline int lightness(const uint32_t* pixel)
{
    const uint32_t p = *pixel;
    const uint32_t b = p & 0xff;
    const uint32_t g = (p >> 8) & 0xff;
    const uint32_t r = (p >> 16) & 0xff;
    return static_cast<int>((std::min({b, g, r}) + std::max({b, g, r})) >> 1);
}

} // namespace tolv
