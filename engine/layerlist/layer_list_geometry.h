#pragma once

#include <cstdint>

namespace tolv {

// The layer list's sizes in device pixels at a pixel ratio s. Each is the truncated product
// (int)(N x s), not N x (int)s, so that 1.25 and 1.5 get their own sizes.
struct LayerListGeometry {
    // The sizes at ratio 1, in logical pixels.
    static constexpr int32_t rowPitch = 40;
    static constexpr int32_t eyeWidth = 20;
    static constexpr int32_t lockWidth = 16;
    static constexpr int32_t folderWidth = 41;
    static constexpr int32_t depthStep = 20;
    static constexpr int32_t clipStep = 10;

    static int32_t scaled(double n, double s) { return int32_t(n * s); }

    explicit LayerListGeometry(double s = 1.0)
        : ratio(s), rowHeight(scaled(rowPitch, s)), eyeColumnWidth(scaled(eyeWidth, s)),
          lockColumnWidth(scaled(lockWidth, s)), folderIconWidth(scaled(folderWidth, s)),
          depthIndent(scaled(depthStep, s)), clipIndent(scaled(clipStep, s))
    {
    }

    double ratio;
    int32_t rowHeight;
    int32_t eyeColumnWidth;
    int32_t lockColumnWidth;
    int32_t folderIconWidth;
    int32_t depthIndent;
    int32_t clipIndent;
};

} // namespace tolv
