#pragma once

#include <cstdint>

namespace tolv {

// What the last hit test of the path tool found under the pointer on a vector layer.
struct TVectorHit {
    // The layer, object and point of the hit (-1 none). The point is a handle 0..7, an index into
    // the object's point list, or n + k for the middle of the edge from point k of an n-point frame.
    int32_t layer = -1;
    int32_t object = -1;
    int32_t point = -1;
    // An anchor or handle was hit.
    uint8_t pointHit = 0;
    // A segment of the current object was hit.
    uint8_t segmentHit = 0;
    // A whole object was hit, to be moved with the selection.
    uint8_t objectHit = 0;
    // The hit point is an edge middle.
    uint8_t midpointHit = 0;
    // The hit segment (its first point) and the nearest point on it, document pixels.
    int32_t segment = -1;
    double segmentX = 0.0;
    double segmentY = 0.0;
    // The sizing direction of the hit as a frame handle (0 top-left, 1 top, 2 top-right, 3 right,
    // then on round the frame to 7 left): a box handle itself, or for an edge of the current
    // object the handle that pulls it straight out; -1 for none.
    int32_t sizingHandle = -1;

    void setTarget(int32_t layerIndex, int32_t objectIndex, int32_t pointIndex)
    {
        layer = layerIndex;
        object = objectIndex;
        point = pointIndex;
    }
};

} // namespace tolv
