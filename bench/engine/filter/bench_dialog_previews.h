// The captures the sharpen, line effect and tone curve dialogs preview on, for a 4000 x 3000 layer in a
// 1920 x 1080 canvas: at 100 % the visible part with the 32-pixel margin at full resolution; at 25 % the
// whole layer at its quarter level.
#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"

namespace benchdialog {

constexpr int32_t layerWidth = 4000;
constexpr int32_t layerHeight = 3000;

// The capture's scale for the argument: 100 or 25 percent.
inline double captureScale(int64_t percent)
{
    return percent == 25 ? 0.25 : 1.0;
}
constexpr int32_t viewWidth = 1920;
constexpr int32_t viewHeight = 1080;
constexpr int32_t captureMargin = 32;
inline int32_t captureWidth(int64_t percent)
{
    return percent == 25 ? int32_t(layerWidth * 0.25) : viewWidth + 2 * captureMargin;
}
inline int32_t captureHeight(int64_t percent)
{
    return percent == 25 ? int32_t(layerHeight * 0.25) : viewHeight + 2 * captureMargin;
}
// The document rectangle the canvas shows: centred at 100 %, the whole layer at 25 %.
inline tolv::TRect visibleRect(int64_t percent)
{
    if (percent == 25)
        return tolv::TRect(0, 0, layerWidth, layerHeight);
    return tolv::TRect((layerWidth - viewWidth) / 2, (layerHeight - viewHeight) / 2, viewWidth, viewHeight);
}
// The unsharp mask dialog's radius measured here; the preview scales it by the capture.
constexpr double unsharpRadius = 4.0;
// Its amount in percent.
constexpr int32_t unsharpAmount = 100;

// A contrast curve for the tone curve apply: a smooth S through the middle.
inline double toneCurveLevel(int32_t i)
{
    const double t = i / 255.0;
    const double s = t * t * (3.0 - 2.0 * t);
    return s * 255.0;
}

} // namespace benchdialog
