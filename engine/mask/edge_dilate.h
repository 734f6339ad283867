#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Widest spread the edge mask takes.
inline constexpr int edgeDilateMaxDistance = 10;

// Widens the non-zero values of an edge mask by up to n pixels: a separable maximum along rows
// and then columns, each value weighted by a fall-off over its distance when falloff is set.
// Only allocated tiles are read. With a rectangle only its rows spread along rows and only its
// columns along columns. False, with the mask unchanged, when n is above edgeDilateMaxDistance
// or the work image cannot be made.
bool dilateEdge(CImageTile<CImage8>& mask, int n, bool falloff, const TRect* rect);

} // namespace tolv
