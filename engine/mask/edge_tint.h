#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Tints a copy of a layer through its edge mask: where the mask is g > 0, with
// h = strength x g / 255, coloured pixels gain h / 255 x 0.25 saturation and, by mode,
// opaque black is blended over at opacity h / 10 (mode 0) or h / 3 (mode 1); other modes
// do not darken. Alpha is kept. strength is 0 .. 255 (values outside are taken as the
// nearest end); a pixel whose h comes to 0 is left exactly as it is.
void applyEdgeTint(const CImageTile<CImage8>& mask, CImageTile<CImage32>& image, int mode, int strength,
                   const TRect* rect);

// One mask tile onto the image tile of the same slot, over area in tile coordinates.
void applyEdgeTintTile(const CImage8& maskTile, CImage32& imageTile, const TRect& area, int mode, int strength);

} // namespace tolv
