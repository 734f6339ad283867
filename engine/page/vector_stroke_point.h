#pragma once

#include <vector>

namespace tolv {

// One point of a stroke object: its position in document pixels and a third value the stroke
// carries along unchanged.
struct TVectorStrokePoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

using TVectorStrokePointList = std::vector<TVectorStrokePoint>;

} // namespace tolv
