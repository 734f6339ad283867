#pragma once

#include <cstdint>

namespace tolv {

// The bilinear mix of a 2 x 2 block (top left, top right, bottom left, bottom right) at the
// fraction bytes of a 16.16 position (bits 8..15 of x and y), with the weights of
// bilinearWeights, which sum to 255.

// (sum of w_k v_k) / 255.
uint8_t bilinearMixBytes(const uint8_t* p, int64_t x, int64_t y);
// Colours averaged by alpha, h_k = w_k a_k: alpha (sum h) / 255, each channel
// (sum h_k c_k) / (sum h), transparent black when no alpha is covered. Four equal pixels give
// themselves (or 0 when transparent).
uint32_t bilinearMixPixels(const uint32_t* p, int64_t x, int64_t y);

} // namespace tolv
