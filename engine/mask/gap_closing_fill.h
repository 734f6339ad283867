#pragma once

#include <cstdint>

#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

struct TRect;

// The fill of a click that stops at gaps of up to about twice the level in the lines of a
// boundary mask (non-zero on the lines). The lines are closed over their gaps (grown by the
// level, shrunk back by one less, the edges kept); the area the closed lines leave around the
// seed is found (values within 1 of the seed's); the allowed mask is that area and the closed
// lines less a one-pixel rim; the gaps are what a closing of radius 2 adds to the lines of the
// tiles around the area. The pixels of the seed's boundary value inside the allowed mask are then
// filled with 255 into out, stopping at gap pixels, and the gap pixels of 255 connected to those
// stops are filled after them (fillRegionStoppingAtGaps does the same over whole masks). Pixels
// of out that are not 0 count as filled. Only the closed lines, area and gaps the fills reach are
// worked out, tile by tile as they reach them, so the cost follows the filled region and not the
// canvas; the pixels are those of the whole-canvas steps. Lines of only 0 and 255 are worked out
// on rows of bits (gap_closing_fill_binary.h), others byte by byte.
//
// A clip rectangle keeps the fill within its rows and columns, and a seed outside it fills
// nothing. False, with nothing done, for a level below 1 or a seed outside the boundary mask.
bool fillClosingGaps(const CImageTile<CImage8>& boundary, CImageTile<CImage8>& out, int32_t x, int32_t y, int32_t level,
                     const TRect* clip);

} // namespace tolv
