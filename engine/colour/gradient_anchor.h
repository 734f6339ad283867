#pragma once

#include <cstdint>

namespace tolv {

// One anchor of a gradient, owned by the gradient whose list holds it.
struct TGradientAnchor {
    int32_t colorType = 2;       // 0 the foreground colour, 1 the background colour, 2 color
    double alpha = 1.0;          // opacity 0..1
    uint32_t color = 0xff000000; // own colour 0xAARRGGBB, kept but unused for kinds 0 and 1
    int32_t type = 1;            // curve to the next anchor: 0 hold, 1 linear, 2 cosine, 3 and 4 logistic
    double pos = 0.0;            // position 0..1
};

} // namespace tolv
