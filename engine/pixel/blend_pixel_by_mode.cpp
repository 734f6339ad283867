/*
 * Turns a run-time blend mode number into a call through a table of full-alpha kernels, copying
 * the pixel words to byte arrays and back because the kernels take byte pointers.
 */
#include "engine/pixel/blend_pixel_by_mode.h"

#include <cstring>

#include "engine/pixel/blend_pixel.h"

namespace tolv {

namespace {

using PixelKernel = void (*)(uint8_t*, const uint8_t*, uint8_t);

// Indexed by blend mode; mode 0 has no kernel.
constexpr PixelKernel pixelKernelByMode[] = {
    nullptr,
    blendPixelNormalAlpha,
    blendPixelMulAlpha,
    blendPixelAddAlpha,
    blendPixelInverseAlpha,
    blendPixelDivAlpha,
    blendPixelOverlayAlpha,
    blendPixelScreenAlpha,
    blendPixelLightAlpha,
    blendPixelDarkAlpha,
    blendPixelDiffAlpha,
    blendPixelDodgeAlpha,
    blendPixelBurnAlpha,
    blendPixelSoftLightAlpha,
    blendPixelHardLightAlpha,
    blendPixelHueAlpha,
    blendPixelSaturationAlpha,
    blendPixelColorAlpha,
    blendPixelLuminosityAlpha,
};

// 19 entries, so modes 1 to 18 reach a kernel; inserting an entry would renumber the modes after
// it.
constexpr int32_t pixelKernelModeCount = int32_t(sizeof(pixelKernelByMode) / sizeof(pixelKernelByMode[0]));

} // namespace

void blendPixelByMode(int32_t mode, uint32_t& dst, uint32_t src, uint8_t opacity)
{
    // The range tests must come before the lookup, which would otherwise read outside the table.
    if (mode < 0 || mode >= pixelKernelModeCount || !pixelKernelByMode[mode])
        return;
    uint8_t d[4];
    uint8_t s[4];
    std::memcpy(d, &dst, 4);
    std::memcpy(s, &src, 4);
    pixelKernelByMode[mode](d, s, opacity);
    std::memcpy(&dst, d, 4);
}

} // namespace tolv
