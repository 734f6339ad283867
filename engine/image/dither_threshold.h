#pragma once

#include <cstdint>

namespace tolv {

// The byte at (x & 511, y & 511) of the process-wide 512 x 512 texture of random thresholds;
// coordinates wrap every 512 pixels, negative ones included.
uint8_t ditherThreshold(int32_t x, int32_t y);

} // namespace tolv
