#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"

namespace tolv {

// How a redraw of the view is made, and what it changed. The default is the full-quality
// redraw that draws the overlays and presents the result.
struct TViewUpdateOptions {
    // Interactive: caches may be used, the slower overlays are skipped, no smoothing.
    uint8_t fast = 0;
    // Set only while the view turns continuously.
    uint8_t rotating = 0;
    // The scroll image is rendered afresh even when it could be reused.
    uint8_t refreshScrollBuffer = 0;
    uint8_t quality = 1;
    uint8_t overlays = 1;
    // The updated rectangle goes to the present list.
    uint8_t present = 1;
    // Out: the rectangle of the screen image that the redraw changed.
    TRect updatedRect;
};

} // namespace tolv
