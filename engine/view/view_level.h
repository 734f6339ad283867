#pragma once

#include <cstdint>

namespace tolv {

// Which halving of the layer display pyramids serves a zoom: scale = 0.5^level, and the
// residual is the factor left over, zoom = scale x residual. Level -1 (scale and residual 1)
// stands for a zoom below every level.
struct TViewLevel {
    double scale = 1.0;
    double residual = 1.0;
    int32_t level = 0;
};

} // namespace tolv
