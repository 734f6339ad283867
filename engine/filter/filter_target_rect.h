#pragma once

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class CFilterApplier;

// The rectangle a filter works on, in layer pixels: the whole layer or its content bounds, cut to the
// applier's rectangle and to the selection's non-zero bytes, then to the layer. Null when there is
// nothing to do.
TRect filterTargetRect(const CFilterApplier& applier, const CImageTile<CImage32>& layer, bool wholeLayer);
TRect filterTargetRect8(const CFilterApplier& applier, const CImageTile<CImage8>& layer, bool wholeLayer);

// The tiles tile-based filters visit for a rectangle: first column x / 128 and first row y / 128, then
// (w + 127) / 128 + 2 columns and (h + 127) / 128 + 2 rows; visitors skip tiles outside the grid.
TRect tileSpan(const TRect& rect);
// The exact tiles a pixel rectangle touches, in tile units.
TRect tileRangeOfRect(const TRect& rect);

// Copies the rectangle (x, y, w, h) of a tiled image into a working image at (dx, dy); pixels outside
// either image are left alone.
void readTiledRect32(CImage32& work, int32_t dx, int32_t dy, CImageTile<CImage32>& image, int32_t x, int32_t y,
                     int32_t w, int32_t h);
void readTiledRect8(CImage8& work, int32_t dx, int32_t dy, CImageTile<CImage8>& image, int32_t x, int32_t y, int32_t w,
                    int32_t h);

} // namespace tolv
