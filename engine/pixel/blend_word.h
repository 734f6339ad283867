#pragma once

#include <cstdint>

#include "engine/pixel/div255.h"

// Arithmetic on whole 32-bit BGRA pixel words (0xAARRGGBB) shared by the blend kernels and the
// row compositors. Everything here is branch-free so that the row loops vectorise.

namespace tolv {

[[gnu::always_inline]] constexpr uint32_t pixelAlpha(uint32_t p)
{
    return p >> 24;
}
[[gnu::always_inline]] constexpr uint32_t pixelChannel(uint32_t p, int shift)
{
    return (p >> shift) & 0xffu;
}
[[gnu::always_inline]] constexpr uint32_t pixelColour(uint32_t p)
{
    return p & 0x00ffffffu;
}
[[gnu::always_inline]] constexpr uint32_t withAlpha(uint32_t colour, uint32_t alpha)
{
    return pixelColour(colour) | (alpha << 24);
}

// c ? a : b as bit masks. Both candidates are always computed, so the compiler cannot move the
// float work of a candidate under a branch (which it may not speculate), and the loop around it
// stays vectorisable.
[[gnu::always_inline]] constexpr uint32_t selectWord(bool c, uint32_t a, uint32_t b)
{
    const uint32_t m = 0u - static_cast<uint32_t>(c);
    return (a & m) | (b & ~m);
}

// div255Round applied to the two 16-bit halves of x at once (each half at most 65025).
[[gnu::always_inline]] constexpr uint32_t div255RoundPair(uint32_t x)
{
    const uint32_t x1 = x + 0x00010001u;
    return ((x1 + ((x1 >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// R(X × e + D × (255 − e)) for the B, G and R channels of x and d; alpha byte 0. With e = 0 the
// result is d's colour and with e = 255 it is x's, exactly, so no kernel needs a branch for them.
[[gnu::always_inline]] constexpr uint32_t mixColour(uint32_t x, uint32_t d, uint32_t e)
{
    const uint32_t ie = 255u - e;
    const uint32_t rb = (x & 0x00ff00ffu) * e + (d & 0x00ff00ffu) * ie;
    const uint32_t g = pixelChannel(x, 8) * e + pixelChannel(d, 8) * ie;
    return div255RoundPair(rb) | (div255Round(g) << 8);
}

// n / m truncated, exact for 0 <= n < 2^26, 1 <= m < 2^17 and a quotient below 1024, given
// recip = 1.0f / m. The float estimate is off by at most one, which one integer step corrects;
// x86 has no vector integer division, and this form lets the row loops vectorise.
[[gnu::always_inline]] inline int32_t divideExact(int32_t n, int32_t m, float recip)
{
    int32_t q = static_cast<int32_t>(static_cast<float>(n) * recip);
    const int32_t r = n - q * m;
    q += static_cast<int32_t>(r >= m) - static_cast<int32_t>(r < 0);
    return q;
}

} // namespace tolv
