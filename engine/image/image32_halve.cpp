/*
 * Walks the target row by row, reading every second pixel of every second source row, with no
 * allocation and no state kept between calls.
 */
#include "engine/image/image32_halve.h"

#include <algorithm>

namespace tolv {

void halveTopLeft32(const uint32_t* source, int32_t sourceWidth, int32_t sourceHeight, int32_t sourceStride,
                    uint32_t* target, int32_t targetWidth, int32_t targetHeight, int32_t targetStride)
{
    if (!source || !target)
        return;
    // Rounding up keeps an odd last row or column: a source 5 wide gives 3 columns, the last one
    // read from x = 4.
    const int32_t rows = std::min(targetHeight, (sourceHeight + 1) / 2);
    const int32_t columns = std::min(targetWidth, (sourceWidth + 1) / 2);
    for (int32_t y = 0; y < rows; ++y) {
        // Widened before the multiply so that row times stride cannot overflow 32 bits.
        const uint32_t* in = source + int64_t(2 * y) * sourceStride;
        uint32_t* out = target + int64_t(y) * targetStride;
        for (int32_t x = 0; x < columns; ++x) {
            const uint32_t pixel = in[2 * x];
            if (pixel >> 24)
                out[x] = pixel;
        }
    }
}

} // namespace tolv
