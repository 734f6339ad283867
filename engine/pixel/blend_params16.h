#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/pixel/fill_op.h"
#include "engine/pixel/paste_op.h"

namespace tolv {

inline constexpr uint16_t defaultOpacity16 = 0xffff;

// Blend parameters of a 16-bit coverage destination. The 16-bit row functions read only op;
// the tiled-image code uses rowSlot and grows touchedRect as for the other depths.
struct TBlendParam16 {
    PasteOp op = PASTE_COPY;
    uint16_t opacity = defaultOpacity16;
    int32_t rowSlot = -1;
    TRect touchedRect;
};

// Fill parameters of 16-bit rows: copy stores the value, every other code does nothing.
struct TRowFill16 {
    FillOp op = FillOp::copy;
    uint16_t opacity = defaultOpacity16;
    uint16_t value = 0;
};

} // namespace tolv
