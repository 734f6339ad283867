#pragma once

#include <cstdint>

#include "engine/geometry/point2.h"

namespace tolv {

// The edge of the path nearest to the point among the edges the point projects onto (the
// closing edge from the last point to the first only when closed); on equal distances the lower
// index wins. Returns the distance; index receives the edge (-1 and distance 0 when no edge
// qualifies) and footX, footY the foot of the perpendicular on it.
double nearestEdge(const TPointList& points, bool closed, const TPoint2& q, int32_t& index, double& footX,
                   double& footY);

} // namespace tolv
