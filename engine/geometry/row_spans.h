#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace tolv {

// For each row of a region, at most two spans of columns [x0, x1) that together cover every column
// marked on that row: the columns of a plane that changed since it was last read. A round dab
// changes its row at both rims and seldom between, so the two rims stay apart where the columns
// between them are more than joinGap; a mark that joins neither span while both are taken widens the
// nearer one. Rows are made ready first (reserve, on one thread); marking then only widens existing
// rows, so that writers on other threads may mark distinct rows at the same time.
class TRowSpans {
public:
    // Columns between two marks of a row up to which they are read as one span: reading a few
    // columns more costs less than a span of its own.
    static constexpr int32_t joinGap = 16;

    // No rows, nothing marked.
    void clear();
    // Rows y0 .. y1 - 1 can be marked (those not ready yet start empty). Inline where they are
    // ready already, as they mostly are for the next dab of a stroke.
    void reserve(int32_t y0, int32_t y1)
    {
        if (y1 <= y0 || (y0 >= top_ && int64_t(y1) - top_ <= int64_t(rows_.size())))
            return;
        grow(y0, y1);
    }
    // Widens row y's spans to take in x0 .. x1 - 1; a row not made ready is left alone.
    void mark(int32_t y, int32_t x0, int32_t x1);
    // Rows y0 .. y1 - 1 emptied and kept ready: their columns were read, nothing is marked since.
    void clearRows(int32_t y0, int32_t y1);
    // Calls visit(y, x0, x1) for each span, from the top and from the left; the spans of a row do
    // not touch.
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
        const int64_t last = std::min<int64_t>(int64_t(y1) - top_, int64_t(rows_.size()));
        for (int64_t i = first; i < last; ++i) {
            const TRow& row = rows_[size_t(i)];
            for (const TSpan& span : row.spans) {
                if (span.x0 < span.x1)
                    visit(top_ + int32_t(i), span.x0, span.x1);
            }
        }
    }
    // The rows made ready: top() .. end() - 1.
    int32_t top() const { return top_; }
    int32_t end() const { return top_ + int32_t(rows_.size()); }

private:
    void grow(int32_t y0, int32_t y1);

    static constexpr int32_t kNone = std::numeric_limits<int32_t>::max();

    // Empty while x0 >= x1.
    struct TSpan {
        int32_t x0 = kNone;
        int32_t x1 = std::numeric_limits<int32_t>::min();
    };
    // The first span is taken before the second, and lies left of it by more than joinGap.
    struct TRow {
        TSpan spans[2];
    };

    int32_t top_ = 0;
    std::vector<TRow> rows_;
};

} // namespace tolv
