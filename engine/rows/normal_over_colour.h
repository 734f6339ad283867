#pragma once

#include <cstdint>

namespace tolv {

// The normal blend keeping the destination alpha (op 6) of a source row onto a row that holds
// one colour in every pixel, written into dst without reading it: dst[i] is what op 6 leaves of
// colour under src[i] at opacity o. A composite that starts from a plain background writes each
// pixel of its first layer once this way, instead of filling the background and blending over it.
void blendRow32NormalOverColour(const uint32_t* src, uint32_t* dst, int32_t count, uint32_t colour, uint32_t o);

} // namespace tolv
