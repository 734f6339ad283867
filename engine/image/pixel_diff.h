#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace tolv {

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

} // namespace tolv
