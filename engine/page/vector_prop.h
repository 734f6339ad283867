#pragma once

#include <cstdint>
#include <string>

#include "engine/page/comic_frame_settings.h"

namespace tolv {

// Kind, style and kind-specific settings of one vector object, copied whole by undo.
// Kinds: 0 none yet, 1 rectangle, 2 polygon, 3 ellipse, 5 frame polygon, 6 frame rectangle,
// 11 image, 12 text, 20 stroke, 21 polyline, 30 comic frame, 31 3D scene.
struct TVectorProp {
    uint32_t kind = 0;
    uint8_t visible = 1;
    std::u16string name;
    uint32_t color = 0xFF000000u;
    uint8_t alpha = 255;
    uint8_t aa = 0;
    // Fill rule of a polygon: set is even-odd, clear non-zero winding.
    uint8_t oddEven = 0;
    int32_t lineWidth = 1;
    uint8_t round = 0;
    double roundRate = 1.0;
    double strokeM = 0.0;
    uint8_t strokeFlag = 1;
    // Resolution of an image object's pixels.
    int32_t dpi = 600;
    double zoomX = 1.0;
    double zoomY = 1.0;
    int32_t repeatX = 1;
    int32_t repeatY = 1;
    // Page settings of a comic frame object, in centimetres.
    TComicFrameSettings comicFrame;
    // Mark set on an object while an undo entry works on it; cleared once the entry is applied.
    uint8_t flag = 0;
};

} // namespace tolv
