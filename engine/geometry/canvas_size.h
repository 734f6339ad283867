#pragma once

#include <cstdint>

namespace tolv {

// The largest side of a canvas in pixels.
inline constexpr int32_t maxCanvasSide = 32760;

// Holds both sides of a canvas size to 1..maxCanvasSide.
void clampCanvasSize(int32_t& width, int32_t& height);

} // namespace tolv
