#pragma once

#include <cstdint>

namespace tolv {

// Turns a rectangle with a negative width or height into the same area with positive extents
// (x += w, w = -w; likewise y and h), then clips it to 0..width x 0..height. False when nothing
// is left; x, y, w, h then carry only the sign correction.
bool normalizeClipRect(int32_t width, int32_t height, int32_t& x, int32_t& y, int32_t& w, int32_t& h);

} // namespace tolv
