#pragma once

#include "engine/geometry/rect.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// The two passes of CImageTile<CImage8>::antialiasEdges over the rectangle: along rows, then
// along columns, each adding to the ramp image the ramps of the unset runs (0) of the mask
// that border a step of its set part (255). The mask is only read.
void traceRampsAlongRows(const TRect& rect, const CImageTile<CImage8>& mask, CImageTile<CImage8>& ramps);
void traceRampsAlongColumns(const TRect& rect, const CImageTile<CImage8>& mask, CImageTile<CImage8>& ramps);

// Coverage of pixel k of a ramp run of n pixels: shape 0 rising, 1 peak, 2 falling, 3 valley.
uint8_t rampCoverage(int32_t shape, int32_t k, int32_t n);

} // namespace tolv
