#pragma once

#include <cstdint>

namespace tolv {

// The paint a watercolour brush carries during a stroke: red, green and blue 0..255 (on 8-bit
// targets c0 alone, as an ink value) and the brush colour it refills from (on 8-bit targets its
// red byte holds the ink value). Set at every stroke start.
struct TRedudMix {
    double c0 = 0;
    double c1 = 0;
    double c2 = 0;
    uint32_t base = 0;
};

} // namespace tolv
