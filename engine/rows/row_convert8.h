#pragma once

#include <cstdint>

#include "engine/pixel/blend_params.h"

namespace tolv {

// 32-bit pixels (0xAARRGGBB) onto 8-bit bytes: each pixel becomes its ink (darkness, 255
// minus its luminance), its alpha, or a colour-match mark, and is applied by the record's
// op. A null row or a count of 0 or less does nothing; an op not handled changes nothing.
void blendRow32To8(const TBlendParam& param, const uint32_t* src, int32_t srcIndex, uint8_t* dst, int32_t dstIndex,
                   int32_t count);

} // namespace tolv
