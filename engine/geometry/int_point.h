#pragma once

#include <cstdint>

namespace tolv {

// A point on the pixel grid.
struct TIntPoint {
    int32_t x = 0;
    int32_t y = 0;
};

} // namespace tolv
