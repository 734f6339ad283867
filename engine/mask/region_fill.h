#pragma once

#include <cstdint>

#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class CImageRowCache;
struct TRect;

// Scanline fills of 8-bit tiled masks, 4-connected. Both write value (not 0) into out and treat
// every pixel of out that is not 0 as filled already. A clip rectangle, when given, keeps the
// fill within its rows and columns.
//
// fillRegionCached: the region around the seed whose source values lie within the tolerance of
// the seed's value, read through the source's row cache, written span by span. With a limit,
// the fill stops (false, the spans so far kept) once the bounding box of what it filled covers
// at least that many pixels. False also when the seed lies outside the source.
bool fillRegionCached(CImageRowCache& cache, CImageTile<CImage8>& out, int32_t x, int32_t y, uint8_t value,
                      int32_t tolerance, const TRect* clip, const int64_t* limit);

// Two phases. First the pixels with the seed's value in the region image where the allowed mask
// is not 0, stopping at pixels of the gap image (not 0), which are recorded instead of filled;
// then the runs of gap pixels of exactly 255 connected to the recorded ones. False when the seed
// lies outside the region image.
bool fillRegionStoppingAtGaps(const CImageTile<CImage8>& region, const CImageTile<CImage8>& gaps,
                              const CImageTile<CImage8>& allowed, CImageTile<CImage8>& out, int32_t x, int32_t y,
                              uint8_t value, const TRect* clip);

} // namespace tolv
