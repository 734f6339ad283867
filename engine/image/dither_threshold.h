#pragma once

#include <cstdint>

namespace tolv {

// The byte at (x & 511, y & 511) of the process-wide 512 x 512 texture of random thresholds;
// coordinates wrap every 512 pixels, negative ones included. The texture is seeded before the
// first read.
uint8_t ditherThreshold(int32_t x, int32_t y);

// Fills the texture anew, so that successive strokes do not repeat the same grain: the engine's
// generator is seeded with elapsedMsec() and each pixel, row by row, takes the low byte of one
// value. Two seedings in the same millisecond give the same texture. GUI thread only, while no
// dab batch reads the texture.
void seedDitherTexture();

} // namespace tolv
