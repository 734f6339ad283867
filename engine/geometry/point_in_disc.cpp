/*
 * Compares the pixel's column offset with the half-width of its row, in 64 bits: r = 5 and dy = 3
 * leave 16, so offsets up to 4 pass.
 */
#include "engine/geometry/point_in_disc.h"

#include <cmath>
#include <cstdlib>

namespace tolv {

bool pointInDisc(int32_t cx, int32_t cy, int32_t r, int32_t x, int32_t y)
{
    const int64_t dy = int64_t(y) - cy;
    const int64_t span2 = int64_t(r) * r - dy * dy;
    if (span2 <= 0)
        return false;
    return std::llabs(int64_t(x) - cx) <= int64_t(std::sqrt(double(span2)));
}

} // namespace tolv
