#pragma once

#include <cstdint>

namespace tolv {

// Per-pixel blend kernels of 32-bit BGRA pixels (straight alpha). Each rewrites the four
// destination bytes in place from the four source bytes and an opacity 0..255. The plain forms
// keep the destination alpha (layers clipped to the layer below); the ...Alpha forms composite
// with full alpha handling and expect a destination alpha above 0 (the row compositors copy the
// source into a transparent destination themselves).

void blendPixelNormal(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelNormalAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelAdd(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelAddAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelMul(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelMulAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelDiv(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelDivAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelOverlay(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelOverlayAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelScreen(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelScreenAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelLight(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelLightAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelDark(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelDarkAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelDiff(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelDiffAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelExclusion(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelExclusionAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelDodge(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelDodgeAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelBurn(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelBurnAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelSoftLight(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelSoftLightAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelHardLight(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelHardLightAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity);

// Hue, saturation, color and luminosity work through hue / chroma / luma (rgbToHcy).
void blendPixelHue(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelHueAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelSaturation(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelSaturationAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelColor(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelColorAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelLuminosity(uint8_t* dst, const uint8_t* src, uint8_t opacity);
void blendPixelLuminosityAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity);

// Inverse with full alpha; its alpha-kept form lives in the row compositors.
void blendPixelInverseAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity);

} // namespace tolv
