#pragma once

#include <cstdint>

namespace tolv {

class CImage8;
struct TBlendParam;

// An 8-bit image, or its (sx, sy, w, h) part, into another at (x, y) row by row through
// blendRow8 with the record's op and opacity (masks combine by ops 4 subtract, 7 add and
// 8 multiply), clipped to both images. False when nothing overlaps.
bool blendImage8(const TBlendParam& param, CImage8& dst, int32_t x, int32_t y, const CImage8& src);
bool blendImage8(const TBlendParam& param, CImage8& dst, int32_t x, int32_t y, const CImage8& src, int32_t sx,
                 int32_t sy, int32_t w, int32_t h);

} // namespace tolv
