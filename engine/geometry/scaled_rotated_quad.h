#pragma once

#include "engine/geometry/quad.h"

namespace tolv {

// The source rectangle (s0, t0, sw, sh) as a quadrilateral centred at (cx, cy): scaled by (sx, sy),
// turned by the angle in radians (with y pointing down a positive angle turns clockwise) and, with
// flip, mirrored left to right before the turn. Vertices run top-left, top-right, bottom-right,
// bottom-left of the unturned rectangle; a parallelogram, so the quad fill maps it exactly.
TQuad scaledRotatedQuad(double cx, double cy, double angle, double sx, double sy, bool flip, double s0, double t0,
                        double sw, double sh);

} // namespace tolv
