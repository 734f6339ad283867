#pragma once

#include <cstdint>

namespace tolv {

// A document's background colour as its four bytes in memory order (blue, green, red, alpha),
// white by default.
struct TBackgroundColour {
    uint8_t b = 255;
    uint8_t g = 255;
    uint8_t r = 255;
    uint8_t a = 255;

    // The four bytes read together as 0xAARRGGBB.
    uint32_t value() const { return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b; }
};

} // namespace tolv
