#pragma once

#include "engine/geometry/point2.h"

namespace tolv {

// Whether four points are the corners of an axis-aligned rectangle, walked from P0 either along
// a horizontal side first or along a vertical side first (coordinates compared by nearlyEqual).
// The rectangle is then (x, y, w, h) with w and h not negative. False for any other list.
bool polygonAsRect(const TPointList& points, double& x, double& y, double& w, double& h);

} // namespace tolv
