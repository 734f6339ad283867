#pragma once

#include <cstdint>

#include "engine/base/progress.h"
#include "engine/colour/gradient_param.h"
#include "engine/colour/gradient_table.h"
#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Blends the gradient, its colours read from the table, over the rectangle of the image (held to
// the image), each pixel at the opacity of the mask pixel at (x + maskX, y + maskY): 0 outside
// the mask, 255 without one. False when the start and end points coincide, the table was never
// built or the progress callback asks to stop. A tiled image gets a tile only where a pixel
// changes its slot's fill.
bool drawGradientWithTable(CImage32& image, const CImageTile<CImage8>* mask, const TRect& rect, int32_t maskX,
                           int32_t maskY, const TGradientParam& param, const TGradientTable& table,
                           ProgressCallback progress);
bool drawGradientWithTable(CImageTile<CImage32>& image, const CImageTile<CImage8>* mask, const TRect& rect,
                           int32_t maskX, int32_t maskY, const TGradientParam& param, const TGradientTable& table,
                           ProgressCallback progress);

} // namespace tolv
