#pragma once

#include <cstdint>

#include "engine/image/halftone_pattern.h"

namespace tolv {

// The halftone dither of the engine settings: how a density turns into the dots of a screen tone on
// 1-bit layers. The screen is the 45-degree dot screen of its frequency at its resolution.
struct TDither {
    TDither();

    // Whether the 1-bit pixel (x, y) is ink for the density 0..255: never at 0, always at 255.
    bool isSet(int32_t x, int32_t y, int32_t value) const;

    int32_t method = 0;        // 0: the halftone screen
    CHalftonePattern pattern;
    int32_t frequency = 60;    // lines per inch
    int32_t resolution = 600;  // dots per inch
};

} // namespace tolv
