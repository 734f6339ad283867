#pragma once

#include <cstdint>

#include "engine/geometry/point2.h"

namespace tolv {

// The points a shape stroke runs through: two points as they are (a tapered pair of distinct
// points cut into half-pixel steps), more through the smooth curve with spline (closed as
// asked), else as they are or, tapered, each segment cut into half-pixel steps.
TPointList shapeStrokePoints(const TPointList& points, bool taper, bool spline, bool closed);
// The pressure of point i of n: 1, or with taper i / c over the first c = int(0.4 n) points and
// (n - 1 - i) / c after point n - c.
double shapeStrokePressure(int32_t i, int32_t n, bool taper);

} // namespace tolv
