/*
 * Measures the bounding box of a point list and picks out its longest, shortest and flat axes by
 * comparing each extent with the other two.
 */
#include "engine/vector/vertex_axes3d.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tolv {

TVertexAxes3D classifyAxes(const std::vector<TVector3>& vertices)
{
    TVertexAxes3D axes;
    if (vertices.empty())
        return axes;
    // Starting from the first vertex keeps 0 out of the box when the points all lie to one side of
    // it.
    std::array<double, 3> low {vertices[0].x, vertices[0].y, vertices[0].z};
    std::array<double, 3> high = low;
    for (const TVector3& v : vertices) {
        const std::array<double, 3> p {v.x, v.y, v.z};
        for (size_t k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    }
    std::array<double, 3> extent {};
    for (size_t k = 0; k < 3; ++k)
        extent[k] = std::fabs(high[k] - low[k]);
    for (int32_t k = 0; k < 3; ++k) {
        const double e = extent[size_t(k)];
        const double other1 = extent[size_t((k + 1) % 3)];
        const double other2 = extent[size_t((k + 2) % 3)];
        // Strict comparisons make a tie leave the code at -1: extents 5, 5, 2 give no longest axis
        // and shortest axis 2.
        if (e > other1 && e > other2)
            axes.longestAxis = k;
        if (e < other1 && e < other2)
            axes.shortestAxis = k;
        if (e == 0.0)
            axes.flatAxis = k;
    }
    return axes;
}

} // namespace tolv
