#pragma once

#include <cstdint>

#include "engine/image/image8.h"

namespace tolv {

// The edge band of text: a plain 8-bit coverage image widened in place by the radius, each
// pixel becoming the largest value within the square of side 2r + 1 (widenCoverageSquare) or
// within the disc of radius r (widenCoverageRound) around it. Grey levels are kept. The work
// runs on a tiled copy, so empty areas cost nothing.
void widenCoverageSquare(CImage8& image, int32_t radius);
void widenCoverageRound(CImage8& image, int32_t radius);

} // namespace tolv
