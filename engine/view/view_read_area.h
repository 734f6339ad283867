#pragma once

#include <cstdint>

namespace tolv {

// The part of an image that a turned, scaled presentation reads: the quadrilateral the target's
// corners map to, grown by a margin that covers the bilinear neighbours and the rounding of the
// fixed-point steps. Pixels outside it never reach the target.
struct TViewReadArea {
    // Every pixel may be read.
    bool all = true;
    // The corners in image pixels, in order around the quadrilateral.
    double x[4] = {};
    double y[4] = {};

    // The area of rotateScaleRect(target, image, angle, scale, ..., factors, ..., offX, offY)
    // over the whole target.
    static TViewReadArea ofRotateScale(int32_t targetWidth, int32_t targetHeight, double angle, double scale,
                                       const double* factors, int32_t offX, int32_t offY);
    // The columns [first, end) that rows y0 .. y1 - 1 need; false when they need none.
    bool columns(int32_t y0, int32_t y1, int32_t& first, int32_t& end) const;
};

} // namespace tolv
