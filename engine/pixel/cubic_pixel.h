#pragma once

#include <cstdint>

namespace tolv {

// The cubic convolution kernel with a = -0.75.
float cubicWeight(float x);

// Cubic interpolation of four BGRA pixels at positions -1, 0, 1, 2 at the fraction t (0..1),
// colours weighted by alpha unless all four are opaque. Every channel is held within the range
// of the four inputs' values of that channel, so an edge never overshoots.
uint32_t cubicPixel(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3, float t);

// The four kernel weights of fraction t: cubicWeight of t + 1, t, 1 - t and 2 - t.
void cubicWeights(float t, float* w);
// cubicPixel with the weights of its fraction already worked out, for samplers that
// interpolate several rows at one fraction.
uint32_t cubicPixelWeighted(const uint32_t* p, const float* w);
// The same for four bytes: the weighted sum held within the range of the four.
uint8_t cubicPixelWeighted(const uint8_t* p, const float* w);

} // namespace tolv
