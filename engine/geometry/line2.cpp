#include "engine/geometry/line2.h"

#include <cmath>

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
        if (m1 == m2)
            return false;
        const double x = (other.y0 - other.x0 * m2 - (y0 - x0 * m1)) / (m1 - m2);
        p = TPoint2{x, y0 - x0 * m1 + x * m1};
    }
    // Nearly parallel lines can cross beyond any coordinate a caller could use.
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return false;
    out = p;
    return true;
}

} // namespace tolv
