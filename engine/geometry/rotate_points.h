#pragma once

#include "engine/geometry/point2.h"

namespace tolv {

// Every point turns by the angle (radians) about the origin: x' = x cos a - y sin a,
// y' = x sin a + y cos a.
void rotatePoints(TPointList& points, double angle);
// The same turn about (cx, cy).
void rotatePointsAround(TPointList& points, double cx, double cy, double angle);

} // namespace tolv
