#pragma once

#include <cstdint>

namespace tolv {

// The grid spacing of the engine settings, with the settings' defaults.
struct TGridSetting {
    int32_t unit = 1;          // 0 pixels, 1 centimetres, 2 the alternate real-valued pair
    uint8_t enabled = 1;       // the grid is shown
    int32_t spacingX = 100;    // pixels
    int32_t spacingY = 100;
    double cmX = 1.0;          // centimetres
    double cmY = 1.0;
    double altX = 1.0;
    double altY = 1.0;
    int32_t divisions = 1;     // the pixel spacing is divided by it when snapping
};

} // namespace tolv
