#pragma once

#include <cstdint>

#include "engine/geometry/point2.h"

namespace tolv {

// Hit test of a convex polygon: 1 when the point lies on the same side of every edge, -1 as
// soon as the side changes between one edge and the next, 0 for fewer than 3 points. Only
// neighbouring edges are compared, so a point on an edge's line hides a change across it, and
// the answer is only right for convex polygons.
int32_t pointInConvexPolygon(const TPointList& points, double x, double y);

// Every point (x, y) becomes (sx x + tx, sy y + ty).
void transformPoints(TPointList& points, double tx, double ty, double sx, double sy);

} // namespace tolv
