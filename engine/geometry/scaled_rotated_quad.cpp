/*
 * Lays the scaled rectangle around the origin, turns each corner, then adds the centre, so neither
 * scale nor turn moves the centre.
 */
#include "engine/geometry/scaled_rotated_quad.h"

#include <cmath>
#include <utility>

namespace tolv {

TQuad scaledRotatedQuad(double cx, double cy, double angle, double sx, double sy, bool flip, double s0, double t0,
                        double sw, double sh)
{
    const double hw = sw / 2 * sx;
    const double hh = sh / 2 * sy;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    double left = s0;
    double right = s0 + sw;
    // Swapping the texture's sides, not the corners, mirrors the picture and leaves the vertex
    // order and outline as they are.
    if (flip)
        std::swap(left, right);
    const double texture[4][2] = {{left, t0}, {right, t0}, {right, t0 + sh}, {left, t0 + sh}};
    TQuad quad;
    for (int32_t i = 0; i < 4; ++i) {
        const double u = corners[i][0];
        const double v = corners[i][1];
        quad.addVertex(u * c - v * s + cx, u * s + v * c + cy, texture[i][0], texture[i][1]);
    }
    return quad;
}

} // namespace tolv
