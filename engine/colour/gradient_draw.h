#pragma once

#include <cstdint>

#include "engine/base/progress.h"
#include "engine/colour/gradient_param.h"
#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// The gradient tool's two-colour drawing over a rectangle of the image. Each pixel gets a level
// N of 0..255 from the geometry and is painted at the opacity of the mask pixel at
// (x + maskX, y + maskY) (0 outside the mask, 255 without one), by colour kind: 0 colour1 with
// colour2 over it at N, 1 colour1 fading out (opacity 255 - N), 2 colour1 fading in (opacity N).
// With the geometry's clip flag the rectangle is held to the image and the destination alpha is
// kept; without it transparent pixels take the colour's alpha. False when the start and end
// points lie less than one pixel apart (or beyond a billion pixels) or the progress callback asks
// to stop.
bool drawGradient(CImage32& image, const CImageTile<CImage8>* mask, const TRect& rect, int32_t maskX, int32_t maskY,
                  const TGradientParam& param, uint32_t colour1, uint32_t colour2, int32_t colourKind,
                  ProgressCallback progress);

} // namespace tolv
