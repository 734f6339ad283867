#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// The 4-connected region of pixels matching the value at (x, y) within the tolerance
// (valueDiffers1 / valueDiffers8 / colorDiffers32; a 32-bit pixel of alpha 0 reads as 0), inside
// the limit rectangle when one is given, stored into the mask as mark. The mask has the image's
// size and is 0 where the region may reach. False, with the mask untouched, when the seed lies
// outside.
template <class TileImage>
bool floodFill(const CImageTile<TileImage>& image, CImageTile<CImage8>& mask, int32_t x, int32_t y, uint8_t mark,
               int32_t tolerance, const TRect* limit) requires CImageTile<TileImage>::isLayerDepth;

} // namespace tolv
