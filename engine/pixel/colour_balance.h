#pragma once

#include <cstdint>

namespace tolv {

// Amounts of the colour balance, each pulling the mid-tones toward its colour; amounts of 0
// or less do nothing.
struct TColorBalanceParam {
    int32_t red = 0;
    int32_t yellow = 0;
    int32_t green = 0;
    int32_t cyan = 0;
    int32_t blue = 0;
    int32_t magenta = 0;
};

// Blends each positive amount's primary over the pixel, strongest for mid-tones, then rebuilds
// the pixel at its original luma. Pixels of lightness below 2 or above 253 stay as they are;
// alpha is kept.
void colorBalancePixel(uint32_t& pixel, const TColorBalanceParam& params);

} // namespace tolv
