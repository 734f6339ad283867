#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"

namespace tolv {

// Options of the polygon fills; result grows to cover every pixel a fill touched.
struct TFillParam {
    uint32_t quality = 1;     // 4 x quality sample rows per pixel row
    uint8_t antialias = 0;    // fractional span ends
    uint8_t supersample = 0;  // several sample rows per pixel row
    TRect result;
};

} // namespace tolv
