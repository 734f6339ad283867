#pragma once

#include "engine/edit/mask_paint.h"
#include "engine/pixel/paste_op.h"

namespace tolv {

// What erasing through a coverage mask takes off a layer of each depth: the coverage off a
// pixel's alpha (the pixel gone at 255 or when nothing is left), off an 8-bit value (down to
// 0), and 1-bit pixels where the coverage is 128 or more.
inline TMaskPaint erasePaint()
{
    TMaskPaint paint;
    paint.op32 = PASTE_ERASE_ALPHA;
    paint.removeInk = 1;
    paint.bit = 0;
    return paint;
}

} // namespace tolv
