/*
 * Limits each canvas side on its own, without keeping proportions: 0 x 40000 becomes 1 x 32760.
 */
#include "engine/geometry/canvas_size.h"

#include <algorithm>

namespace tolv {

void clampCanvasSize(int32_t& width, int32_t& height)
{
    width = std::clamp(width, int32_t(1), maxCanvasSide);
    height = std::clamp(height, int32_t(1), maxCanvasSide);
}

} // namespace tolv
