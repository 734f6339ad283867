#pragma once

#include <algorithm>
#include <cmath>

namespace tolv {

// Equal, or apart by at most one unit of the last place of the larger magnitude (at least 1):
// coordinates that went through a different order of the same arithmetic still match.
inline bool nearlyEqual(double a, double b)
{
    if (a == b)
        return true;
    const double scale = std::max({std::fabs(a), std::fabs(b), 1.0});
    return std::fabs(a - b) <= scale * 0x1p-52;
}

} // namespace tolv
