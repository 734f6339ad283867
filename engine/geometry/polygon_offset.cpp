/*
 * Shifts segments sideways and finds a mitred vertex by intersecting the shifted lines of the two
 * segments that meet there.
 */
#include "engine/geometry/polygon_offset.h"

#include <cmath>

#include "engine/geometry/line2.h"

namespace tolv {

TPoint2 segmentOffset(const TPoint2& p, const TPoint2& q, double d, int turn)
{
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    // Coincident points would divide by zero below, so they get a zero offset.
    if (len == 0)
        return TPoint2{};
    const double ux = dx / len;
    const double uy = dy / len;
    return turn > 0 ? TPoint2{-uy * d, ux * d} : TPoint2{uy * d, -ux * d};
}

TPoint2 mitrePoint(const TPoint2& prev, const TPoint2& v, const TPoint2& next, double d, int turn)
{
    const TPoint2 in = segmentOffset(prev, v, d, turn);
    const TPoint2 out = segmentOffset(v, next, d, turn);
    const TLine incoming(prev.x + in.x, prev.y + in.y, v.x + in.x, v.y + in.y);
    const TLine outgoing(v.x + out.x, v.y + out.y, next.x + out.x, next.y + out.y);
    TPoint2 p;
    if (incoming.intersect(outgoing, p))
        return p;
    // On a straight run both segments have the same offset, so this point lies on both shifted
    // lines.
    return TPoint2{v.x + in.x, v.y + in.y};
}

} // namespace tolv
