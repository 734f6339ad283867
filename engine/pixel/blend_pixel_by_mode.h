#pragma once

#include <cstdint>

namespace tolv {

// Composites src onto dst at the opacity with the full-alpha pixel kernel of a layer blend mode
// (1 normal, 2 mul, 3 add, 4 inverse, 5 div, 6 overlay, 7 screen, 8 light, 9 dark, 10 diff,
// 11 dodge, 12 burn, 13 softlight, 14 hardlight, 15 hue, 16 saturation, 17 color,
// 18 luminosity). Mode 0 (through) and every other value leave dst unchanged.
void blendPixelByMode(int32_t mode, uint32_t& dst, uint32_t src, uint8_t opacity);

} // namespace tolv
