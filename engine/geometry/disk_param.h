#pragma once

#include <cstdint>

namespace tolv {

// Parameters of the sub-sampled disk drawing of 1-bit images (the dots of halftone cells).
struct TDiskParam {
    uint8_t value = 1;    // bit written into covered pixels
    int32_t samples = 20; // sub-samples per pixel and axis
    int32_t stepX = 1;    // sub-sample steps within the samples x samples grid
    int32_t stepY = 1;
};

} // namespace tolv
