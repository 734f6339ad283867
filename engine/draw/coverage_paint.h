#pragma once

#include <cstdint>

namespace tolv {

class CImage32;
class CImage8;

// Paints colour over the target with the coverage image's top-left at (x, y): each covered pixel takes
// the colour blended on at its coverage byte (255 replaces, 0 leaves). Parts outside the target are cut.
void paintCoverage(CImage32& target, int32_t x, int32_t y, const CImage8& coverage, uint32_t colour);

} // namespace tolv
