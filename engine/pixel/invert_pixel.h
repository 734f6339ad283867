#pragma once

#include <cstdint>

namespace tolv {

// With the flag set, B, G and R become 255 minus themselves; alpha is kept.
inline void invertPixel(uint32_t& pixel, bool flag)
{
    if (flag)
        pixel ^= 0x00ffffffu;
}

// With the flag set, the byte becomes 255 minus itself.
inline void invertValue(uint8_t& value, bool flag)
{
    if (flag)
        value = static_cast<uint8_t>(255 - value);
}

} // namespace tolv
