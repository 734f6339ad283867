#pragma once

#include <cstddef>
#include <cstdint>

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

// The same curve keeping only every stride-th sample of each segment (a stride below 1 counts as
// 1), ending on the end of its last segment. A closed input carries its first three points again
// at its end: its first and its last segment are left out, so the curve runs once round the
// shape. Fewer than two points are appended as they are; a closed input of two or three points
// gives nothing. Returns the number of input points.
size_t makeSplinePointsStep(const TPointList& points, TPointList& out, int32_t stride, bool closed);

// The mean of the points; false, writing nothing, when there are none.
bool pointsCentroid(const TPointList& points, double& outX, double& outY);

} // namespace tolv
