// The captures a filter dialog previews on, for a 4000 x 3000 layer in a 1920 x 1080 canvas: at zoom 100 %
// the visible part with the 32-pixel margin at full resolution; at 25 % the whole layer at its quarter
// level. The dialog's Gaussian of 8 pixels is scaled with the level, and its levels map is the one a mid
// handle at 96 gives.
#pragma once

#include <cstdint>

#include "engine/pixel/tone_table.h"

namespace benchpreview {

struct TCapture {
    int32_t width;
    int32_t height;
    double scale;
};

// Argument 0: zoom 100 %, 1: zoom 25 %.
inline TCapture captureAt(int64_t zoom)
{
    return zoom == 0 ? TCapture{1920 + 64, 1080 + 64, 1.0} : TCapture{1000, 750, 0.25};
}

constexpr double dialogSigma = 8.0;

inline tolv::TLevelsParam previewLevels()
{
    tolv::TLevelsParam param;
    param.reserved = 96;
    param.gamma = 0.75;
    return param;
}

} // namespace benchpreview
