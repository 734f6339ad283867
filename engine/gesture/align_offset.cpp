#include "engine/gesture/align_offset.h"

namespace tolv {

void addAlignOffset(const TRect& content, int32_t canvasW, int32_t canvasH, int32_t& x, int32_t& y, int32_t position)
{
    if (position < 0 || position > 8)
        return;
    const int32_t column = position % 3;
    const int32_t row = position / 3;
    // Each half is truncated on its own, as the align entries have always placed content.
    if (column == 1)
        x += canvasW / 2 - content.w / 2;
    else if (column == 2)
        x += canvasW - content.w;
    if (row == 1)
        y += canvasH / 2 - content.h / 2;
    else if (row == 2)
        y += canvasH - content.h;
}

} // namespace tolv
