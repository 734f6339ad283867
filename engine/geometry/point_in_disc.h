#pragma once

#include <cstdint>

namespace tolv {

// Whether the pixel (x, y) lies in the disc of radius r around (cx, cy), row by row as the disc
// is drawn: on row y the disc spans |x - cx| <= int(sqrt(r^2 - (y - cy)^2)), and rows where that
// square is not positive hold nothing.
bool pointInDisc(int32_t cx, int32_t cy, int32_t r, int32_t x, int32_t y);
// The same test for a disc that holds nothing when its radius is negative (pointInDisc squares
// the radius away).
inline bool isInsideDisc(int32_t cx, int32_t cy, int32_t r, int32_t x, int32_t y)
{
    return r >= 0 && pointInDisc(cx, cy, r, x, y);
}

} // namespace tolv
