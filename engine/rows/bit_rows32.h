#pragma once

#include <cstdint>

#include "engine/pixel/blend_params.h"

namespace tolv {

// A 1-bit row as the coverage of the record's paint colour (used as stored) onto 32-bit BGRA
// pixels: a set bit marks a pixel to change. A null row or a count of 0 or less does nothing;
// an op not handled changes nothing.

// Bit srcBit + i for dst[dstIndex + i].
void blendRow1To32(const TLayerBlend& blend, const uint8_t* src, int32_t srcBit, uint32_t* dst, int32_t dstIndex,
                   int32_t count);

// Ops 0, 6 and 40 from a horizontally scaled bit row: dst[dstIndex + i] takes bit
// (start + i × step) >> 16, 16.16 fixed point in unsigned 32-bit arithmetic (rows up to 65536
// bits).
void blendRow1To32Scaled(const TLayerBlend& blend, const uint8_t* src, uint32_t* dst, int32_t dstIndex, int32_t count,
                         int32_t start, int32_t step);

} // namespace tolv
