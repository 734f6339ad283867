#pragma once

#include <algorithm>
#include <cstdint>

namespace tolv {

// The pixels of a straight run between two ends, given in either order and both included,
// that lie in 0..extent - 1: the first one and their count. False when none does.
inline bool clipRun(int32_t end1, int32_t end2, int32_t extent, int32_t& first, int32_t& count)
{
    const int32_t lo = std::min(end1, end2);
    const int32_t hi = std::max(end1, end2);
    if (hi < 0 || lo >= extent)
        return false;
    first = std::max(lo, 0);
    count = std::min(hi, extent - 1) - first + 1;
    return true;
}

} // namespace tolv
