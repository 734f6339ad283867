#pragma once

#include <cstdint>

#include "engine/pixel/blend_params.h"

namespace tolv {

// Row compositors onto 32-bit BGRA pixels. Each applies blend.op to count destination pixels
// starting at dst[dstIndex]; an op a compositor does not handle changes nothing, as does a null
// row or a count of 0 or less. Source and destination must not overlap.

// Source pixel src[srcIndex + i] onto dst[dstIndex + i].
void blendRow32(const TLayerBlend& blend, const uint32_t* src, int32_t srcIndex, uint32_t* dst, int32_t dstIndex,
                int32_t count);

// As blendRow32 (ops 0, 6 and 40), each pixel's opacity scaled by mask[srcIndex + i].
void blendRow32Masked(const TLayerBlend& blend, const uint32_t* src, int32_t srcIndex, uint32_t* dst, int32_t dstIndex,
                      int32_t count, const uint8_t* mask);

// Ops 0, 6 and 40 from a horizontally scaled source: dst[dstIndex + i] takes
// src[(start + i × step) >> 16], 16.16 fixed point in unsigned 32-bit arithmetic (sources up to
// 65536 pixels wide).
void blendRowScaled32(const TLayerBlend& blend, const uint32_t* src, uint32_t* dst, int32_t dstIndex, int32_t count,
                      int32_t start, int32_t step);

} // namespace tolv
