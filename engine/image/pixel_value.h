#pragma once

#include <cstdint>

namespace tolv {

// Pixel values per depth: 1-bit (bit 0 of a byte), 8-bit, 16-bit, 32-bit 0xAARRGGBB (bytes B, G,
// R, A in memory) and 64-bit with four 16-bit channels B, G, R, A from the low end.

inline uint8_t toPixel1(int v) { return static_cast<uint8_t>(v); }
inline uint8_t toPixel8(int v) { return static_cast<uint8_t>(v); }
inline uint16_t toPixel16(int v) { return static_cast<uint16_t>(v); }
inline uint32_t toPixel32(uint32_t argb) { return argb; }
inline uint64_t toPixel64(uint64_t v) { return v; }

// Each byte is the high byte of its 16-bit channel, without rounding.
inline uint32_t pixel64To32(uint64_t v)
{
    return static_cast<uint32_t>((v >> 8) & 0xff) | static_cast<uint32_t>((v >> 16) & 0xff00)
        | static_cast<uint32_t>((v >> 24) & 0xff0000) | static_cast<uint32_t>((v >> 32) & 0xff000000);
}

// Each byte becomes the high byte of its channel: 0xff gives 0xff00, so pixel64To32 undoes it.
inline uint64_t pixel32To64(uint32_t v)
{
    const uint64_t w = v;
    return ((w & 0xff) << 8) | ((w & 0xff00) << 16) | ((w & 0xff0000) << 24) | ((w & 0xff000000) << 32);
}

// Channels from the top: A, R, G, B, each taken as 16 bits.
inline uint64_t makePixel64(uint32_t c3, uint32_t c2, uint32_t c1, uint32_t c0)
{
    return (static_cast<uint64_t>(c3 & 0xffff) << 48) | (static_cast<uint64_t>(c2 & 0xffff) << 32)
        | (static_cast<uint64_t>(c1 & 0xffff) << 16) | static_cast<uint64_t>(c0 & 0xffff);
}

// BGRA <-> RGBA: exchanges the lowest and third bytes.
inline uint32_t swapRedBlueValue(uint32_t v)
{
    return (v & 0xff00ff00u) | ((v & 0xff) << 16) | ((v >> 16) & 0xff);
}

inline void swapRedBlue(uint32_t* pixel)
{
    *pixel = swapRedBlueValue(*pixel);
}

} // namespace tolv
