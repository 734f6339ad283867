#pragma once

#include <cstdint>

namespace tolv {

// Rounded division by 255 of a non-negative sum of byte products, the form the blend kernels
// share; div255Round(255 * v) == v for every byte v.
constexpr uint32_t div255Round(uint32_t x)
{
    return ((x + 1) + ((x + 1) >> 8)) >> 8;
}

} // namespace tolv
