#pragma once

#include <cstdint>

#include "engine/geometry/point2.h"
#include "engine/page/vector_stroke_point.h"

namespace tolv {

// What a press of the path tool on a vector object keeps for the drag that follows: the object's
// box and points as they were, the dragged vertex (and the edge's other end for an edge middle),
// and which drag runs.
struct TVectorDrag {
    uint8_t anchorDrag = 0;
    uint8_t strokeTransform = 0;
    // The press grabbed a whole object, a text layer or an image object: the drag moves the
    // active layer's content and the release commits the move.
    uint8_t objectMove = 0;
    // This press changed an object already (and recorded it).
    uint8_t vectorChanged = 0;
    // The point index of the hit (a handle of a box, a vertex, or count + k for an edge middle).
    int32_t point = -1;
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    int32_t vertexX = 0;
    int32_t vertexY = 0;
    int32_t secondX = 0;
    int32_t secondY = 0;
    TPointList points;
    TVectorStrokePointList strokePoints;

    bool active() const { return anchorDrag || strokeTransform; }
};

} // namespace tolv
