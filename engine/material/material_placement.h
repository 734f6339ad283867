#pragma once

#include <cstdint>

#include "engine/geometry/point2.h"

namespace tolv {

// Where and how a material sits on its layer, in layer pixels. An image material uses the centre,
// scales and angle; a rectangle frame the corners x0, y0, x1, y1; a polygon frame the points.
struct TMaterialPlacement {
    double x = 0.0;
    double y = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    // Radians.
    double angle = 0.0;
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 100.0;
    double y1 = 100.0;
    TPointList points;
    // 0xAARRGGBB of a frame.
    uint32_t colour = 0xff000000u;
    uint8_t flag = 0;
    // Line width of a frame in pixels.
    int32_t width = 1;
};

} // namespace tolv
