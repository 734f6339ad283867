/*
 * Finds where two infinite lines cross and how a point relates to a line. Both start from the kind
 * of line, because slope divides by x1 - x0 and pointAtY divides by the slope: vertical and
 * horizontal lines are answered from their own coordinates before a slope is used.
 */
#include "engine/geometry/line2.h"

#include <cmath>

#include "engine/base/numeric.h"
#include "engine/geometry/vector_length.h"

namespace tolv {

bool TLine::intersect(const TLine& other, TPoint2& out) const
{
    TPoint2 p;
    if (isHorizontal()) {
        if (other.isHorizontal())
            return false;
        p = other.isVertical() ? TPoint2{other.x0, y0} : other.pointAtY(y0);
    } else if (isVertical()) {
        if (other.isVertical())
            return false;
        p = other.isHorizontal() ? TPoint2{x0, other.y0} : other.pointAtX(x0);
    } else if (other.isHorizontal()) {
        p = pointAtY(other.y0);
    } else if (other.isVertical()) {
        p = pointAtX(other.x0);
    } else {
        const double m1 = slope();
        const double m2 = other.slope();
        // Equal slopes cover identical oblique lines too, which count as parallel; the test also
        // keeps the divisor below from being zero.
        if (m1 == m2)
            return false;
        // Equates the two forms y = intercept + slope * x. For (0,0)-(1,1) and (0,4)-(1,3) the
        // slopes are 1 and -1, so x = (4 - 0) / 2 = 2 and y = 2.
        const double x = (other.y0 - other.x0 * m2 - (y0 - x0 * m1)) / (m1 - m2);
        p = TPoint2{x, y0 - x0 * m1 + x * m1};
    }
    // Nearly parallel lines can cross beyond any coordinate a caller could use.
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return false;
    // Written only on success; a false return leaves the caller's point as it was.
    out = p;
    return true;
}

bool TLine::projectsInside(const TPoint2& q) const
{
    double abx = x1 - x0;
    double aby = y1 - y0;
    double aqx = q.x - x0;
    double aqy = q.y - y0;
    double bax = -abx;
    double bay = -aby;
    double bqx = q.x - x1;
    double bqy = q.y - y1;
    setVectorLength(abx, aby, 1.0);
    setVectorLength(aqx, aqy, 1.0);
    setVectorLength(bax, bay, 1.0);
    setVectorLength(bqx, bqy, 1.0);
    // Only the signs matter: the angle at A and the angle at B must both be at most 90 degrees.
    // For A = (0,0), B = (10,0) and q = (12,5) the product at B is negative, so q is outside.
    return abx * aqx + aby * aqy >= 0.0 && bax * bqx + bay * bqy >= 0.0;
}

void TLine::distanceTo(const TPoint2& q, double& distance, double& footX, double& footY) const
{
    // Must come before the horizontal case, which two equal points would also satisfy.
    if (x0 == x1 && y0 == y1) {
        distance = 0.0;
        footX = x0;
        footY = y0;
    } else if (isHorizontal()) {
        distance = std::fabs(y0 - q.y);
        footX = q.x;
        footY = y0;
    } else if (isVertical()) {
        distance = std::fabs(x0 - q.x);
        footX = x0;
        footY = q.y;
    } else {
        const double m = slope();
        const double p = -1.0 / m;
        // Crosses the line with its perpendicular through q. For (0,0)-(1,1) and q = (2,0), m = 1
        // and p = -1 give f = 2 / 2 = 1, the foot (1,1).
        const double f = (q.y - p * q.x - (y0 - x0 * m)) / (m - p);
        footX = f;
        footY = y0 - x0 * m + f * m;
        distance = safeSqrt((q.x - footX) * (q.x - footX) + (q.y - footY) * (q.y - footY));
    }
}

} // namespace tolv
