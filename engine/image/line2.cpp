/*
 * Finds the crossing by solving for t, the position along p, with 2D cross products.
 */
#include "engine/image/line2.h"

#include <cmath>

namespace tolv {

bool TLine::intersect(const TLine& p, const TLine& q, TPoint2& out)
{
    const double d1x = p.b.x - p.a.x;
    const double d1y = p.b.y - p.a.y;
    const double d2x = q.b.x - q.a.x;
    const double d2y = q.b.y - q.a.y;
    const double den = d1x * d2y - d1y * d2x;
    if (den == 0.0 || !std::isfinite(den))
        return false;
    // For p (0,0)-(2,0) and q (1,-1)-(1,1), den is 4 and t is 0.5, giving (1, 0).
    const double t = ((q.a.x - p.a.x) * d2y - (q.a.y - p.a.y) * d2x) / den;
    const double x = p.a.x + t * d1x;
    const double y = p.a.y + t * d1y;
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    out.x = x;
    out.y = y;
    return true;
}

} // namespace tolv
