#pragma once

#include <cstdint>

#include "engine/pixel/blend_params16.h"

namespace tolv {

// Copies count 16-bit values when the op is PASTE_COPY; any other op, a null row or an empty
// run changes nothing. The rows must not overlap.
void copyRow16(const TBlendParam16& param, const uint16_t* src, int32_t srcIndex, uint16_t* dst, int32_t dstIndex,
               int32_t count);

// Sets count values from index to the record's value when the fill mode is 0; any other mode,
// a null row or an empty run changes nothing.
void fillRow16(const TRowFill16& fill, uint16_t* dst, int32_t index, int32_t count);

} // namespace tolv
