#pragma once

#include <cstdint>

#include "engine/image/image16.h"
#include "engine/image/image64.h"
#include "engine/image/image8.h"
#include "engine/pixel/dab_params.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Smudge dabs: the pixels of the dab at (cx, cy) mix toward the snapshot src read at the same
// offset from (sx, sy) (clamped to the snapshot's edges), weighted by the dab's shape, the
// record's opacity as a 16-bit strength, its falloff and sub-sampling, and the mask read at
// (x + maskDx, y + maskDy) (rows outside the mask are left alone). False for a radius outside
// (0, 1000], a centre that is not finite or beyond a million pixels, a dab that misses the image
// or an empty snapshot.
bool smudgeDab(CImageTile<CImage16>& dst, const CImageTile<CImage8>* mask, const CImageTile<CImage16>& src, int32_t sx,
               int32_t sy, int32_t maskDx, int32_t maskDy, double cx, double cy, double r, const TDabParam16& param);
// The colour form: colours mix by compositing the weighted source over the pixel, the alpha
// linearly (kept with protectAlpha). Writes nothing unless the record's inlineOver is set.
bool smudgeDab(CImageTile<CImage64>& dst, const CImageTile<CImage8>* mask, const CImageTile<CImage64>& src, int32_t sx,
               int32_t sy, int32_t maskDx, int32_t maskDy, double cx, double cy, double r, const TDabParam64& param,
               bool protectAlpha);

} // namespace tolv
