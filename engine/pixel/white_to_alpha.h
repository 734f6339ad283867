#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/pixel/div255.h"

namespace tolv {

// A colour byte of a pixel with alpha a, composited over white.
constexpr uint32_t overWhite(uint32_t c, uint32_t a)
{
    return div255Round(c * a) + 255 - a;
}

// The pixel with its white part turned into transparency: composited over white, the least of
// B, G and R (k) is the white in it, so alpha becomes 255 - k and the colour what is left of
// each byte, scaled back up. Over white the result looks as the pixel did; transparent pixels
// stay as they are.
inline uint32_t whitePartToAlpha(uint32_t p)
{
    const uint32_t a = p >> 24;
    if (a == 0)
        return p;
    uint32_t c[3] = {p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF};
    if (a != 255)
        for (uint32_t& channel : c)
            channel = overWhite(channel, a);
    const uint32_t k = std::min({c[0], c[1], c[2]});
    if (k == 0)
        return 0xFF000000u | c[2] << 16 | c[1] << 8 | c[0];
    if (k == 255)
        return 0;
    uint32_t out = (255 - k) << 24;
    const double scale = (255.0 - k) / 255.0;
    for (int32_t i = 0; i < 3; ++i)
        out |= uint32_t(std::clamp(std::round((double(c[i]) - k) / scale), 0.0, 255.0)) << (8 * i);
    return out;
}

} // namespace tolv
