#pragma once

#include <cstdint>

namespace tolv {

// The halftone dither of the engine settings: how a density turns into the dots of a screen tone on
// 1-bit layers. The screen is described by its frequency and the resolution it is laid out for.
struct TDither {
    int32_t method = 0;       // 0: the halftone screen
    int32_t frequency = 60;   // lines per inch
    int32_t resolution = 600; // dots per inch
};

} // namespace tolv
