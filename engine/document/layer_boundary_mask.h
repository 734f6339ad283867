#pragma once

#include <cstdint>

#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class CMangaLayer;

// The boundary mask of a layer for a fill that stops at lines, with the layer's image where it
// lies (at 0, 0) and (x, y) in the layer's own coordinates: the mask (of the document's size)
// gets 255 where a pixel differs from the one under the seed by more than the tolerance
// (markDifferentFromSeed). A 32-bit layer's placed materials count as part of its pixels.
// Nothing for a layer without pixels of 1, 8 or 32 bits.
void buildLayerBoundaryMask(CMangaLayer& layer, CImageTile<CImage8>& mask, int32_t x, int32_t y, int32_t tolerance);

} // namespace tolv
