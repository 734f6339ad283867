#pragma once

#include <cstdint>

namespace tolv {

// Single-value kernels of the 8-bit compositors: the destination byte is rewritten in place.
// Unlike the 32-bit kernels they divide by 255 with truncation, which the stored 8-bit
// masks and layers depend on; a product of two bytes never exceeds 65025, so the division
// is exact in 32-bit arithmetic.

inline void blendByteNormal(uint8_t& d, uint8_t s, uint8_t o)
{
    if (o == 0)
        return;
    if (o == 255) {
        d = s;
        return;
    }
    d = static_cast<uint8_t>((static_cast<uint32_t>(255 - o) * d + static_cast<uint32_t>(s) * o) / 255);
}

inline void blendByteAdd(uint8_t& d, uint8_t s, uint8_t o)
{
    const uint32_t v = d + static_cast<uint32_t>(s) * o / 255;
    d = static_cast<uint8_t>(v > 255 ? 255 : v);
}

inline void blendByteErase(uint8_t& d, uint8_t s, uint8_t o)
{
    const int32_t v = static_cast<int32_t>(d) - static_cast<int32_t>(static_cast<uint32_t>(s) * o / 255);
    d = static_cast<uint8_t>(v < 0 ? 0 : v);
}

} // namespace tolv
