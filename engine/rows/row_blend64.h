#pragma once

#include <cstdint>

#include "engine/pixel/blend_params64.h"

namespace tolv {

// Row compositors of 64-bit destinations. Each applies the record's op to count pixels from
// the given start indices; a null row or a count of 0 or less does nothing, and an op the
// function does not handle leaves the destination unchanged.

// Source pixel i onto destination pixel i: 0 copy, 6 normal keeping the alpha, 40 normal
// with full alpha. Source and destination must not overlap.
void blendRow64(const TLayerBlend64& param, const uint64_t* src, int32_t srcIndex, uint64_t* dst, int32_t dstIndex,
                int32_t count);

// The record's paint colour through coverage byte i onto destination pixel i: 40 normal with
// full alpha, 31 lowers the alpha by the uncovered share, 39 limits the alpha to the coverage.
void blendRowByMode64(const TLayerBlend64& param, const uint8_t* cover, int32_t coverIndex, uint64_t* dst,
                      int32_t dstIndex, int32_t count);

} // namespace tolv
