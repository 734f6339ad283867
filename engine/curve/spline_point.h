#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/geometry/point2.h"

namespace tolv {

// The uniform Catmull-Rom value between p1 (t = 0) and p2 (t = 1), tangents (p2 - p0) / 2 and
// (p3 - p1) / 2.
double catmullRom(double p0, double p1, double p2, double p3, double t);
// catmullRom on x and on y.
TPoint2 splinePoint(const TPoint2& p0, const TPoint2& p1, const TPoint2& p2, const TPoint2& p3, double t);

// sqrt((b.x - a.x)^2 + (b.y - a.y)^2).
double pointDistance(const TPoint2& a, const TPoint2& b);
// How many points a segment of the estimated length yields: length / 5 above 30, length / 2
// above 15, 1 below 2, else 5 (truncated; not monotonic at 30).
int32_t splineSubdivisions(double length);
// The path's point at index; beyond either end of a path of three or more points a phantom point
// that continues the path, turning as it turns at its second (or second-last) point, a quarter of
// the end segment's length out. Shorter paths repeat their end point; an empty path gives (0, 0).
TPoint2 pathPointExtended(const TPointList& path, int32_t index);

// Replaces out by points along the Catmull-Rom spline through the path: each segment measured by
// five chords and sampled by splineSubdivisions, its end left to the next segment, the path's last
// point at the end. Fewer than two points give nothing. With closed set (three points or more),
// the first and last points only lend their tangents: the curve runs from point 1 to point n - 2,
// which ends it when n >= 5. A closed curve through P0..Pm-1 is asked for with P0, P1, P2 repeated
// after them.
void makeSplinePoints(const TPointList& points, TPointList& out, bool closed);
// The same keeping only samples 0, step, 2 step ... of each segment (a step below 1 counts as 1).
// Returns the number of input points.
size_t makeSplinePointsStep(const TPointList& points, TPointList& out, int32_t step, bool closed);

// The point at index, the first for an index before the list and the last after it; (0, 0) for an
// empty list. Spline code reads i - 1 .. i + 2 so that the ends repeat.
TPoint2 pointAtClamped(const TPointList& points, int64_t index);
// Distance from (x, y) to the nearest point of the list, index set to that point (a later point
// wins a tie; 0 for an empty list, which gives distance 0).
double nearestVertex(const TPointList& points, double x, double y, int32_t& index);

// The mean of the points; (0, 0) and false when there are none.
bool pointsCentroid(const TPointList& points, double& outX, double& outY);

} // namespace tolv
