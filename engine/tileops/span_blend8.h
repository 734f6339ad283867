#pragma once

#include <cstdint>

#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Blends the value at the opacity over pixels min(x0, x1) .. max(x0, x1) of row y of an 8-bit
// tiled image: d = (d (255 - o) + v o) / 255, the value itself at opacity 255. A span that starts
// left of the image is clipped; false when y is outside, the larger end is negative or the
// smaller end lies at or beyond the width. Tiles are created only where the row changes.
bool blendSpan8(CImageTile<CImage8>& image, int32_t x0, int32_t x1, int32_t y, uint8_t value, uint8_t opacity);

} // namespace tolv
