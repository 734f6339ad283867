#pragma once

#include <cstdint>

namespace tolv {

// The match tests of the flood fills and the magic wand: true when a value lies outside the
// tolerance around the seed value, so that the fill stops there.

inline bool valueDiffers1(uint8_t a, uint8_t b)
{
    return (a & 1) != (b & 1);
}

inline bool valueDiffers8(uint8_t v, uint8_t seed, int32_t tolerance)
{
    const int32_t d = int32_t(v) - int32_t(seed);
    return v != seed && (d < 0 ? -d : d) > tolerance;
}

// Equal words match. Below a tolerance of 2 nothing else does; otherwise the alphas may differ by
// the tolerance and the colours, each put over opaque white, by three times it in the summed
// channel differences: the tolerance is an average per channel.
bool colorDiffers32(uint32_t p, uint32_t seed, int32_t tolerance);

} // namespace tolv
