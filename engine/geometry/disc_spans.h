#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry/int_point.h"

namespace tolv {

// Radii above this are no brush's; makeDiscSpans appends nothing for them.
inline constexpr int32_t maxDiscSpanRadius = 1000;

// Appends, for each row i = -r .. r, the two ends (-w, i) and (w, i) of the disc of radius r,
// w = (int) sqrt(r^2 - i^2). The list is not cleared; a radius below 0 or above
// maxDiscSpanRadius appends nothing.
void makeDiscSpans(std::vector<TIntPoint>& spans, int32_t r);

} // namespace tolv
