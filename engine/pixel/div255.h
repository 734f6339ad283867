#pragma once

#include <cstdint>

namespace tolv {

// The shift form of dividing by 255 that the blend kernels share, for non-negative sums of
// byte products: div255Round(255 * v) == v for every byte v, and up to 65535 it equals the
// truncating x / 255 (38200 gives 149).
constexpr uint32_t div255Round(uint32_t x)
{
    return ((x + 1) + ((x + 1) >> 8)) >> 8;
}

} // namespace tolv
