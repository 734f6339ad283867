#pragma once

#include <cstdint>

#include "engine/pixel/fill_op.h"
#include "engine/pixel/paste_op.h"

namespace tolv {

inline constexpr uint16_t defaultOpacity64 = 0xffff;

// Like the 32-bit records these live only in memory, so they keep natural alignment.
// A 64-bit colour is 0xAAAARRRRGGGGBBBB: B, G, R, A from the lowest 16 bits up.

// Blend parameters of a 64-bit destination (the stroke colour buffer).
struct TLayerBlend64 {
    PasteOp op = PASTE_COPY;
    uint16_t opacity = defaultOpacity64;
    uint8_t reserved[8] = {};
    uint64_t color = 0; // paint colour of the coverage compositor
};

// Fill parameters of 64-bit rows: copy, normalKeepAlpha or normal.
struct TRowFill64 {
    FillOp op = FillOp::copy;
    uint16_t opacity = defaultOpacity64;
    uint64_t value = 0;
};

} // namespace tolv
