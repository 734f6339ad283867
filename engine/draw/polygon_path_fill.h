#pragma once

#include <cstdint>

#include "engine/geometry/point2.h"

namespace tolv {

class CImage32;
struct TFillParam;

// Fills a point list that may hold an outer contour followed by its reversed inner contour (the
// thick outlines of TPolygon), leaving the enclosed part unfilled: by the even-odd rule the seam
// between the two contours is crossed twice and cancels. False, drawing nothing, for fewer than
// 3 points or an outline that misses every row.
bool fillPolygonPath(CImage32& image, const TPointList& path, uint32_t colour, uint8_t opacity, TFillParam& param);

} // namespace tolv
