// The captures the sharpen, line effect and tone curve dialogs preview on: a 4000 x 3000 layer seen at
// 100 % (the capture is the layer) and at 25 % (a quarter on each side).
#pragma once

#include <cstdint>

namespace benchpreview {

constexpr int32_t layerWidth = 4000;
constexpr int32_t layerHeight = 3000;

// The capture's scale for the argument: 100 or 25 percent.
inline double captureScale(int64_t percent)
{
    return percent == 25 ? 0.25 : 1.0;
}
inline int32_t captureWidth(int64_t percent)
{
    return int32_t(layerWidth * captureScale(percent));
}
inline int32_t captureHeight(int64_t percent)
{
    return int32_t(layerHeight * captureScale(percent));
}
// The unsharp mask dialog's radius that the issue measures; the preview scales it by the capture.
constexpr double unsharpRadius = 4.0;

// A contrast curve for the tone curve apply: a smooth S through the middle.
inline double toneCurveLevel(int32_t i)
{
    const double t = i / 255.0;
    const double s = t * t * (3.0 - 2.0 * t);
    return s * 255.0;
}

} // namespace benchpreview
