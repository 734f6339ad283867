#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"

namespace tolv {

class StrokeSmoother;
struct TStrokeParam;

// What the walk of a segment hands every dab method for one dab position.
struct TDabState {
    TRect dirty; // grows with every drawn dab
    StrokeSmoother* smoother = nullptr;
    const TStrokeParam* param = nullptr;
    int32_t subSamples = 5; // the anti-alias sample grid of the round-dab compositors
    int32_t stepX = 1;
    int32_t stepY = 1;
    double radius = 1.0;
    double fullRadius = 0; // half the size at pressure 1 and at pressure 0
    double zeroRadius = 0;
    double x = 0; // dab centre, layer coordinates
    double y = 0;
    double distance = 1.0;       // from the last drawn dab, in pixels
    double hardDiscLimit = 10.0; // pen and eraser dabs above it may take the hard disc
    int32_t opacity = 255;
    int32_t pressureValue = 255;
    uint8_t twoPoint = 0; // a method drew a whole segment, reported by the points
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    uint8_t scriptStep = 0;
    TRect scriptRect;
    double sizeFactor = 1.0; // 1.42 after a rotated tip

    // Unites the square (x - r - 2, y - r - 2) of side 2r + 4 into the dirty rectangle. Inline:
    // every dab of a stroke does.
    void uniteDabRect()
    {
        dirty.unite(
            TRect(int32_t(x - radius - 2), int32_t(y - radius - 2), int32_t(2 * radius + 4), int32_t(2 * radius + 4)));
    }
};

} // namespace tolv
