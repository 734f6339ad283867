#pragma once

#include <cstdint>

#include "engine/geometry/quad.h"
#include "engine/pixel/resample_param.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Resampled drawing of one tiled image into another of the same depth. Positions are 16.16
// fixed point.

// Draws the source (or its rectangle s0, t0, sw, sh), mirrored left to right first when flip is
// set, scaled by (sx, sy), turned by the angle in radians (clockwise on screen) and centred at
// (x, y), as one quadrilateral through fillQuad; returns what fillQuad returns.
template <class TileImage>
bool drawScaledRotated(CImageTile<TileImage>& image, double x, double y, double angle, double sx, double sy, bool flip,
                       const CImageTile<TileImage>& source,
                       const TResampleParam& param) requires CImageTile<TileImage>::isLayerDepth;
template <class TileImage>
bool drawScaledRotated(CImageTile<TileImage>& image, double x, double y, double angle, double sx, double sy, bool flip,
                       const CImageTile<TileImage>& source, double s0, double t0, double sw, double sh,
                       const TResampleParam& param) requires CImageTile<TileImage>::isLayerDepth;

// Textured fill of a quadrilateral from a source of the same depth: every pixel whose centre row
// a span covers takes one sample of the source at its interpolated (s, t) and hands it to
// putSample. False only for fewer than 3 vertices.
template <class TileImage>
bool fillQuad(CImageTile<TileImage>& image, const CImageTile<TileImage>& source, const TQuad& quad,
              const TResampleParam& param) requires CImageTile<TileImage>::isLayerDepth;

// The quadrilateral fill's writer: 1-bit sets the pixel for a sample of 1; 8-bit lays ink 255
// with the sample (scaled by the opacity) as its opacity; 32-bit blends the sample normally at
// the opacity. A sample that changes nothing allocates no tile.
template <class TileImage>
void putSample(CImageTile<TileImage>& image, int32_t x, int32_t y, typename CImageTile<TileImage>::Pixel sample,
               const TResampleParam& param) requires CImageTile<TileImage>::isLayerDepth;

// Textured fill of the quad (engine/tileops/tiled_resample.cpp): every destination pixel centre
// inside it samples the source at its interpolated (s, t) and is blended on at the param's
// opacity, scaled by the mask value at (x + maskX, y + maskY) when a mask is given. False only
// for fewer than 3 vertices.
bool drawQuad(CImageTile<CImage32>& image, const CImageTile<CImage32>& source, const CImageTile<CImage8>* mask,
              int32_t maskX, int32_t maskY, const TQuad& quad, const TResampleParam& param);

} // namespace tolv
