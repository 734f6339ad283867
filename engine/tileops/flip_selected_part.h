#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Flips the selected part of a layer image in place. Mask pixel (u, v) of value m covers image
// pixel (u + dx, v + dy); bounds is the mask's content rectangle in mask coordinates. The selected
// amount is taken out of the image, flipped inside bounds (moved by (dx, dy)) left-right when
// horizontal, top-to-bottom otherwise, and laid back: a 1-bit pixel as ink where m >= 128, an
// 8-bit value as the larger of the two, a 32-bit pixel composited over with the normal blend.
// False, with the image unchanged, when the working copy cannot be had.
bool flipSelectedPart1(CImageTile<CImage1>& image, const CImageTile<CImage8>& mask, const TRect& bounds, int32_t dx,
                       int32_t dy, bool horizontal);
bool flipSelectedPart8(CImageTile<CImage8>& image, const CImageTile<CImage8>& mask, const TRect& bounds, int32_t dx,
                       int32_t dy, bool horizontal);
bool flipSelectedPart32(CImageTile<CImage32>& image, const CImageTile<CImage8>& mask, const TRect& bounds, int32_t dx,
                        int32_t dy, bool horizontal);

} // namespace tolv
