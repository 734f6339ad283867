#pragma once

namespace tolv {

// Ken Perlin's improved gradient noise in three dimensions, 0..1 (0.5 on every lattice point).
// With repeat > 0 the lattice has that period in every coordinate. table holds 512 ints, a
// permutation of 0..255 written twice; null takes the reference permutation. Coordinates are meant
// to be non-negative (a cell is the truncation toward zero); one that is not finite reads as 0.
double gradientNoise(double x, double y, double z, int repeat, const int* table = nullptr);

// Octaves i = 0 .. octaves - 1 of gradientNoise at 2^i times the position, weighted by
// persistence^i and divided by the sum of the weights; fewer than 1 octave counts as one.
double fractalNoise(double x, double y, double z, int octaves, double persistence, int repeat,
                    const int* table = nullptr);

// The reference permutation, 512 entries.
const int* referenceNoisePermutation();

} // namespace tolv
