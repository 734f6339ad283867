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

// A row keeps two spans where its marks lie more than the join gap apart, in order from the left
// whichever came first; a mark between them that comes within the gap of both joins them into one;
// one far from both while both are taken widens the nearer.
TEST(RowSpans, MarksFarApartKeepTwoSpans)
{
    const int32_t gap = tolv::TRowSpans::joinGap;
    tolv::TRowSpans spans;
    spans.reserve(0, 4);
    spans.mark(0, 100, 110);
    spans.mark(0, 10, 20);
    spans.mark(1, 10, 20);
    spans.mark(1, 20 + gap, 40 + gap); // gap columns between: one span
    spans.mark(2, 10, 20);
    spans.mark(2, 21 + gap, 30 + gap); // gap + 1 columns between: two
    spans.mark(2, 400, 410);           // nearer the second
    spans.mark(2, 0, 5);               // nearer the first
    spans.mark(3, 10, 20);
    spans.mark(3, 200, 210);
    spans.mark(3, 20 + gap, 200 - gap); // within the gap of both: all one
    EXPECT_EQ(spansOf(spans),
              (std::vector<Span>{
                  {0, 10, 20}, {0, 100, 110}, {1, 10, 40 + gap}, {2, 0, 20}, {2, 21 + gap, 410}, {3, 10, 210}}));
}

// Clearing rows empties their spans and keeps them ready for new marks; rows outside the ready
// range are ignored and the others keep their spans.
TEST(RowSpans, ClearedRowsTakeNewMarks)
{
    tolv::TRowSpans spans;
    spans.reserve(10, 14);
    for (int32_t y = 10; y < 14; ++y) {
        spans.mark(y, 0, 5);
        spans.mark(y, 100, 120);
    }
    spans.clearRows(11, 13);
    spans.clearRows(-50, 9);
    spans.clearRows(20, 30);
    spans.mark(12, 40, 44);
    EXPECT_EQ(spansOf(spans),
              (std::vector<Span>{{10, 0, 5}, {10, 100, 120}, {12, 40, 44}, {13, 0, 5}, {13, 100, 120}}));
    EXPECT_EQ(spans.top(), 10);
    EXPECT_EQ(spans.end(), 14);
}

} // namespace
