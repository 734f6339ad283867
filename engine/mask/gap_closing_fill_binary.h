#pragma once

#include <cstdint>

#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

struct TRect;

// fillClosingGaps for a boundary of only 0 and 255 (what the bucket and the wand pass), worked
// out on rows of bits, 64 pixels a word: the closings, the area, the allowed mask, the gaps and
// both fills give the pixels and the seed order of the byte form. The boundary is read tile by
// tile as the work reaches it; false, with out left alone, when a tile read holds another value
// (the caller then takes the byte form). The level is at least 1 and the seed lies in the boundary.
bool fillClosingGapsBinary(const CImageTile<CImage8>& boundary, CImageTile<CImage8>& out, int32_t x, int32_t y,
                           int32_t level, const TRect* clip);

} // namespace tolv
