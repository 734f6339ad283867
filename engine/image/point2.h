#pragma once

#include <vector>

namespace tolv {

// A point in pixels of the target image.
struct TPoint2 {
    double x = 0;
    double y = 0;
};

using TPointList = std::vector<TPoint2>;

} // namespace tolv
