#pragma once

#include <cstdint>

namespace tolv {

// One octave of a noise row: the y and z cells and offsets, their fades, and for each x cell
// (mod 256) the hashes of its four corners packed into one word: byte 0 at (y, z), 1 at (y + 1, z),
// 2 at (y, z + 1), 3 at (y + 1, z + 1).
struct TNoiseRowOctave {
    // Points a row works on at once.
    static constexpr int32_t chunk = 256;

    int32_t yi = 0;
    int32_t zi = 0;
    double yf = 0.0;
    double zf = 0.0;
    double v = 0.0;
    double w = 0.0;
    uint32_t hashes[256] = {};
    // For each corner's y and z (in the byte order of hashes) and each gradient: the gradient's
    // part without x (gradient sums with no x in them whole), and whether x enters and with which
    // sign bit. A gradient with x is (x or -x) + part, which is the point form's sum, since
    // addition does not depend on the order of its terms.
    double gradPart[4][16] = {};
    uint64_t gradXSign[4][16] = {};
    uint64_t gradXUsed[4][16] = {};

    // y and z already multiplied by the octave's frequency; also the gradient parts.
    void setPlane(double y, double z);
    // The hashes of the x cells lo .. hi + 1 (all 256 when that spans them all).
    void buildHashes(int64_t lo, int64_t hi);
    // The noise at the point with offset xf in x cell xi (0..255).
    double noiseAt(int32_t xi, double xf) const;
};

// Adds amplitude x the octave's noise at xs[i] x frequency to total[i], for count <= chunk points,
// on the baseline instruction set.
void noiseRowOctaveScalar(TNoiseRowOctave& octave, const double* xs, int32_t count, double frequency, double amplitude,
                          double* total);
// The same with AVX2 (no FMA, the same bits); false, doing nothing, when some point's cell lies
// outside the 32-bit range, which the caller then leaves to the baseline form.
bool noiseRowOctaveAvx2(TNoiseRowOctave& octave, const double* xs, int32_t count, double frequency, double amplitude,
                        double* total);

} // namespace tolv
