#pragma once

#include <cstdint>

#include "engine/geometry/point2.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/paint/brush_param_table.h"
#include "engine/paint/redud_mix.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// The paint of the watercolour kinds: picked up from the canvas at the stroke start and at every
// dab, refilled from the brush colour.

// base = the brush colour; k = the sample's alpha / 255 x ratio; each of c0, c1, c2 (red, green,
// blue) = brush + (sample - brush) x k.
void initMix32(TRedudMix& mix, uint32_t sampled, uint32_t brush, double ratio);
// For 8-bit targets: the base's red byte holds the ink of the brush colour (255 minus its grey);
// c0 = ink + (sample - ink) x ratio, the sample in the red byte of its argument.
void initMix8(TRedudMix& mix, uint32_t sampled, uint32_t brush, double ratio);
// Mixes four samples in: their alpha-weighted colour at mixing ratio x their mean alpha, then
// the base at the refill ratio.
void mixFour32(TRedudMix& mix, const uint32_t* colours, double mixing, double refill);
// The same on c0 with four values in the red bytes of their arguments, without the alpha.
void mixFour8(TRedudMix& mix, const uint32_t* values, double mixing, double refill);
// The paint as an opaque colour, and as an ink byte.
uint32_t mixColour(const TRedudMix& mix);
uint8_t mixInk(const TRedudMix& mix);

// Alpha-weighted average colour of the pixels at the points (truncated; outside counts as
// transparent black), alpha the mean; transparent when no alpha is covered.
uint32_t averageColour32(const CImageTile<CImage32>& image, const TPointList& points);
// Integer mean of the values at the points (outside 0); 0 for no points.
uint8_t averageValue8(const CImageTile<CImage8>& image, const TPointList& points);

// Particles per diameter of stroke of the scatter kinds, from the parameter at index (0..100):
// 0.25 v below 70, 0.25 v + 3 (v - 70) from 70 on.
double scatterDensity(const TBrushParamTable& params, int32_t index);
// (B + G + R) / 3 below 128: the ink test of 1-bit drawing; 255 minus it: the 8-bit ink.
bool isDarkColour(uint32_t colour);
uint8_t inkOfColour(uint32_t colour);
// The reduced level of a tip drawn at scale g: 0 above 0.5, else the level i (1..7) with
// 0.5^(i+1) < g <= 0.5^i, 7 at most; factor is the scale that is left, g x 2^i.
int32_t tipLevel(double g, double& factor);
// The work size of a tip turned by the angle and scaled: each side of the turned bounding box
// times the scale, rounded up, made even, plus 2.
void rotatedTipSize(int32_t width, int32_t height, double scale, double angle, int32_t& outWidth, int32_t& outHeight);

} // namespace tolv
