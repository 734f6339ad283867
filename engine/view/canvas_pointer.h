#pragma once

#include <cstdint>

namespace tolv {

// A pointer that is down on a canvas, in view pixels (device pixels of the canvas widget).
struct TCanvasPointer {
    double x = 0.0;
    double y = 0.0;
    // 0..1; 1 for a mouse.
    double pressure = 1.0;
    // Where the pointer was pressed, or where it was when the gesture started.
    double startX = 0.0;
    double startY = 0.0;
    double startPressure = 1.0;
    // elapsedMsec at the last update.
    uint64_t time = 0;
    int32_t id = -1;
    // 0, 1, 2 touch; 3, 4, 5 pen or mouse.
    int32_t kind = 3;
};

} // namespace tolv
