#pragma once

#include <cstdint>

namespace tolv {

// What the stroke handler hands the brush engine with every segment.
struct TStrokeParam {
    double size = 10.0;                // the brush's size at full pressure
    uint32_t foreground = 0xff000000u; // 0xAARRGGBB
    uint32_t background = 0xffffffffu;
    double opacity = 1.0; // the brush's alpha, 0..1
    double pressureGamma = 1.0;
    uint8_t documentStroke = 0; // every drawn dab also widens the dirty rectangle
    uint8_t antialias = 1;      // radii below 0.5 allowed; handed to the compositors
    uint8_t dither = 0;         // handed to the compositors; keeps large dabs off the hard disc
    uint8_t wholeStroke = 0;    // the whole stroke is drawn again: spacing 1 %
};

} // namespace tolv
