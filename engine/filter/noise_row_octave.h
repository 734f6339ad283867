#pragma once

#include <array>
#include <cstdint>

#include "engine/base/noise_lattice.h"
#include "engine/filter/noise_row.h"

namespace tolv {

// One octave of a noise row: the y and z cells and offsets, their fades, and for each x cell
// (mod 256) the hashes of its four corners packed into one word: byte 0 at (y, z), 1 at (y + 1, z),
// 2 at (y, z + 1), 3 at (y + 1, z + 1).
struct TNoiseRowOctave {
    // Points a row works on at once.
    static constexpr int32_t chunk = noiseRowSharedPoints;
    // The x cells of the lattice; hashes holds one more, a copy of cell 0, so that one 64-bit load
    // reads a cell's word and its right neighbour's (cell 255's neighbour is cell 0).
    static constexpr int32_t cells = 256;

    int32_t yi = 0;
    int32_t zi = 0;
    double yf = 0.0;
    double zf = 0.0;
    double v = 0.0;
    double w = 0.0;
    uint32_t hashes[cells + 1] = {};
    // For each corner's y and z (in the byte order of hashes) and each gradient: the gradient's
    // part without x (gradient sums with no x in them whole). A gradient with x is (x or -x) + part,
    // which is the point form's sum, since addition does not depend on the order of its terms.
    double gradPart[4][16] = {};

    // y and z already multiplied by the octave's frequency: cells, offsets and fades.
    void setPlane(double y, double z);
    // gradPart for the plane set.
    void buildGradientParts();
    // The hashes of the x cells lo .. hi + 1 (all 256 when that spans them all), and the copy of
    // cell 0 after them.
    void buildHashes(int64_t lo, int64_t hi);
    // The noise at the point with offset xf in x cell xi (0..255).
    double noiseAt(int32_t xi, double xf) const;
};

// For each gradient: whether x enters it (all bits set, else none) and with which sign bit.
inline constexpr std::array<uint64_t, 16> noiseGradXUsed = [] {
    std::array<uint64_t, 16> used{};
    for (size_t h = 0; h < used.size(); ++h)
        used[h] = noiseGradients[h].first == noiseGx || noiseGradients[h].second == noiseGx ? ~uint64_t(0) : 0;
    return used;
}();
inline constexpr std::array<uint64_t, 16> noiseGradXSign = [] {
    constexpr uint64_t signBit = uint64_t(1) << 63;
    std::array<uint64_t, 16> sign{};
    for (size_t h = 0; h < sign.size(); ++h) {
        const TNoiseGradient& g = noiseGradients[h];
        const double s = g.first == noiseGx ? g.firstSign : g.second == noiseGx ? g.secondSign : 1.0;
        sign[h] = s < 0.0 ? signBit : 0;
    }
    return sign;
}();

// Adds amplitude x the octave's noise at xs[i] x frequency to total[i], for count <= chunk points,
// on the baseline instruction set.
void noiseRowOctaveScalar(TNoiseRowOctave& octave, const double* xs, int32_t count, double frequency, double amplitude,
                          double* total);
// The same with AVX2 (no FMA, the same bits); false, doing nothing, when some point's cell lies
// outside the 32-bit range, which the caller then leaves to the baseline form.
bool noiseRowOctaveAvx2(TNoiseRowOctave& octave, const double* xs, int32_t count, double frequency, double amplitude,
                        double* total);
// The same with AVX-512 (eight points a step, the hashes of all cells built 64 at a time with byte
// permutes); the plane must be set, the hashes and gradient parts are its own. reach is the largest
// |xs[i]|, infinite when some xs[i] is not a number. False as above.
bool noiseRowOctaveAvx512(TNoiseRowOctave& octave, const double* xs, int32_t count, double reach, double frequency,
                          double amplitude, double* total);
// One octave of fractalNoisePoints with AVX-512: adds amplitude x the noise at (xs[i], ys[i], z) x
// frequency to total[i]; reach is the largest |xs[i]| and |ys[i]|, infinite when one is not a
// number. False, doing nothing, when some point's cell lies outside the 32-bit range.
bool noisePointsOctaveAvx512(const double* xs, const double* ys, int32_t count, double reach, double z,
                             double frequency, double amplitude, double* total);
// reach for noiseRowOctaveAvx512, on AVX-512.
double noiseRowReach(const double* xs, int32_t count);

} // namespace tolv
