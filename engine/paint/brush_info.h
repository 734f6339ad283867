#pragma once

namespace tolv {

// One brush record of the paint state: what the view's shape previews read of it.
struct TBrushInfo {
    // Diameter in document pixels.
    double size = 10.0;
    // 0..1.
    double opacity = 1.0;
};

} // namespace tolv
