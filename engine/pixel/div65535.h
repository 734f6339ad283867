#pragma once

#include <cstdint>

namespace tolv {

// The shift form of dividing by 65535 that the 16-bit-channel kernels share. For every sum
// of two 16-bit products (up to 65535 * 65535) it equals the truncating x / 65535, so
// div65535Round(65535 * v) == v for every 16-bit v.
constexpr uint64_t div65535Round(uint64_t x)
{
    return (x + (x >> 16) + 1) >> 16;
}

} // namespace tolv
