#pragma once

#include <cstdint>

#include "engine/pixel/blend_params16.h"

namespace tolv {

// Widens count 8-bit coverage values to 16 bits (v << 8, so 255 becomes 0xff00) when the op
// is PASTE_COPY; any other op, a null row or an empty run changes nothing.
void expandRow8To16(const TBlendParam16& param, const uint8_t* src, int32_t srcIndex, uint16_t* dst, int32_t dstIndex,
                    int32_t count);

} // namespace tolv
