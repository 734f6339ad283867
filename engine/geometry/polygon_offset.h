#pragma once

#include "engine/geometry/point2.h"

namespace tolv {

// The offset of the segment p -> q by d: its unit direction turned by a quarter turn, (-uy, ux)
// for turn +1 and (uy, -ux) for turn -1, times d. A segment of no length has no direction and
// no offset.
TPoint2 segmentOffset(const TPoint2& p, const TPoint2& q, double d, int turn = 1);

// Where the offset lines of the segments prev -> v and v -> next meet (the mitre point of v), or
// v moved by the incoming segment's offset when the two lines are parallel.
TPoint2 mitrePoint(const TPoint2& prev, const TPoint2& v, const TPoint2& next, double d, int turn = 1);

} // namespace tolv
