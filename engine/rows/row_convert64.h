#pragma once

#include <cstdint>

#include "engine/pixel/blend_params.h"
#include "engine/pixel/blend_params64.h"

namespace tolv {

// Compositors between 32-bit layer rows and 64-bit stroke colour rows. Bytes widen to the
// high byte of a 16-bit channel (255 becomes 0xff00) and channels narrow to their high byte.
// A null row or a count of 0 or less does nothing; an op a function does not handle leaves
// the destination unchanged. Source and destination never overlap (they differ in depth).

// 32-bit source onto 64-bit destination: 0 widens every byte, 40 normal with full alpha at
// the record's 16-bit opacity.
void blendRow32To64(const TLayerBlend64& param, const uint32_t* src, int32_t srcIndex, uint64_t* dst, int32_t dstIndex,
                    int32_t count);

// 64-bit source onto 32-bit destination: 0 narrows every channel, 6 normal keeping the alpha,
// 40 normal with full alpha, 30 lowers the alpha by the source alpha.
void blendRow64To32(const TLayerBlend& param, const uint64_t* src, int32_t srcIndex, uint32_t* dst, int32_t dstIndex,
                    int32_t count);

} // namespace tolv
