#pragma once

#include <cstdint>

namespace tolv {

// One step down a picture pyramid without averaging: every target pixel takes the top-left pixel of
// its 2 x 2 block of the source (target (x, y) from source (2x, 2y)). Target pixels whose block starts
// outside the source, and those whose source pixel is fully transparent (alpha 0 in the top byte), are
// left as they are. Strides count pixels; rows of 32-bit pixels.
void halveTopLeft32(const uint32_t* source, int32_t sourceWidth, int32_t sourceHeight, int32_t sourceStride,
                    uint32_t* target, int32_t targetWidth, int32_t targetHeight, int32_t targetStride);

} // namespace tolv
