#pragma once

#include <cstdint>

namespace tolv {

// Parameters of an anti-aliased disc or ring. The 8-bit disc writes value; the 32-bit ring
// paints color and composites with full alpha handling when blend is set, else only over
// painted pixels.
struct TDiscParam {
    uint8_t value = 255;
    uint8_t opacity = 255;
    uint8_t antialias = 1; // zero: coverage below 128 is dropped, the rest counts as full
    int32_t samples = 5;   // sub-samples per axis for edge pixels
    uint32_t stepX = 1;    // sampling steps within the samples x samples grid
    uint32_t stepY = 1;
    int16_t kernel = 0;
    uint8_t falloff = 0; // opacity from the radial falloff table
    double hardness = 1.0;
    uint8_t dither = 0; // drawn only where the opacity reaches the dither threshold
    uint32_t color = 0xff000000;
    uint8_t blend = 1;
};

} // namespace tolv
