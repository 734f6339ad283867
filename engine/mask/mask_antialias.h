#pragma once

#include "engine/geometry/rect.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Mask edges: along every run of unset pixels (0) beside a step of the set part (255) inside the
// rectangle, a ramp of partial coverage is added, so a staircase reads as a slanted edge; set
// pixels stay 255. Always true.
bool antialiasEdges(CImageTile<CImage8>& mask, const TRect& rect);

// One ramp of count pixels (shape 0 rising, 1 peak, 2 falling, 3 valley) blended as 255 at each
// pixel's coverage, along a row from x or down a column from y, which then advance by count. A
// slot without a tile whose fill is 255 is left alone.
void redudRampRow(CImageTile<CImage8>& mask, int32_t shape, int32_t& x, int32_t y, int32_t count);
void redudRampColumn(CImageTile<CImage8>& mask, int32_t shape, int32_t x, int32_t& y, int32_t count);

// The two passes of antialiasEdges over the rectangle: along rows, then
// along columns, each adding to the ramp image the ramps of the unset runs (0) of the mask
// that border a step of its set part (255). The mask is only read.
void traceRampsAlongRows(const TRect& rect, const CImageTile<CImage8>& mask, CImageTile<CImage8>& ramps);
void traceRampsAlongColumns(const TRect& rect, const CImageTile<CImage8>& mask, CImageTile<CImage8>& ramps);

// Coverage of pixel k of a ramp run of n pixels: shape 0 rising, 1 peak, 2 falling, 3 valley.
uint8_t rampCoverage(int32_t shape, int32_t k, int32_t n);

} // namespace tolv
