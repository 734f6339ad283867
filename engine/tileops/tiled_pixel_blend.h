#pragma once

#include <cstdint>

#include "engine/image/image32.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// The colour blended onto pixel (x, y) at the opacity keeping the pixel's alpha (blendPixelNormal):
// nothing outside the image, and a slot without a tile gets one only when the blend changes its
// fill value.
void blendPixelNormalAt32(CImageTile<CImage32>& image, int32_t x, int32_t y, uint32_t colour, uint8_t opacity);

} // namespace tolv
