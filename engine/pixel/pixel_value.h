#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace tolv {

// Pixel values per depth: 1-bit (bit 0 of a byte), 8-bit, 16-bit, 32-bit 0xAARRGGBB (bytes B, G,
// R, A in memory) and 64-bit with four 16-bit channels B, G, R, A from the low end.

inline uint8_t toPixel1(int v)
{
    return static_cast<uint8_t>(v);
}
inline uint8_t toPixel8(int v)
{
    return static_cast<uint8_t>(v);
}
inline uint16_t toPixel16(int v)
{
    return static_cast<uint16_t>(v);
}
inline uint32_t toPixel32(uint32_t argb)
{
    return argb;
}
inline uint64_t toPixel64(uint64_t v)
{
    return v;
}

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

// Opaque mid grey; the grey reads the same in either byte order.
inline uint32_t midGrayColor()
{
    return swapRedBlueValue(0x808080u) | 0xff000000u;
}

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

// Differences between two pixels, 0 only for equal ones (in the channels compared).

namespace detail {

inline int pixelChannelDelta(uint32_t a, uint32_t b, int shift)
{
    return static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
}

inline int pixelSumAbsRGB(uint32_t a, uint32_t b)
{
    return std::abs(pixelChannelDelta(a, b, 0)) + std::abs(pixelChannelDelta(a, b, 8))
        + std::abs(pixelChannelDelta(a, b, 16));
}

} // namespace detail

// 255 when bit 0 differs, else 0.
inline int pixelDiff1(const uint8_t* a, const uint8_t* b)
{
    return ((*a ^ *b) & 1) ? 255 : 0;
}

inline int pixelDiff8(const uint8_t* a, const uint8_t* b)
{
    return std::abs(static_cast<int>(*a) - static_cast<int>(*b));
}

// Mean absolute difference of B, G, R, at least 1 when any differs.
inline int pixelDiffRGB(const uint32_t* a, const uint32_t* b)
{
    const int s = detail::pixelSumAbsRGB(*a, *b);
    return s == 0 ? 0 : std::max(1, s / 3);
}

// Sum of the four absolute differences over 3, held to 1..255 when any differs.
inline int pixelDiff32(const uint32_t* a, const uint32_t* b)
{
    const int s = detail::pixelSumAbsRGB(*a, *b) + std::abs(detail::pixelChannelDelta(*a, *b, 24));
    return s == 0 ? 0 : std::clamp(s / 3, 1, 255);
}

// Squared distance of B, G, R; alpha is ignored.
inline int colorDistanceSq(const uint32_t* a, const uint32_t* b)
{
    const int db = detail::pixelChannelDelta(*a, *b, 0);
    const int dg = detail::pixelChannelDelta(*a, *b, 8);
    const int dr = detail::pixelChannelDelta(*a, *b, 16);
    return db * db + dg * dg + dr * dr;
}

// Row fills over a byte length. The wide fills write length / size whole values; a zero value
// clears the whole length, odd tail bytes included, while another value leaves the tail alone.

template <typename Pixel>
void fillPixelsOf(void* dst, size_t lengthBytes, Pixel value)
{
    if (value == 0) {
        std::memset(dst, 0, lengthBytes);
        return;
    }
    auto* out = static_cast<unsigned char*>(dst);
    for (size_t i = 0, n = lengthBytes / sizeof(Pixel); i < n; ++i)
        std::memcpy(out + i * sizeof(Pixel), &value, sizeof(Pixel));
}

// Every byte 0xff when bit 0 of the value is set, else 0.
inline void fillPixels1(void* dst, size_t lengthBytes, uint8_t value)
{
    std::memset(dst, (value & 1) ? 0xff : 0x00, lengthBytes);
}

inline void fillPixels8(void* dst, size_t lengthBytes, uint8_t value)
{
    std::memset(dst, value, lengthBytes);
}

inline void fillPixels16(void* dst, size_t lengthBytes, uint16_t value)
{
    fillPixelsOf(dst, lengthBytes, value);
}

inline void fillPixels32(void* dst, size_t lengthBytes, uint32_t value)
{
    fillPixelsOf(dst, lengthBytes, value);
}

inline void fillPixels64(void* dst, size_t lengthBytes, uint64_t value)
{
    fillPixelsOf(dst, lengthBytes, value);
}

} // namespace tolv
