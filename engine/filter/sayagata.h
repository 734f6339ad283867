#pragma once

#include <array>
#include <cstdint>

#include "engine/geometry/point2.h"

namespace tolv {

class CImage32;
struct TFillParam;

// The four step vectors of length L: the upward vector (0, -L) turned by 60, 120, 240 and 300
// degrees on a y-down canvas.
std::array<TPoint2, 4> sayagataDirections(double L);
// Moves the point n steps along the direction and appends where it lands.
void sayagataStep(TPointList& points, TPoint2& at, const TPoint2& direction, int32_t n);
// The closed outline of one interlocking motif from (x0, y0): the start and its 27 moves.
TPointList sayagataMotif(double x0, double y0, double L);
// Fills the motif's outline with the colour at full opacity.
void drawSayagataMotif(CImage32& tile, double x0, double y0, double L, uint32_t colour, TFillParam& param);

} // namespace tolv
