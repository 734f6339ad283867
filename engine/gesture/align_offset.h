#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"

namespace tolv {

// Adds to (x, y) where content of the rectangle's size lands on a canvas of canvasW x canvasH at
// the align position 0..8 (row * 3 + column; column 0 left, 1 centre, 2 right; row 0 top,
// 1 middle, 2 bottom). The centre is canvasW / 2 - w / 2, each half truncated on its own; other
// positions add nothing.
void addAlignOffset(const TRect& content, int32_t canvasW, int32_t canvasH, int32_t& x, int32_t& y, int32_t position);

} // namespace tolv
