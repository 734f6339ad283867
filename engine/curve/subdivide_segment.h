#pragma once

#include "engine/geometry/point2.h"

namespace tolv {

// Appends a, then, when n = int(|b - a| x density) is at least 2, the n points
// a + k (b - a) / (n + 1), k = 1 .. n, that cut the segment into n + 1 equal steps; b itself is
// left to the caller.
void subdivideSegment(TPointList& out, const TPoint2& a, const TPoint2& b, double density);

} // namespace tolv
