#pragma once

#include "engine/base/progress.h"
#include "engine/geometry/rect.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Flips the pixels inside r in place, left-right (mirrorRect) or top-to-bottom
// (upsideDownRect): the pixel at column r.x + k moves to column r.x + r.w - 1 - k. Positions
// outside the image read 0 and are not written, so where r reaches past the image, 0 is
// flipped into it. A write of a slot's fill value into an absent tile creates no tile.
// Instantiated for the 1-, 8- and 32-bit tiled images.
template <class TileImage>
void mirrorRect(CImageTile<TileImage>& image, const TRect& r, ProgressCallback progress = nullptr);
template <class TileImage>
void upsideDownRect(CImageTile<TileImage>& image, const TRect& r, ProgressCallback progress = nullptr);

} // namespace tolv
