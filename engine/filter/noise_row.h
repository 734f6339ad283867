#pragma once

#include <cstdint>

namespace tolv {

// Points whose work on y and z fractalNoiseRow shares: a longer run is worked out in runs of this many.
inline constexpr int32_t noiseRowSharedPoints = 1024;

// fractalNoise of the reference permutation without a repeat, for a run of x positions that share
// y and z (a row of an unturned image): out[i] gets exactly the bits of
// fractalNoise(xs[i], y, z, octaves, persistence, 0). The cells of y and z and the hashes of their
// lattice corners are worked out once per octave, not once per point; the fastest instruction-set
// variant the processor offers does the rest (kernelIsa).
void fractalNoiseRow(const double* xs, int32_t count, double y, double z, int32_t octaves, double persistence,
                     double* out);

// The same for points that each have their own y (a row of a turned image): out[i] gets exactly the
// bits of fractalNoise(xs[i], ys[i], z, octaves, persistence, 0).
void fractalNoisePoints(const double* xs, const double* ys, int32_t count, double z, int32_t octaves,
                        double persistence, double* out);

} // namespace tolv
