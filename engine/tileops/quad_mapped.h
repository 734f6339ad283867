#pragma once

#include <cstdint>

#include "engine/geometry/quad.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// How a textured quadrilateral is drawn: the write opacity, the sampler (0 nearest, 1 bilinear,
// 2 bicubic; any other samples 0) and whether nearest and bilinear samples wrap around the source.
struct TQuadDrawParam {
    uint8_t opacity = 255;
    int32_t sampler = 0;
    uint8_t wrap = 0;
};

// Maps the source onto the quadrilateral (positions in destination pixels, texture coordinates
// in source pixels) row by row through the shared quad walker, through the mask read at
// (x + maskDx, y + maskDy) (0 skips a pixel, other values scale the opacity). 32-bit: the
// sampled colour blends at the opacity; 8-bit: the sample is coverage of ink 255. False for
// fewer than 3 vertices.
bool drawQuadMapped32(CImageTile<CImage32>& dst, const CImage32& src, const CImageTile<CImage8>* mask, int32_t maskDx,
                      int32_t maskDy, const TQuad& quad, const TQuadDrawParam& param);
bool drawQuadMapped8(CImageTile<CImage8>& dst, const CImage8& src, const CImageTile<CImage8>* mask, int32_t maskDx,
                     int32_t maskDy, const TQuad& quad, const TQuadDrawParam& param);

} // namespace tolv
