#pragma once

#include <cstdint>

#include "engine/pixel/blend_params.h"

namespace tolv {

// The (sx, sy, w, h) rectangle of an 8-bit tiled image, as coverage of the record's colour (0
// paints opaque black), onto a plain 32-bit image at (dx, dy) by the record's op and opacity.
// Rows are read through the source's buffer of the record's row slot; every combined row grows
// the record's touchedRect from dx to dx + w + 1. False only when clipping leaves nothing.
// The whole-image form is TLayerBlend::blendImage8.
bool blendRect8ToImage32(TLayerBlend& blend, CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage8>& src,
                         int32_t sx, int32_t sy, int32_t w, int32_t h);

} // namespace tolv
