#pragma once

#include <cstdint>

namespace tolv {

// The four weights of a bilinear sample between pixels (x, y), (x + 1, y), (x, y + 1) and
// (x + 1, y + 1), from the fraction bytes fx and fy of a 16.16 position. They sum to 255, and
// at fx = fy = 0 the first pixel takes all of it.
struct TBilinearWeights {
    uint32_t w00 = 0;
    uint32_t w10 = 0;
    uint32_t w01 = 0;
    uint32_t w11 = 0;
};

inline TBilinearWeights bilinearWeights(uint32_t fx, uint32_t fy)
{
    TBilinearWeights w;
    w.w00 = ((256 - fx) * (255 - fy)) >> 8;
    w.w10 = ((fx + 1) * (255 - fy)) >> 8;
    w.w01 = ((256 - fx) * fy) >> 8;
    w.w11 = 255 - w.w00 - w.w10 - w.w01;
    return w;
}

} // namespace tolv
