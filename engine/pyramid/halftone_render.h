#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry/int_point.h"
#include "engine/geometry/rect.h"
#include "engine/image/halftone_pattern.h"
#include "engine/image/image1.h"
#include "engine/image/image8.h"
#include "engine/pyramid/image_pyramid.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Halftone rendering of 8-bit tones into screen dots. Every target pixel (x, y) becomes the
// pattern's bit at (x + origin x, y + origin y) for the tone table's entry of the source pixel.
// Tiles whose source is empty are freed instead of rendered; a source tile that is only a fill
// is rendered from that one tone without reading pixels.

// The 256-entry table that passes every value through.
const uint8_t* identityToneTable();

// A job's share of the work: the tiles it renders, as (column, row) pairs.
template <class TargetTile>
struct THalftoneJob {
    CImageTile<TargetTile>* target = nullptr;
    const CImageTile<CImage8>* source = nullptr;
    const CHalftonePattern* pattern = nullptr;
    TIntPoint origin;
    const uint8_t* table = nullptr;
    std::vector<int32_t> tiles;
};

// Renders the listed tiles: bits for a 1-bit target, 0 or 255 for an 8-bit one (a display level).
// Nothing happens unless source and target have one size and a table is given; listed tiles the
// target does not hold are left alone.
template <class TargetTile>
void renderHalftoneTiles(CImageTile<TargetTile>& target, const CImageTile<CImage8>& source,
                         const std::vector<int32_t>& tiles, const CHalftonePattern& pattern, TIntPoint origin,
                         const uint8_t* table);

// Job bodies on a THalftoneJob: of the 1-bit rendering and of the display levels.
void renderHalftoneJob8(void* record);
void renderHalftoneLevelsJob(void* record);

// The halftone of the source under the rectangle (aligned out to whole tiles) into the 1-bit
// target, on parallel jobs; a null table is the identity. The caller waits for all jobs.
void renderHalftone(CImageTile<CImage1>& target, const CImageTile<CImage8>& source, const TRect& rect,
                    const CHalftonePattern& pattern, TIntPoint origin, const uint8_t* table);

// The same for the reduced display levels 1..7: level k of source (the 8-bit pyramid) into level
// k of target (the halftone pyramid) with patterns[k], under the rectangle given in level 0
// pixels, with the origin scaled to the level. patterns holds eight patterns.
void renderHalftoneLevels(CImagePyramid<CImage1>& target, const CImagePyramid<CImage8>& source, const TRect& rect,
                          const CHalftonePattern* patterns, TIntPoint origin, const uint8_t* table);

} // namespace tolv
