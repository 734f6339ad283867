#pragma once

#include <cstdint>
#include <vector>

#include "engine/tile/tile_traits.h"

namespace tolv {

// Rows of a binary mask as bits, for the gap-closing fill's closings: bit b of word k of a row is
// the pixel 64 k + b, and a window line holds a tile's words with one word each side.
constexpr int32_t gbWordBits = 64;
constexpr int32_t gbTileWords = tileSide / gbWordBits;
// A window row: a tile's words with one word each side, enough for closings of radius up to 31.
constexpr int32_t gbLineWords = gbTileWords + 2;
constexpr uint64_t gbAll = ~uint64_t(0);

struct TGbLine {
    uint64_t w[gbLineWords];
};

// Line i of lines[0 .. n) becomes the union (Grow) or the meet of the square of pixels x - r ..
// x + r of lines i .. i + 2r, for i < n - 2r and 0 <= r < 64 (the centre moves up by r lines);
// the lines from n - 2r on are left undefined, and so are the outer word of each side within r
// pixels of the line's ends, which the windows leave unused. scratch is working room kept from
// call to call.
template <bool Grow>
void gbSlideSquare(TGbLine* lines, int32_t n, int32_t r, std::vector<TGbLine>& scratch);

} // namespace tolv
