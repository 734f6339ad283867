#pragma once

#include <cstdint>

namespace tolv {

class CImage32;
class CImage8;

// The coverage painted in one colour: dst takes the coverage's size and every pixel the colour, its
// alpha scaled by the coverage (0 transparent, 255 the colour's own alpha, rounded to nearest). False
// when dst cannot take the size.
bool paintCoverage(CImage32& dst, const CImage8& coverage, uint32_t colour);

} // namespace tolv
