#include "engine/pixel/disc_widths.h"

#include <algorithm>

namespace tolv {

void TDiscWidths::keepRadius(int64_t radius2)
{
    // The second dab of this radius in a row: keep its widths from now on, unless every width
    // comes from the table of small roots anyway.
    if (kept_ || radius2 <= discSmallRootCount || limit() > kMaxKeptLimit)
        return;
    const size_t size = size_t(2 * limit_ + 1);
    if (widths_.size() < size) {
        widths_.resize(size);
        stamps_.resize(size, 0u);
    }
    if (++generation_ == 0) {
        // After 2^32 radii the stamps could match an old generation: clear them once.
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        generation_ = 1;
    }
    kept_ = true;
    filled_ = false;
}

void TDiscWidths::fillKept()
{
    const int64_t reach = limit_;
    for (int64_t d = -reach; d <= reach; ++d)
        at(d);
    filled_ = true;
}

} // namespace tolv
