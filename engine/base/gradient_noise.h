#pragma once

#include <cstdint>

namespace tolv {

// Improved Perlin gradient noise in three dimensions: deterministic, no seed and no state, the
// same arguments always give the same value. A repeat above 0 makes the noise periodic with that
// period in each coordinate (for non-negative coordinates).

// Nominally 0..1, exactly 0.5 at every lattice point.
double gradientNoise(double x, double y, double z, int32_t repeat);
// The weighted mean of the octaves, octave k at frequency 2^k and amplitude persistence^k.
// Fewer than one octave counts as one, so the answer is always a number.
double fractalNoise(double x, double y, double z, int32_t octaves, double persistence, int32_t repeat);

// The steps of the noise.
double noiseWrap(double coordinate, int32_t repeat);
int32_t noiseInc(int32_t index, int32_t repeat);
double noiseFade(double t);
double noiseGrad(int32_t hash, double x, double y, double z);
double noiseLerp(double a, double b, double t);

} // namespace tolv
