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

    // Drops the points and the indices into them; the closed flag stays. The remove icon goes
    // back to the last point, so that an index into the old points cannot hide it.
    void clearPoints()
    {
        points.clear();
        grabbedIndex = -1;
        secondIndex = -1;
        removeIconIndex = -1;
    }
};

} // namespace tolv
