/*
 * Sums octaves of gradient noise for whole runs of points, doubling the frequency each time, and
 * divides by the sum of the weights. For a row with common y and z, each octave first calls
 * setPlane, then an octave function builds the hashes for the x cells it meets and adds its noise
 * to the running totals. Hashes and gradient parts belong to the plane they were built for, so a
 * new setPlane makes them stale. Vector variants may decline an octave, which the baseline form
 * then does.
 */
#include "engine/filter/noise_row.h"

#include <algorithm>
#include <limits>

#include "engine/base/gradient_noise.h"
#include "engine/base/noise_lattice.h"
#include "engine/filter/noise_row_octave.h"
#include "engine/pixel/kernel_isa.h"

namespace tolv {

void TNoiseRowOctave::setPlane(double y, double z)
{
    const TNoiseAxis ay = noiseAxis(y, 0);
    const TNoiseAxis az = noiseAxis(z, 0);
    // Only the low eight bits pick a permutation entry; the later + 1 is not masked and reads on
    // into the table's second half.
    yi = int32_t(ay.cell & 255);
    zi = int32_t(az.cell & 255);
    yf = ay.fraction;
    zf = az.fraction;
    v = noiseFade(yf);
    w = noiseFade(zf);
}

void TNoiseRowOctave::buildGradientParts()
{
    for (int32_t k = 0; k < 4; ++k) {
        // Bit 0 of k picks the upper y corner and bit 1 the upper z corner, matching byte k of a
        // packed hash. x stands as 0.0 because its term differs per point and is added by the user
        // of the part.
        const double coordinates[3] = {0.0, k & 1 ? yf - 1 : yf, k & 2 ? zf - 1 : zf};
        for (int32_t h = 0; h < 16; ++h) {
            const TNoiseGradient& g = noiseGradients[h];
            if (g.first == noiseGx)
                gradPart[k][h] = g.secondSign * coordinates[g.second];
            else if (g.second == noiseGx)
                gradPart[k][h] = g.firstSign * coordinates[g.first];
            else
                gradPart[k][h] = g.firstSign * coordinates[g.first] + g.secondSign * coordinates[g.second];
        }
    }
}

void TNoiseRowOctave::buildHashes(int64_t lo, int64_t hi)
{
    const int* p = referenceNoisePermutation();
    const auto build = [this, p](int32_t i) {
        const int px = p[i];
        const int a = p[px + yi];
        const int b = p[px + yi + 1];
        // Low byte to high: the corners (y, z), (y + 1, z), (y, z + 1) and (y + 1, z + 1).
        hashes[i] = uint32_t(p[a + zi]) | uint32_t(p[b + zi]) << 8 | uint32_t(p[a + zi + 1]) << 16
            | uint32_t(p[b + zi + 1]) << 24;
    };
    // Each cell also needs its right neighbour: lo = 5 and hi = 7 build cells 5 to 8, which is hi
    // - lo + 2. Once that spans the table, building each cell once is enough.
    if (hi - lo + 2 >= cells) {
        for (int32_t i = 0; i < cells; ++i)
            build(i);
    } else {
        for (int64_t c = lo; c <= hi + 1; ++c)
            build(int32_t(c & 255));
    }
    // A 64-bit gather at the last cell reads one word past it and must find cell 0 there.
    hashes[cells] = hashes[0];
}

// Needs setPlane and a buildHashes range that covers xi, but not buildGradientParts.
double TNoiseRowOctave::noiseAt(int32_t xi, double xf) const
{
    // The corners in gradientNoise's order: x + 1 wraps to cell 0 through the table's second half.
    const uint32_t a = hashes[xi];
    const uint32_t b = hashes[(xi + 1) & 255];
    const double u = noiseFade(xf);
    const double y1 = noiseLerp(
        noiseLerp(noiseGrad(int(a & 255), xf, yf, zf), noiseGrad(int(b & 255), xf - 1, yf, zf), u),
        noiseLerp(noiseGrad(int(a >> 8 & 255), xf, yf - 1, zf), noiseGrad(int(b >> 8 & 255), xf - 1, yf - 1, zf), u),
        v);
    const double y2 = noiseLerp(
        noiseLerp(noiseGrad(int(a >> 16 & 255), xf, yf, zf - 1), noiseGrad(int(b >> 16 & 255), xf - 1, yf, zf - 1), u),
        noiseLerp(noiseGrad(int(a >> 24), xf, yf - 1, zf - 1), noiseGrad(int(b >> 24), xf - 1, yf - 1, zf - 1), u), v);
    return (noiseLerp(y1, y2, w) + 1.0) / 2.0;
}

void noiseRowOctaveScalar(TNoiseRowOctave& octave, const double* xs, int32_t count, double frequency, double amplitude,
                          double* total)
{
    // Room for one chunk, so count must not exceed it.
    TNoiseAxis axes[TNoiseRowOctave::chunk];
    int64_t lo = std::numeric_limits<int64_t>::max();
    int64_t hi = std::numeric_limits<int64_t>::min();
    for (int32_t i = 0; i < count; ++i) {
        axes[i] = noiseAxis(xs[i] * frequency, 0);
        lo = std::min(lo, axes[i].cell);
        hi = std::max(hi, axes[i].cell);
    }
    octave.buildHashes(lo, hi);
    for (int32_t i = 0; i < count; ++i)
        total[i] += octave.noiseAt(int32_t(axes[i].cell & 255), axes[i].fraction) * amplitude;
}

void fractalNoiseRow(const double* xs, int32_t count, double y, double z, int32_t octaves, double persistence,
                     double* out)
{
    const TKernelIsa isa = kernelIsa();
    TNoiseRowOctave octave;
    for (int32_t first = 0; first < count; first += TNoiseRowOctave::chunk) {
        const int32_t n = std::min(TNoiseRowOctave::chunk, count - first);
        double* total = out + first;
        // The octaves add into out while xs is still being read, so the two must not overlap.
        std::fill(total, total + n, 0.0);
        const double reach = isa == TKernelIsa::avx512 ? noiseRowReach(xs + first, n) : 0.0;
        // The weights as fractalNoise sums them, octave by octave.
        double frequency = 1.0;
        double amplitude = 1.0;
        double weights = 0.0;
        for (int32_t i = 0; i < std::max(octaves, 1); ++i) {
            octave.setPlane(y * frequency, z * frequency);
            const bool done = isa == TKernelIsa::avx512
                ? noiseRowOctaveAvx512(octave, xs + first, n, reach, frequency, amplitude, total)
                : isa == TKernelIsa::avx2 ? noiseRowOctaveAvx2(octave, xs + first, n, frequency, amplitude, total)
                                          : false;
            // A variant that returns false must leave total untouched, or this call would add to a
            // half-done octave; the AVX2 one declines before its first write.
            if (!done)
                noiseRowOctaveScalar(octave, xs + first, n, frequency, amplitude, total);
            weights += amplitude;
            amplitude *= persistence;
            frequency *= 2.0;
        }
        // Weights can cancel: persistence -1 over two octaves sums to 1 - 1 = 0, and the result is
        // then 0 instead of a division by zero.
        for (int32_t i = 0; i < n; ++i)
            total[i] = weights == 0.0 ? 0.0 : total[i] / weights;
    }
}

void fractalNoisePoints(const double* xs, const double* ys, int32_t count, double z, int32_t octaves,
                        double persistence, double* out)
{
    // Points with their own y share no plane, so without AVX-512 each goes through fractalNoise by
    // itself.
    if (kernelIsa() != TKernelIsa::avx512) {
        for (int32_t i = 0; i < count; ++i)
            out[i] = fractalNoise(xs[i], ys[i], z, octaves, persistence, 0);
        return;
    }
    const double reach = std::max(noiseRowReach(xs, count), noiseRowReach(ys, count));
    std::fill(out, out + count, 0.0);
    // The weights as fractalNoise sums them, octave by octave.
    double frequency = 1.0;
    double amplitude = 1.0;
    double weights = 0.0;
    for (int32_t octave = 0; octave < std::max(octaves, 1); ++octave) {
        // The fallback is per octave; earlier sums stay valid, since both forms add into out.
        if (!noisePointsOctaveAvx512(xs, ys, count, reach, z, frequency, amplitude, out))
            for (int32_t i = 0; i < count; ++i)
                out[i] += gradientNoise(xs[i] * frequency, ys[i] * frequency, z * frequency, 0) * amplitude;
        weights += amplitude;
        amplitude *= persistence;
        frequency *= 2.0;
    }
    for (int32_t i = 0; i < count; ++i)
        out[i] = weights == 0.0 ? 0.0 : out[i] / weights;
}

} // namespace tolv
