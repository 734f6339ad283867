#pragma once

#include <cstdint>

#include "engine/pixel/div255.h"
#include "engine/pixel/div65535.h"

namespace tolv {

// Kernels of the 16-bit-channel stroke buffers. A 64-bit pixel is 0xAAAARRRRGGGGBBBB with
// straight alpha, 0xffff opaque; the destination is rewritten in place. Products of two
// channels exceed 32 bits, so all arithmetic is 64-bit.

inline constexpr uint64_t colorMask64 = 0x0000ffffffffffffull;

// Normal blend keeping the destination alpha.
inline void blendPixelNormal64(uint64_t& d, uint64_t s, uint16_t o16)
{
    const uint64_t sA = s >> 48;
    if (o16 == 0 || sA == 0)
        return;
    if (sA == 0xffff && o16 == 0xffff) {
        d = (d & ~colorMask64) | (s & colorMask64);
        return;
    }
    const uint64_t e = o16 == 0xffff ? sA : div65535Round(sA * o16);
    uint64_t out = d & ~colorMask64;
    for (int shift = 0; shift < 48; shift += 16) {
        const uint64_t sc = (s >> shift) & 0xffff;
        const uint64_t dc = (d >> shift) & 0xffff;
        out |= div65535Round(sc * e + dc * (65535 - e)) << shift;
    }
    d = out;
}

// Normal blend with full alpha handling. The weights of the two colours never add up to more
// than the new alpha, so a mixed channel cannot leave 0..65535.
inline void blendPixelNormalAlpha64(uint64_t& d, uint64_t s, uint16_t o16)
{
    const uint64_t sA = s >> 48;
    const uint64_t dA = d >> 48;
    const uint64_t p = sA * o16;
    const uint64_t e = div65535Round(p);
    const uint64_t f = div65535Round(dA * 65535 + p - dA * e);
    if (f == 0)
        return;
    const uint64_t w = div65535Round(dA * (65535 - e));
    uint64_t out = f << 48;
    for (int shift = 0; shift < 48; shift += 16) {
        const uint64_t sc = (s >> shift) & 0xffff;
        const uint64_t dc = (d >> shift) & 0xffff;
        out |= (dc == sc ? dc : (dc * w + sc * e) / f) << shift;
    }
    d = out;
}

// Normal blend of a 64-bit source narrowed to bytes onto a 32-bit 0xAARRGGBB pixel, keeping
// its alpha. No early exits: callers skip transparent sources themselves.
inline void blendPixelNormal64To32(uint32_t& d, uint64_t s, uint8_t o)
{
    const uint32_t e = div255Round((o * static_cast<uint32_t>(s >> 48)) >> 8);
    uint32_t out = d & 0xff000000u;
    for (int c = 0; c < 3; ++c) {
        const uint32_t dc = (d >> (8 * c)) & 0xff;
        const uint32_t sc = static_cast<uint32_t>(s >> (16 * c + 8)) & 0xff;
        out |= div255Round(dc * (255 - e) + sc * e) << (8 * c);
    }
    d = out;
}

// One 16-bit value (stroke coverage) toward s.
inline void blendValue16(uint16_t& d, uint16_t s, uint16_t o16)
{
    if (o16 == 0)
        return;
    if (o16 == 0xffff) {
        d = s;
        return;
    }
    d = static_cast<uint16_t>((static_cast<uint32_t>(65535 - o16) * d + static_cast<uint32_t>(o16) * s) >> 16);
}

} // namespace tolv
