#include "engine/geometry/row_spans.h"

#include <algorithm>

namespace tolv {

void TRowSpans::clear()
{
    top_ = 0;
    lo_.clear();
    hi_.clear();
}

void TRowSpans::reserve(int32_t y0, int32_t y1)
{
    if (y1 <= y0)
        return;
    if (lo_.empty()) {
        top_ = y0;
        lo_.assign(size_t(y1 - y0), kNone);
        hi_.assign(size_t(y1 - y0), std::numeric_limits<int32_t>::min());
        return;
    }
    if (y0 < top_) {
        const size_t above = size_t(top_ - y0);
        lo_.insert(lo_.begin(), above, kNone);
        hi_.insert(hi_.begin(), above, std::numeric_limits<int32_t>::min());
        top_ = y0;
    }
    const int64_t end = int64_t(top_) + int64_t(lo_.size());
    if (y1 > end) {
        lo_.resize(size_t(y1 - top_), kNone);
        hi_.resize(size_t(y1 - top_), std::numeric_limits<int32_t>::min());
    }
}

void TRowSpans::mark(int32_t y, int32_t x0, int32_t x1)
{
    if (x1 <= x0 || y < top_ || int64_t(y) - top_ >= int64_t(lo_.size()))
        return;
    const size_t i = size_t(y - top_);
    lo_[i] = std::min(lo_[i], x0);
    hi_[i] = std::max(hi_[i], x1);
}

} // namespace tolv
