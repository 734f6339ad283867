#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/geometry/row_spans.h"

namespace {

using Span = std::array<int32_t, 3>;

std::vector<Span> spansOf(const tolv::TRowSpans& spans)
{
    std::vector<Span> out;
    spans.forEach([&](int32_t y, int32_t x0, int32_t x1) { out.push_back({y, x0, x1}); });
    return out;
}

// Marks widen a ready row to cover all of them; rows made ready later above or below keep the
// marks already taken; marks on rows not made ready, and empty marks, are left out.
TEST(RowSpans, MarksWidenReadyRowsOnly)
{
    tolv::TRowSpans spans;
    spans.reserve(10, 13);
    spans.mark(10, 5, 8);
    spans.mark(10, 2, 4);
    spans.mark(12, 7, 9);
    spans.mark(13, 0, 50);
    spans.mark(11, 6, 6);
    spans.reserve(8, 9);
    spans.reserve(14, 16);
    spans.mark(8, -3, 1);
    spans.mark(15, 4, 5);
    EXPECT_EQ(spansOf(spans), (std::vector<Span>{{8, -3, 1}, {10, 2, 8}, {12, 7, 9}, {15, 4, 5}}));

    spans.clear();
    EXPECT_TRUE(spansOf(spans).empty());
    spans.mark(10, 0, 4);
    EXPECT_TRUE(spansOf(spans).empty());
    spans.reserve(-2, 0);
    spans.mark(-1, 3, 4);
    EXPECT_EQ(spansOf(spans), (std::vector<Span>{{-1, 3, 4}}));
}

} // namespace
