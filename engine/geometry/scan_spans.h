#pragma once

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

// The crossings of the active edges with the sample row at height s, ascending; crossings at the
// same x keep the order the edges were found in. The table grows with the row, so a row meeting
// any number of edges is filled whole.
void scanCrossings(const TScanEdges& active, double s, std::vector<TScanCrossing>& out);

// The spans of one sample row inside the polygon by the rule. With oddEmpty a row with an odd
// number of crossings (a sample through a vertex) gives none; otherwise an odd last crossing is
// ignored. Spans wholly left of 0, starting at or right of width, or empty are left out. By the
// non-zero rule a span that starts exactly where the previous one ended starts at its integer
// part instead, so that the seam pixel is covered once from its left edge.
void scanSpans(const std::vector<TScanCrossing>& crossings, TFillRule rule, bool oddEmpty, int32_t width,
               std::vector<TScanSpan>& out);

} // namespace tolv
