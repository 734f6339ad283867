#pragma once

#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Every pixel of the mask is 255 (fills of 255 and tiles holding 255 only): the selection
// limits nothing, and a command may take its whole-layer path. An empty (0 x 0) mask is not
// full.
bool isMaskFull(const CImageTile<CImage8>& mask);

} // namespace tolv
