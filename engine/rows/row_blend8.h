#pragma once

#include <cstdint>

#include "engine/pixel/blend_params.h"

namespace tolv {

// Row compositors of 8-bit destinations. Each applies the paste op of the record to count
// bytes from the given start indices; a null row or a count of 0 or less does nothing, and
// an op the function does not handle leaves the destination unchanged.

// Source byte i onto destination byte i.
void blendRow8(const TBlendParam& param, const uint8_t* src, int32_t srcIndex, uint8_t* dst, int32_t dstIndex,
               int32_t count);

// The record's fill value through coverage times mask (ops 25 and 6). Coverage and mask are
// both read from index.
void blendRow8ByCoverMasked(const TBlendParam& param, const uint8_t* cover, int32_t index, uint8_t* dst,
                            int32_t dstIndex, int32_t count, const uint8_t* mask);

} // namespace tolv
