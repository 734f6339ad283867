#pragma once

#include <cstdint>

namespace tolv {

// The engine's pseudo-random numbers: the Microsoft C runtime's generator with its 15-bit values,
// so that scalings by 1 / RANDOM_MAX and results for a fixed seed are the same on every platform.
// Like that runtime, each thread has its own state, seeded 1 until seedRandom is called on it.

inline constexpr int32_t RANDOM_MAX = 32767;

// Restarts this thread's sequence (the C runtime's srand).
void seedRandom(uint32_t seed);
// Next value of this thread's sequence, 0..RANDOM_MAX (the C runtime's rand).
int32_t randomValue();

// randomValue() / 32767.0: 0..1 inclusive.
double randomUnit();
// randomUnit() * (b - a) + a.
double randomRange(double a, double b);
// Sum of 48 values randomUnit() - 0.5 (standard deviation 2), scaled: sum * sd * 0.5 + mean.
double randomNormal(double mean, double sd);

} // namespace tolv
