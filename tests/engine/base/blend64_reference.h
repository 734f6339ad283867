/*
 * Computes, one pixel at a time, how a source pixel or a paint colour lands on a destination
 * pixel, with B in the lowest 16 bits and A in the highest. row64 and byMode64 choose the case by
 * op and settle clear and full pixels directly. The blends in between go to normal, which keeps
 * the destination's alpha, or to normalAlpha, which joins both alphas. An unknown op leaves the
 * destination as it is.
 */
#pragma once

// Scalar reference of the 16-bit-channel compositing, written channel by channel from the
// formulas the stroke buffers are defined by, for comparison with the production code.

#include <algorithm>
#include <array>
#include <cstdint>

namespace blend64ref {

using Px = std::array<uint64_t, 4>; // B, G, R, A

inline Px unpack(uint64_t p)
{
    return {p & 0xffff, (p >> 16) & 0xffff, (p >> 32) & 0xffff, p >> 48};
}

// A channel above 0xffff would run into the next one, so callers must keep to the range.
inline uint64_t pack(const Px& c)
{
    return c[0] | (c[1] << 16) | (c[2] << 32) | (c[3] << 48);
}

// Divides a product of two 16-bit values by 65535, rounding down: 65535 * 65535 gives 65535.
inline uint64_t r16(uint64_t x)
{
    return (x + (x >> 16) + 1) >> 16;
}

inline uint32_t r8(uint32_t x)
{
    return ((x + 1) + ((x + 1) >> 8)) >> 8;
}

inline uint64_t normal(uint64_t dst, uint64_t src, uint64_t o16)
{
    Px d = unpack(dst);
    const Px s = unpack(src);
    if (o16 == 0 || s[3] == 0)
        return dst;
    if (s[3] == 0xffff && o16 == 0xffff)
        return pack({s[0], s[1], s[2], d[3]});
    const uint64_t e = o16 == 0xffff ? s[3] : r16(s[3] * o16);
    for (int c = 0; c < 3; ++c)
        d[c] = r16(s[c] * e + d[c] * (65535 - e));
    return pack(d);
}

inline uint64_t normalAlpha(uint64_t dst, uint64_t src, uint64_t o16)
{
    Px d = unpack(dst);
    const Px s = unpack(src);
    const uint64_t e = r16(s[3] * o16);
    const uint64_t m = d[3] * 65535 + s[3] * o16 - d[3] * e;
    const uint64_t f = r16(m);
    if (f == 0)
        return dst;
    // Being rounded down, w and e add up to f or to one less. Channels that are already equal are
    // skipped so that they do not lose a step.
    const uint64_t w = r16(d[3] * (65535 - e));
    for (int c = 0; c < 3; ++c)
        if (d[c] != s[c])
            d[c] = (d[c] * w + s[c] * e) / f;
    d[3] = f;
    return pack(d);
}

// Source pixel onto destination pixel, by op.
inline uint64_t row64(int op, uint64_t o16, uint64_t d, uint64_t s)
{
    const uint64_t sA = s >> 48;
    const uint64_t dA = d >> 48;
    switch (op) {
    case 0:
        return s;
    case 6:
        if (sA == 0)
            return d;
        if (sA == 0xffff && o16 == 0xffff)
            return (s & 0xffffffffffffull) | (dA << 48);
        return normal(d, s, o16);
    case 40:
        if (sA == 0)
            return d;
        if (o16 == 0xffff) {
            if (dA == 0 || sA == 0xffff)
                return s;
            return dA == 0xffff ? normal(d, s, o16) : normalAlpha(d, s, o16);
        }
        if (dA == 0)
            return (s & 0xffffffffffffull) | (r16(o16 * sA) << 48);
        return dA == 0xffff ? normal(d, s, o16) : normalAlpha(d, s, o16);
    default:
        return d;
    }
}

// The paint colour c through coverage v onto a destination pixel, by op.
inline uint64_t byMode64(int op, uint64_t o16, uint64_t c, uint64_t d, uint64_t v)
{
    Px dp = unpack(d);
    switch (op) {
    case 40: {
        if (v == 0)
            return d;
        const uint64_t x = o16 * v;
        // About o16 * v / 255, but full values give 65534, so full coverage at full opacity
        // returns c itself further down.
        const uint64_t k = (x + (x >> 8) + 1) >> 8;
        if (dp[3] == 0)
            return (c & 0xffffffffffffull) | (k << 48);
        if (v == 255 && o16 == 0xffff)
            return c;
        return dp[3] == 0xffff ? normal(d, c, k) : normalAlpha(d, c, k);
    }
    case 31:
        if (v == 255)
            return d;
        // With v 0 and full alpha the subtraction would leave 65535 - 65280 = 255, so that case is
        // set to 0 directly.
        dp[3] = v == 0 ? 0 : static_cast<uint64_t>(std::max<int64_t>(0, int64_t(dp[3]) - int64_t((255 - v) * 256)));
        return pack(dp);
    case 39:
        // 255 * 256 is only 65280, so without this exit full coverage would lower a full alpha.
        if (v == 255)
            return d;
        dp[3] = v == 0 ? 0 : std::min<uint64_t>(dp[3], v * 256);
        return pack(dp);
    default:
        return d;
    }
}

} // namespace blend64ref
