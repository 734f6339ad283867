#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace tolv {

// For each row of a region, one span of columns [x0, x1) that covers every column marked on that
// row: the columns of a plane that changed since it was last read. Rows are made ready first
// (reserve, on one thread); marking then only widens existing rows, so that writers on other
// threads may mark distinct rows at the same time.
class TRowSpans {
public:
    // No rows, nothing marked.
    void clear();
    // Rows y0 .. y1 - 1 can be marked (those not ready yet start empty).
    void reserve(int32_t y0, int32_t y1);
    // Widens row y's span to take in x0 .. x1 - 1; a row not made ready is left alone.
    void mark(int32_t y, int32_t x0, int32_t x1);
    // Calls visit(y, x0, x1) for each row with a span, from the top.
    template <class Visit>
    void forEach(Visit&& visit) const
    {
        forEachIn(top(), end(), visit);
    }
    // The same for the rows y0 .. y1 - 1 alone.
    template <class Visit>
    void forEachIn(int32_t y0, int32_t y1, Visit&& visit) const
    {
        const int64_t first = std::max<int64_t>(int64_t(y0) - top_, 0);
        const int64_t last = std::min<int64_t>(int64_t(y1) - top_, int64_t(lo_.size()));
        for (int64_t i = first; i < last; ++i) {
            if (lo_[size_t(i)] < hi_[size_t(i)])
                visit(top_ + int32_t(i), lo_[size_t(i)], hi_[size_t(i)]);
        }
    }
    // The rows made ready: top() .. end() - 1.
    int32_t top() const { return top_; }
    int32_t end() const { return top_ + int32_t(lo_.size()); }

private:
    static constexpr int32_t kNone = std::numeric_limits<int32_t>::max();

    int32_t top_ = 0;
    std::vector<int32_t> lo_;
    std::vector<int32_t> hi_;
};

} // namespace tolv
