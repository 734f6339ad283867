#pragma once

#include <cstdint>

namespace tolv {

// Integer rectangle: left, top, width, height; right and bottom edges are exclusive.
// All four fields 0 is the null rectangle, meaning "no area".
struct TRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;

    TRect() = default;
    TRect(int32_t x_, int32_t y_, int32_t w_, int32_t h_) : x(x_), y(y_), w(w_), h(h_) {}

    bool isNull() const { return x == 0 && y == 0 && w == 0 && h == 0; }
};

} // namespace tolv
