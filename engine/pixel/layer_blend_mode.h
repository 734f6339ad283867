#pragma once

#include <cstdint>

#include "engine/pixel/paste_op.h"

namespace tolv {

// The two compositor ops of a layer blend mode (0 through, 1 normal, 2 mul, 3 add, 4 inverse,
// 5 div, 6 overlay, 7 screen, 8 light, 9 dark, 10 diff, 11 dodge, 12 burn, 13 softlight,
// 14 hardlight, 15 hue, 16 saturation, 17 color, 18 luminosity). A mode outside 0..18
// composites like normal. No mode maps to the exclusion ops 16 and 50.

// Alpha-keeping op (6..24): clipped layers, whose pixels may not reach past their base's alpha.
PasteOp alphaKeepingOpForMode(int32_t mode);

// Alpha-compositing op (40..58): ordinary layers, folders and finished clip groups.
PasteOp alphaCompositingOpForMode(int32_t mode);

} // namespace tolv
