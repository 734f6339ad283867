#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"

namespace tolv {

// What a brush script sees of the stroke at each dab, published before main() is called.
struct TScriptStrokeState {
    double directionX = 0;
    double directionY = 0;
    double normalX = 0;
    double normalY = 0;
    uint32_t foreground = 0xff000000u;
    uint32_t background = 0xffffffffu;
    double width = 1.0; // diameters in pixels: at the dab, at full and at zero pressure
    double maximumWidth = 1.0;
    double minimumWidth = 0.5;
    double opacity = 1.0; // the brush's alpha
    int32_t params[10] = {};
    double baseX = -1; // base point in document coordinates; (-1, -1) unset
    double baseY = -1;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    uint8_t antialias = 1;
    int32_t mode = 0; // 1: the script draws coverage into the stroke buffers
    bool preview = false;
    bool sample = false;
    int32_t strokeCounter = 0;
};

} // namespace tolv
