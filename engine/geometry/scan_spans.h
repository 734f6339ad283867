#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/geometry/scan_edges.h"

namespace tolv {

// One polygon edge crossing a sample row: where, and +1 for an edge going down, -1 going up.
struct TScanCrossing {
    double x = 0;
    int8_t direction = 0;
};

struct TScanSpan {
    double start = 0;
    double end = 0;
};

enum class TFillRule { evenOdd, nonZero };

// The most crossings sorted in place by insertion.
inline constexpr size_t scanInsertionSortLimit = 16;

inline bool scanSpanVisible(double start, double end, int32_t width)
{
    return end >= 0 && start < width && start != end;
}

// The crossings of the active edges with the sample row at height s, ascending; crossings at the
// same x keep the order the edges were found in. The table grows with the row, so a row meeting
// any number of edges is filled whole. Inline, as fills call it for every sample row.
inline void scanCrossings(const TScanEdges& active, double s, std::vector<TScanCrossing>& out)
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
        for (; j > 0 && before(c, out[j - 1]); --j)
            out[j] = out[j - 1];
        out[j] = c;
    }
}

// The spans of one sample row inside the polygon by the rule. With oddEmpty a row with an odd
// number of crossings (a sample through a vertex) gives none; otherwise an odd last crossing is
// ignored. Spans wholly left of 0, starting at or right of width, or empty are left out. By the
// non-zero rule a span that starts exactly where the previous one ended starts at its integer
// part instead, so that the seam pixel is covered once from its left edge. Inline, as fills call it
// for every sample row.
inline void scanSpans(const std::vector<TScanCrossing>& crossings, TFillRule rule, bool oddEmpty, int32_t width,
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
        winding += crossings[k].direction;
        if (winding == 0)
            continue;
        double start = crossings[k].x;
        const double end = crossings[k + 1].x;
        if (!scanSpanVisible(start, end, width))
            continue;
        if (drawn && start == lastEnd)
            start = std::trunc(start);
        out.push_back({start, end});
        lastEnd = end;
        drawn = true;
    }
}

} // namespace tolv
