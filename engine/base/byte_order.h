#pragma once

#include <cstdint>
#include <utility>

namespace tolv {

// Reverses the bytes of a 2- or 4-byte value in place; any other width leaves it alone.
inline void swapBytes(void* value, int width)
{
    auto* p = static_cast<uint8_t*>(value);
    if (width == 2) {
        std::swap(p[0], p[1]);
    } else if (width == 4) {
        std::swap(p[0], p[3]);
        std::swap(p[1], p[2]);
    }
}

inline void swap16(void* value)
{
    swapBytes(value, 2);
}
inline void swap32(void* value)
{
    swapBytes(value, 4);
}

// Swap only when the low byte of flag is set; big-endian writers pass "this machine is little-endian".
inline void swap16If(void* value, int flag)
{
    if (flag & 0xFF)
        swap16(value);
}

inline void swap32If(void* value, int flag)
{
    if (flag & 0xFF)
        swap32(value);
}

inline uint32_t packBytes32(int b0, int b1, int b2, int b3)
{
    return static_cast<uint32_t>(b0 & 0xFF) | static_cast<uint32_t>(b1 & 0xFF) << 8
        | static_cast<uint32_t>(b2 & 0xFF) << 16 | static_cast<uint32_t>(b3 & 0xFF) << 24;
}

inline uint16_t packBytes16(int b0, int b1)
{
    return static_cast<uint16_t>((b0 & 0xFF) | (b1 & 0xFF) << 8);
}

} // namespace tolv
