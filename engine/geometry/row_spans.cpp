/*
 * Keeps up to two half-open column spans for each row of a contiguous block starting at top_. Rows
 * must be added by grow before mark can record in them, as marks outside the block are dropped.
 * Spans are widened and joined, so they may cover columns that were never marked.
 */
#include "engine/geometry/row_spans.h"

#include <algorithm>

namespace tolv {

namespace {

// Columns from the span to x0 .. x1 - 1, 0 where they touch or overlap.
int64_t rowSpanGap(int32_t s0, int32_t s1, int32_t x0, int32_t x1)
{
    // Widened to 64 bits because the difference of two int32_t values can overflow.
    if (int64_t(x1) < s0)
        return int64_t(s0) - x1;
    if (int64_t(x0) > s1)
        return int64_t(x0) - s1;
    return 0;
}

} // namespace

void TRowSpans::clear()
{
    top_ = 0;
    rows_.clear();
}

void TRowSpans::grow(int32_t y0, int32_t y1)
{
    if (rows_.empty()) {
        top_ = y0;
        // y1 must not be less than y0, because the difference becomes an unsigned count.
        rows_.assign(size_t(y1 - y0), TRow());
        return;
    }
    if (y0 < top_) {
        // Inserting in front and lowering top_ together keeps each existing row at its own y.
        rows_.insert(rows_.begin(), size_t(top_ - y0), TRow());
        top_ = y0;
    }
    const int64_t end = int64_t(top_) + int64_t(rows_.size());
    if (y1 > end)
        rows_.resize(size_t(y1 - top_), TRow());
}

void TRowSpans::clearRows(int32_t y0, int32_t y1)
{
    // Clamped to the rows held; they are emptied but stay in the block.
    const int64_t first = std::max<int64_t>(int64_t(y0) - top_, 0);
    const int64_t last = std::min<int64_t>(int64_t(y1) - top_, int64_t(rows_.size()));
    for (int64_t i = first; i < last; ++i)
        rows_[size_t(i)] = TRow();
}

void TRowSpans::mark(int32_t y, int32_t x0, int32_t x1)
{
    if (x1 <= x0 || y < top_ || int64_t(y) - top_ >= int64_t(rows_.size()))
        return;
    TSpan* spans = rows_[size_t(y - top_)].spans;
    TSpan& left = spans[0];
    TSpan& right = spans[1];
    if (left.x0 >= left.x1) {
        left = {x0, x1};
        return;
    }
    const int64_t toLeft = rowSpanGap(left.x0, left.x1, x0, x1);
    const bool rightTaken = right.x0 < right.x1;
    // A free right slot counts as infinitely far, so the left span is the one widened below.
    const int64_t toRight = rightTaken ? rowSpanGap(right.x0, right.x1, x0, x1) : std::numeric_limits<int64_t>::max();
    if (!rightTaken && toLeft > joinGap) {
        // A second span apart from the first, the two kept in order.
        if (x1 < left.x0) {
            right = left;
            left = {x0, x1};
        } else {
            right = {x0, x1};
        }
        return;
    }
    TSpan& nearer = toLeft <= toRight ? left : right;
    nearer.x0 = std::min(nearer.x0, x0);
    nearer.x1 = std::max(nearer.x1, x1);
    // Widening can close the gap between the spans: 0..10 and 40..50 marked with 10..40 become
    // 0..50, which frees the right slot.
    if (rightTaken && int64_t(right.x0) - left.x1 <= joinGap) {
        left.x0 = std::min(left.x0, right.x0);
        left.x1 = std::max(left.x1, right.x1);
        right = TSpan();
    }
}

} // namespace tolv
