/*
 * Turns one sample row into spans in two steps: scanCrossings lists where the active edges meet
 * the row, sorted by x, and scanSpans pairs neighbours in that list, so it relies on the order.
 * Both empty their output first, so the vectors can be reused from row to row.
 */
#include "engine/geometry/scan_spans.h"

#include <algorithm>
#include <cmath>

namespace tolv {

namespace {

// The most crossings sorted in place by insertion.
constexpr size_t scanInsertionSortLimit = 16;

bool scanSpanVisible(double start, double end, int32_t width)
{
    return end >= 0 && start < width && start != end;
}

} // namespace

void scanCrossings(const TScanEdges& active, double s, std::vector<TScanCrossing>& out)
{
    out.clear();
    double x = 0;
    for (size_t i = 0; i < active.size(); ++i) {
        if (!active.xAtRow(i, s, x))
            continue;
        out.push_back({x, int8_t(active.edge(i).downward ? 1 : -1)});
    }
    // A row meets few edges as a rule: a stable insertion sort then needs no scratch buffer, which
    // std::stable_sort would allocate for every sample row.
    const auto before = [](const TScanCrossing& a, const TScanCrossing& b) { return a.x < b.x; };
    if (out.size() > scanInsertionSortLimit) {
        std::stable_sort(out.begin(), out.end(), before);
        return;
    }
    for (size_t i = 1; i < out.size(); ++i) {
        const TScanCrossing c = out[i];
        size_t j = i;
        // The strict comparison stops at an equal x, which keeps the insertion sort stable.
        for (; j > 0 && before(c, out[j - 1]); --j)
            out[j] = out[j - 1];
        out[j] = c;
    }
}

void scanSpans(const std::vector<TScanCrossing>& crossings, TFillRule rule, bool oddEmpty, int32_t width,
               std::vector<TScanSpan>& out)
{
    out.clear();
    const size_t n = crossings.size();
    if (oddEmpty && n % 2 != 0)
        return;
    if (rule == TFillRule::evenOdd) {
        for (size_t k = 0; k + 1 < n; k += 2)
            if (scanSpanVisible(crossings[k].x, crossings[k + 1].x, width))
                out.push_back({crossings[k].x, crossings[k + 1].x});
        return;
    }
    int32_t winding = 0;
    bool drawn = false;
    double lastEnd = 0;
    for (size_t k = 0; k + 1 < n; ++k) {
        // The sum holds from crossing k to k + 1 and must count skipped spans too: directions +1,
        // +1, -1, -1 give 1, 2, 1, so three adjoining spans.
        winding += crossings[k].direction;
        if (winding == 0)
            continue;
        double start = crossings[k].x;
        const double end = crossings[k + 1].x;
        if (!scanSpanVisible(start, end, width))
            continue;
        // Crossings at 2, 5.4 and 8 with winding 1, then 2, give 2 to 5.4 and 5 to 8.
        if (drawn && start == lastEnd)
            start = std::trunc(start);
        out.push_back({start, end});
        lastEnd = end;
        drawn = true;
    }
}

} // namespace tolv
