#pragma once

#include <cstdint>

#include "engine/image/image32.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Copies the whole tiled image into the plain image at (x, y), clipped: every pixel of the
// covered area is replaced, also where the tiled image has no content (an empty source writes
// zeros). Reads through the source's own row buffer. False only when nothing overlaps.
bool pasteTiled32(CImage32& dst, int32_t x, int32_t y, CImageTile<CImage32>& src);

} // namespace tolv
