#pragma once

#include <cstdint>

#include "engine/image/image1.h"
#include "engine/image/image8.h"
#include "engine/pixel/dab_params.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Offset-copy dabs of the clone brush on 1- and 8-bit layers, in place: every pixel the round
// dab at (cx, cy) covers (geometry in 1/32 pixel, the record's falloff, sub-samples,
// anti-alias and dither) takes the layer's pixel (ox, oy) away, wrapped around the layer's
// edges, at opacity weight x weight x coverage (x mask / 255); 1-bit pixels take the bit where
// that reaches 128. The mask is read at (x + maskDx, y + maskDy), 0 outside. False for a radius
// outside (0, 1000], a centre that is not finite or beyond a million pixels, or a dab that
// misses the layer.
bool drawOffsetCopyDab(CImageTile<CImage1>& layer, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                       double cx, double cy, double r, const TDabParam8& param, int32_t ox, int32_t oy);
bool drawOffsetCopyDab(CImageTile<CImage8>& layer, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                       double cx, double cy, double r, const TDabParam8& param, int32_t ox, int32_t oy);

} // namespace tolv
