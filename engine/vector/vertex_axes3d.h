#pragma once

#include <cstdint>
#include <vector>

#include "engine/vector/vector3.h"

namespace tolv {

// How a mesh's bounding box is shaped, by axis code 0 (x), 1 (y), 2 (z), or -1: the axis longer
// than both others, the one shorter than both others, and the last one without any extent. The
// renderer uses them to divide square faces. All three are -1 for an empty list and for a cube.
struct TVertexAxes3D {
    int32_t longestAxis = -1;
    int32_t shortestAxis = -1;
    int32_t flatAxis = -1;
};

TVertexAxes3D classifyAxes(const std::vector<TVector3>& vertices);

} // namespace tolv
