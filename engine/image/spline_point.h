#pragma once

#include "engine/image/point2.h"

namespace tolv {

// The uniform Catmull-Rom value between p1 (t = 0) and p2 (t = 1), tangents (p2 - p0) / 2 and
// (p3 - p1) / 2.
double catmullRom(double p0, double p1, double p2, double p3, double t);
// catmullRom on x and on y.
TPoint2 splinePoint(const TPoint2& p0, const TPoint2& p1, const TPoint2& p2, const TPoint2& p3, double t);

} // namespace tolv
