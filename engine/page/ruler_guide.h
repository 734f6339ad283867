#pragma once

#include <cstdint>

namespace tolv {

// One ruler guide of a document: its direction and its position in canvas pixels.
struct TGuide {
    int32_t direction = 0;
    double position = 0.0;
};

} // namespace tolv
