#pragma once

#include "engine/image/point2.h"

namespace tolv {

// The uniform Catmull-Rom value between p1 (t = 0) and p2 (t = 1), tangents (p2 - p0) / 2 and
// (p3 - p1) / 2.
double catmullRom(double p0, double p1, double p2, double p3, double t);
// catmullRom on x and on y.
TPoint2 splinePoint(const TPoint2& p0, const TPoint2& p1, const TPoint2& p2, const TPoint2& p3, double t);

// Appends the Catmull-Rom curve through consecutive points to out, about one point per pixel of
// each segment, ending on the last point. The end segments repeat their end point as the outer
// neighbour; a closed curve also runs from the last point back to the first. Fewer than two points
// append the points themselves.
void makeSplinePoints(const TPointList& points, TPointList& out, bool closed);

// The mean of the points; false, writing nothing, when there are none.
bool pointsCentroid(const TPointList& points, double& outX, double& outY);

} // namespace tolv
