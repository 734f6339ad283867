#include "engine/image/spline_point.h"

namespace tolv {

double catmullRom(double p0, double p1, double p2, double p3, double t)
{
    const double m1 = (p2 - p0) * 0.5;
    const double m2 = (p3 - p1) * 0.5;
    return (2 * p1 - 2 * p2 + m1 + m2) * t * t * t + (3 * p2 - 3 * p1 - 2 * m1 - m2) * t * t + m1 * t + p1;
}

TPoint2 splinePoint(const TPoint2& p0, const TPoint2& p1, const TPoint2& p2, const TPoint2& p3, double t)
{
    return TPoint2{catmullRom(p0.x, p1.x, p2.x, p3.x, t), catmullRom(p0.y, p1.y, p2.y, p3.y, t)};
}

} // namespace tolv
