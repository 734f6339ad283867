#pragma once

#include <cstdint>

#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// The w x h rectangle of source at (sx, sy) copied to (dx, dy) of target, clipped against both
// images (both origins move together): afterwards every pixel of the rectangle holds its source
// pixel, as copyRect leaves it, but the pixels move tile to tile in whole spans instead of through
// row buffers that read the target first. A target slot the rectangle covers whole and whose
// source pixels all lie in fill-only slots of one value becomes a fill-only slot of that value
// (its tile freed); a part of a slot whose source is one fill equal to the slot's own fill is
// left without a tile. A target slot covered whole by the same slot of the source, where that
// holds a tile, takes the tile itself (copyTile): both images hold it until either writes the
// slot. Both images must have the same tile side and be different images. False
// when clipping leaves nothing or the sides differ. A tile that cannot be allocated leaves its
// part of the rectangle as it was.
template <class TileImage>
bool copyTileSpans(CImageTile<TileImage>& target, int32_t dx, int32_t dy, const CImageTile<TileImage>& source,
                   int32_t sx, int32_t sy, int32_t w, int32_t h);

extern template bool copyTileSpans(CImageTile<CImage8>&, int32_t, int32_t, const CImageTile<CImage8>&, int32_t, int32_t,
                                   int32_t, int32_t);
extern template bool copyTileSpans(CImageTile<CImage32>&, int32_t, int32_t, const CImageTile<CImage32>&, int32_t,
                                   int32_t, int32_t, int32_t);

} // namespace tolv
