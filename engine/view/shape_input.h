#pragma once

#include <cstdint>

#include "engine/geometry/point2.h"

namespace tolv {

// The multi-click shape input of the event controller: the points of a polyline, polygon or curve
// entered one click at a time, in document coordinates.
struct TShapeInput {
    // Half the side of the square box around each point's view position that a press grabs.
    static constexpr int32_t pointBoxHalf = 15;

    TPointList points;
    bool closed = false;
    // The point being moved, -1 for none.
    int32_t grabbedIndex = -1;
    // -1 while the input is idle.
    int32_t secondIndex = -1;
    // The point that shows the remove icon; -1 means the last point.
    int32_t removeIconIndex = -1;
    // -1 when reset.
    int32_t thirdIndex = -1;
    // The pointer is over a point's grab box.
    uint8_t hover = 0;
    // The view position of the last click; a press there right after the shape was completed
    // (grabbedIndex -2) repeats it and adds nothing.
    double lastClickX = 0.0;
    double lastClickY = 0.0;
    // The corner points of the polygon fills, the line and frame fills, the polygon selection and
    // the lasso, in document coordinates.
    TPointList clickPoints;
    // 1 while the points are a multi-click tool's, 0 while they are the curve brush's, -1 neither.
    int32_t inputKind = -1;

    // Drops the points and the indices into them; the closed flag stays. The remove icon goes
    // back to the last point, so that an index into the old points cannot hide it.
    void clearPoints()
    {
        points.clear();
        grabbedIndex = -1;
        secondIndex = -1;
        removeIconIndex = -1;
        thirdIndex = -1;
        hover = 0;
    }
};

} // namespace tolv
