#pragma once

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
        for (size_t i = 0; i < lo_.size(); ++i) {
            if (lo_[i] < hi_[i])
                visit(top_ + int32_t(i), lo_[i], hi_[i]);
        }
    }

private:
    static constexpr int32_t kNone = std::numeric_limits<int32_t>::max();

    int32_t top_ = 0;
    std::vector<int32_t> lo_;
    std::vector<int32_t> hi_;
};

} // namespace tolv
