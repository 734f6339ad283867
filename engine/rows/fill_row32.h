#pragma once

#include <cstdint>

#include "engine/pixel/blend_params.h"

namespace tolv {

// Solid fills of 32-bit BGRA rows with fill.value (0xAARRGGBB). fill.op: 0 stores the colour,
// 1 blends it keeping each pixel's alpha, 2 blends it with full alpha handling; any other code
// changes nothing. A null row or a count of 0 or less does nothing.
void fillRowWithColor(const TRowFill& fill, uint32_t* dst, int32_t index, int32_t count);

// Blends the colour over the span [x1, x2) of a row of length pixels with full alpha handling,
// the two end pixels at the share of them the span covers; fill.op is not read. Opaque pixels
// of a longer span keep their alpha; a span within one pixel composes with full alpha there
// too. The span is clipped to the row first, so an end outside the row covers its end pixel
// whole.
void fillRowAA(const TRowFill& fill, uint32_t* row, int32_t length, double x1, double x2);

} // namespace tolv
