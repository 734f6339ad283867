#pragma once

#include <cstdint>

#include "engine/pixel/blend_params.h"

namespace tolv {

// Commit of a 16-bit stroke coverage row into a layer row. The coverage's high byte is the
// 8-bit coverage; pixels without coverage are left alone except under PASTE_COPY. A null row
// or a count of 0 or less does nothing; an op a function does not handle changes nothing.

// The record's paint colour through the coverage onto 32-bit pixels: 0 stores the colour with
// the coverage as alpha, 6 normal keeping the alpha, 40 normal with full alpha, 30 erases.
void blendRow16To32(const TLayerBlend& param, const uint16_t* cover, int32_t coverIndex, uint32_t* dst,
                    int32_t dstIndex, int32_t count);

// The record's fill value through the coverage onto bytes: 0 stores the coverage, 40 and 25
// blend the value in, 4 subtracts the coverage.
void blendRow16To8(const TBlendParam& param, const uint16_t* cover, int32_t coverIndex, uint8_t* dst, int32_t dstIndex,
                   int32_t count);

} // namespace tolv
