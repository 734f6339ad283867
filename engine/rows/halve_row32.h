#pragma once

#include <cstdint>

namespace tolv {

// One row of a 32-bit level halved from two rows of the level above: out[i] is the alpha-weighted
// 2 x 2 average (average2x2Pixel) of top[2i], top[2i + 1], bottom[2i] and bottom[2i + 1], for
// i < count. The rows hold 2 count pixels each; out overlaps neither.
void halveRows32(const uint32_t* top, const uint32_t* bottom, uint32_t* out, int32_t count);

} // namespace tolv
