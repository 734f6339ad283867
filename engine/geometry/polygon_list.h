#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry/point2.h"

namespace tolv {

// Winding of a closed outline on a y-down canvas: -1, 0 or 1 (0 for fewer than 3 points).
int32_t polygonOrientation(const TPointList& points);

// A list of polygons, each a point list.
struct TPolygonList {
    std::vector<TPointList> polygons;

    // Replaces the contents by two closed outlines offset from the closed polygon (points not
    // repeated), joined at the intersections of neighbouring offset edges. Inside mode: the
    // polygon offset by width towards its inner side, then the polygon itself. Otherwise the
    // outlines at +width/2 and -width/2.
    void makeFrameOutlines(const TPointList& points, double width, bool inside);
};

} // namespace tolv
