#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "engine/base/gradient_noise.h"
#include "engine/base/noise_lattice.h"
#include "engine/filter/noise_row_octave.h"

// Eight points a step in double lanes, the operations of the baseline form in the same order,
// built without contracting products and sums (a fused multiply-add rounds once where the baseline
// rounds twice); the one fused step written out has an exact product. The octaves
// whose cells are narrower than a pixel need the hashes of every x cell for each row; byte permutes
// look up 64 cells of the permutation at once, so building them all costs less than a few points.
namespace tolv {

namespace {

// Cells the 32-bit conversion holds exactly.
constexpr double noiseWideCellLimit = 2147483648.0;
constexpr int32_t noiseWideLanes = 8;
constexpr int32_t noiseWideBytes = 64;

// The reference permutation as bytes, 64 a register.
struct TNoiseWidePermutation {
    alignas(64) uint8_t bytes[TNoiseRowOctave::cells] = {};
};

const TNoiseWidePermutation& noiseWidePermutation()
{
    static const TNoiseWidePermutation permutation = [] {
        TNoiseWidePermutation table;
        const int* p = referenceNoisePermutation();
        for (int32_t i = 0; i < TNoiseRowOctave::cells; ++i)
            table.bytes[i] = uint8_t(p[i]);
        return table;
    }();
    return permutation;
}

// Byte indexes that interleave two registers a with b: the low half's pairs (a[j], b[j]) for
// j < 32, the high half's for j >= 32.
struct TNoiseWideInterleave {
    alignas(64) uint8_t low[noiseWideBytes] = {};
    alignas(64) uint8_t high[noiseWideBytes] = {};
    // The same for 16-bit words: (a[j], b[j]) for j < 16 and j >= 16.
    alignas(64) uint16_t wordLow[32] = {};
    alignas(64) uint16_t wordHigh[32] = {};
};

constexpr TNoiseWideInterleave noiseWideInterleave = [] {
    TNoiseWideInterleave t;
    for (int32_t j = 0; j < 32; ++j) {
        t.low[2 * j] = uint8_t(j);
        t.low[2 * j + 1] = uint8_t(noiseWideBytes + j);
        t.high[2 * j] = uint8_t(32 + j);
        t.high[2 * j + 1] = uint8_t(noiseWideBytes + 32 + j);
    }
    for (int32_t j = 0; j < 16; ++j) {
        t.wordLow[2 * j] = uint16_t(j);
        t.wordLow[2 * j + 1] = uint16_t(32 + j);
        t.wordHigh[2 * j] = uint16_t(16 + j);
        t.wordHigh[2 * j + 1] = uint16_t(32 + 16 + j);
    }
    return t;
}();

// For each gradient, the factor of each coordinate in it: 1 or -1, 0 when it does not enter.
struct TNoiseWideFactors {
    std::array<double, 16> x{};
    std::array<double, 16> y{};
    std::array<double, 16> z{};
};

constexpr TNoiseWideFactors noiseWideFactors = [] {
    TNoiseWideFactors factors;
    for (size_t h = 0; h < 16; ++h) {
        const TNoiseGradient& g = noiseGradients[h];
        std::array<double, 16>* of[3] = {&factors.x, &factors.y, &factors.z};
        (*of[g.first])[h] = g.firstSign;
        (*of[g.second])[h] = g.secondSign;
    }
    return factors;
}();

// p[index] for 64 byte indexes: index bit 7 picks the half, the permutes the rest. Byte sums wrap
// at 256, which is what the point form's second copy of the table does.
[[gnu::target("avx512f,avx512bw,avx512vbmi")]] inline __m512i noiseWideLookUp(const __m512i (&p)[4], __m512i index)
{
    const __m512i low = _mm512_permutex2var_epi8(p[0], index, p[1]);
    const __m512i high = _mm512_permutex2var_epi8(p[2], index, p[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(index), low, high);
}

// TNoiseRowOctave::buildHashes for every cell.
[[gnu::target("avx512f,avx512bw,avx512vbmi")]] void noiseWideHashes(TNoiseRowOctave& octave)
{
    const TNoiseWidePermutation& permutation = noiseWidePermutation();
    __m512i p[4];
    for (int32_t r = 0; r < 4; ++r)
        p[r] = _mm512_load_si512(permutation.bytes + r * noiseWideBytes);
    const __m512i yi = _mm512_set1_epi8(char(octave.yi));
    const __m512i zi = _mm512_set1_epi8(char(octave.zi));
    const __m512i one = _mm512_set1_epi8(1);
    const __m512i low = _mm512_load_si512(noiseWideInterleave.low);
    const __m512i high = _mm512_load_si512(noiseWideInterleave.high);
    const __m512i wordLow = _mm512_load_si512(noiseWideInterleave.wordLow);
    const __m512i wordHigh = _mm512_load_si512(noiseWideInterleave.wordHigh);
    for (int32_t r = 0; r < 4; ++r) {
        // Cells 64 r .. 64 r + 63: p[cell] is the register itself.
        const __m512i ay = _mm512_add_epi8(p[r], yi);
        const __m512i a = noiseWideLookUp(p, ay);
        const __m512i b = noiseWideLookUp(p, _mm512_add_epi8(ay, one));
        const __m512i az = _mm512_add_epi8(a, zi);
        const __m512i bz = _mm512_add_epi8(b, zi);
        const __m512i h0 = noiseWideLookUp(p, az);
        const __m512i h1 = noiseWideLookUp(p, bz);
        const __m512i h2 = noiseWideLookUp(p, _mm512_add_epi8(az, one));
        const __m512i h3 = noiseWideLookUp(p, _mm512_add_epi8(bz, one));
        const __m512i h01Low = _mm512_permutex2var_epi8(h0, low, h1);
        const __m512i h01High = _mm512_permutex2var_epi8(h0, high, h1);
        const __m512i h23Low = _mm512_permutex2var_epi8(h2, low, h3);
        const __m512i h23High = _mm512_permutex2var_epi8(h2, high, h3);
        uint32_t* out = octave.hashes + r * noiseWideBytes;
        _mm512_storeu_si512(out, _mm512_permutex2var_epi16(h01Low, wordLow, h23Low));
        _mm512_storeu_si512(out + 16, _mm512_permutex2var_epi16(h01Low, wordHigh, h23Low));
        _mm512_storeu_si512(out + 32, _mm512_permutex2var_epi16(h01High, wordLow, h23High));
        _mm512_storeu_si512(out + 48, _mm512_permutex2var_epi16(h01High, wordHigh, h23High));
    }
    octave.hashes[TNoiseRowOctave::cells] = octave.hashes[0];
}

[[gnu::target("avx512f,avx512bw,avx512vbmi")]] inline __m512d noiseWideFade(__m512d t)
{
    const __m512d t3 = _mm512_mul_pd(_mm512_mul_pd(t, t), t);
    const __m512d inner = _mm512_sub_pd(_mm512_mul_pd(t, _mm512_set1_pd(6.0)), _mm512_set1_pd(15.0));
    return _mm512_mul_pd(t3, _mm512_add_pd(_mm512_mul_pd(t, inner), _mm512_set1_pd(10.0)));
}

[[gnu::target("avx512f,avx512bw,avx512vbmi")]] inline __m512d noiseWideLerp(__m512d a, __m512d b, __m512d t)
{
    return _mm512_add_pd(a, _mm512_mul_pd(t, _mm512_sub_pd(b, a)));
}

// 16 values by hash (a corner's gradient parts, the x factors), eight a register.
struct TNoiseWideTable {
    __m512d low;
    __m512d high;
};

[[gnu::target("avx512f,avx512bw,avx512vbmi")]] inline TNoiseWideTable
noiseWideLoad(const std::array<double, 16>& values)
{
    return {_mm512_loadu_pd(values.data()), _mm512_loadu_pd(values.data() + noiseWideLanes)};
}

// The gradient whose hash is in the low four bits of each lane of h (the permutes read no more),
// as x times its factor plus part in one fused step. The product is exact (x, -x or a zero), so the
// one rounding is the point form's: a gradient with x is part + (x or -x), its sum. One without x
// is part + 0 with either sign of zero, which is part itself unless part is a zero. So every
// gradient is the point form's, or a zero where the point form may have the zero of the other
// sign. No such difference reaches the noise: the lerps only subtract, multiply by finite weights
// and add, which keep a zero's sign out of every non-zero result, and the final + 1 turns any zero
// into 1.
[[gnu::target("avx512f,avx512bw,avx512vbmi")]] inline __m512d
noiseWideGrad(const TNoiseWideTable& parts, const TNoiseWideTable& factors, __m512i h, __m512d x)
{
    return _mm512_fmadd_pd(x, _mm512_permutex2var_pd(factors.low, h, factors.high),
                           _mm512_permutex2var_pd(parts.low, h, parts.high));
}

// What the corners of eight points share: the offsets in the x cell and from its right edge, the
// x fade, and the x factors of the gradients.
struct TNoiseWidePoints {
    __m512d xf;
    __m512d xf1;
    __m512d u;
    TNoiseWideTable factors;
};

// The x lerp at one (y, z) corner between the cell's gradient (hashes ha) and its right
// neighbour's (hb).
[[gnu::target("avx512f,avx512bw,avx512vbmi")]] inline __m512d
noiseWideCorner(const TNoiseWidePoints& points, const TNoiseWideTable& parts, __m512i ha, __m512i hb)
{
    return noiseWideLerp(noiseWideGrad(parts, points.factors, ha, points.xf),
                         noiseWideGrad(parts, points.factors, hb, points.xf1), points.u);
}

// Points of a row the two passes of noiseRowOctaveAvx512 take at a time: few enough that what the
// first leaves stays in registers' reach of the cache, enough that the second has several gathers'
// results ready.
constexpr int32_t noiseWideRowBlock = 32;

// What the first pass over a block of a row leaves to the second: the offsets in the x cells,
// their fades, and each point's cell word with its right neighbour's.
struct TNoiseWideRowBlock {
    alignas(64) double xf[noiseWideRowBlock];
    alignas(64) double u[noiseWideRowBlock];
    alignas(64) uint64_t ab[noiseWideRowBlock];
};

} // namespace

[[gnu::target("avx512f,avx512bw,avx512vbmi")]] bool noiseRowOctaveAvx512(TNoiseRowOctave& octave, const double* xs,
                                                                         int32_t count, double reach, double frequency,
                                                                         double amplitude, double* total)
{
    // The frequency is a power of two, so the largest cell is reach's; infinity fails here.
    if (!(reach * frequency < noiseWideCellLimit))
        return false;
    noiseWideHashes(octave);

    // Each corner's gradient parts without x: y times its factor plus z times its (one rounding,
    // as the products are exact). Where only one of them enters, the other adds a zero, which
    // changes nothing but perhaps the sign of a zero (see noiseWideGrad).
    const TNoiseWideTable yFactors = noiseWideLoad(noiseWideFactors.y);
    const TNoiseWideTable zFactors = noiseWideLoad(noiseWideFactors.z);
    TNoiseWideTable parts[4];
    for (int32_t k = 0; k < 4; ++k) {
        const __m512d y = _mm512_set1_pd(k & 1 ? octave.yf - 1 : octave.yf);
        const __m512d z = _mm512_set1_pd(k & 2 ? octave.zf - 1 : octave.zf);
        parts[k] = {_mm512_fmadd_pd(z, zFactors.low, _mm512_mul_pd(y, yFactors.low)),
                    _mm512_fmadd_pd(z, zFactors.high, _mm512_mul_pd(y, yFactors.high))};
    }
    const TNoiseWideTable factors = noiseWideLoad(noiseWideFactors.x);
    const __m512d f = _mm512_set1_pd(frequency);
    const __m512d one = _mm512_set1_pd(1.0);
    // Halving is exact, so it gives the bits of the point form's division by 2.
    const __m512d half = _mm512_set1_pd(0.5);
    const __m512d v = _mm512_set1_pd(octave.v);
    const __m512d w = _mm512_set1_pd(octave.w);
    const __m512d a = _mm512_set1_pd(amplitude);
    const __m256i byteMask = _mm256_set1_epi32(255);
    TNoiseWideRowBlock block;
    for (int32_t first = 0; first < count; first += noiseWideRowBlock) {
        const int32_t points = std::min(noiseWideRowBlock, count - first);
        // First the offsets, fades and cell words of the block, then the gradients and lerps: in one
        // pass each step's lerps wait on its own gather, and the chain from gather to sum held the
        // processor up more than the extra stores and loads cost.
        for (int32_t i = 0; i < points; i += noiseWideLanes) {
            const __mmask8 lanes = points - i >= noiseWideLanes ? __mmask8(0xFF) : __mmask8((1u << (points - i)) - 1);
            const __m512d x = _mm512_mul_pd(_mm512_maskz_loadu_pd(lanes, xs + first + i), f);
            const __m512d xf = _mm512_sub_pd(x, _mm512_roundscale_pd(x, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC));
            const __m256i cell = _mm256_and_si256(_mm512_cvttpd_epi32(x), byteMask);
            // Each lane: the cell's word, its right neighbour's above it.
            _mm512_store_si512(block.ab + i, _mm512_i32gather_epi64(cell, octave.hashes, 4));
            _mm512_store_pd(block.xf + i, xf);
            _mm512_store_pd(block.u + i, noiseWideFade(xf));
        }
        for (int32_t i = 0; i < points; i += noiseWideLanes) {
            const __mmask8 lanes = points - i >= noiseWideLanes ? __mmask8(0xFF) : __mmask8((1u << (points - i)) - 1);
            const __m512i ab = _mm512_load_si512(block.ab + i);
            const __m512d xf = _mm512_load_pd(block.xf + i);
            const __m512d xf1 = _mm512_sub_pd(xf, one);
            const TNoiseWidePoints eight{xf, xf1, _mm512_load_pd(block.u + i), factors};
            const __m512d y1 =
                noiseWideLerp(noiseWideCorner(eight, parts[0], ab, _mm512_srli_epi64(ab, 32)),
                              noiseWideCorner(eight, parts[1], _mm512_srli_epi64(ab, 8), _mm512_srli_epi64(ab, 40)), v);
            const __m512d y2 = noiseWideLerp(
                noiseWideCorner(eight, parts[2], _mm512_srli_epi64(ab, 16), _mm512_srli_epi64(ab, 48)),
                noiseWideCorner(eight, parts[3], _mm512_srli_epi64(ab, 24), _mm512_srli_epi64(ab, 56)), v);
            const __m512d n = _mm512_mul_pd(_mm512_add_pd(noiseWideLerp(y1, y2, w), one), half);
            double* at = total + first + i;
            _mm512_mask_storeu_pd(at, lanes, _mm512_add_pd(_mm512_maskz_loadu_pd(lanes, at), _mm512_mul_pd(n, a)));
        }
    }
    return true;
}

namespace {

// The permutation's 256 bytes in four registers.
struct TNoiseWideBytes {
    __m512i p[4];
};

[[gnu::target("avx512f,avx512bw,avx512vbmi")]] inline TNoiseWideBytes noiseWidePermutationBytes()
{
    const TNoiseWidePermutation& permutation = noiseWidePermutation();
    TNoiseWideBytes bytes;
    for (int32_t r = 0; r < 4; ++r)
        bytes.p[r] = _mm512_load_si512(permutation.bytes + r * noiseWideBytes);
    return bytes;
}

// The gradient of points whose x, y and z each have their own lanes, z's part already multiplied
// by its factor (zParts): x and y times their factors added in two fused steps. Each product is
// exact, and where a coordinate does not enter its product is a zero, so each sum rounds as the
// point form's one sum of two coordinates, but for the sign of a zero (see noiseWideGrad).
[[gnu::target("avx512f,avx512bw,avx512vbmi")]] inline __m512d noiseWidePointGrad(const TNoiseWideTable& xFactors,
                                                                                 const TNoiseWideTable& yFactors,
                                                                                 const TNoiseWideTable& zParts,
                                                                                 __m512i h, __m512d x, __m512d y)
{
    const __m512d yz = _mm512_fmadd_pd(y, _mm512_permutex2var_pd(yFactors.low, h, yFactors.high),
                                       _mm512_permutex2var_pd(zParts.low, h, zParts.high));
    return _mm512_fmadd_pd(x, _mm512_permutex2var_pd(xFactors.low, h, xFactors.high), yz);
}

// Corners of a lattice cell.
constexpr int32_t noiseWideCorners = 8;

// What the points' gradients look up.
struct TNoisePointTables {
    const TNoiseWideTable& xFactors;
    const TNoiseWideTable& yFactors;
};

// The gradient at the corner whose hashes (one byte a point) are at hash.
[[gnu::target("avx512f,avx512bw,avx512vbmi")]] inline __m512d noiseWidePointAt(const TNoisePointTables& tables,
                                                                               const uint8_t* hash, __m512d x,
                                                                               __m512d y, const TNoiseWideTable& zParts)
{
    const __m512i h = _mm512_cvtepu8_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(hash)));
    return noiseWidePointGrad(tables.xFactors, tables.yFactors, zParts, h, x, y);
}

// The offsets in the cells, in one step: v less v rounded toward zero, which is exact, so it is
// the point form's v - trunc(v) but perhaps for the sign of a zero (see noiseWideGrad).
[[gnu::target("avx512f,avx512bw,avx512dq,avx512vbmi")]] inline __m512d noiseWideFraction(__m512d v)
{
    return _mm512_reduce_pd(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
}

// Byte indexes that take the low bytes of the eight 64-bit lanes of two registers, and those that
// join the first 16 (join16) or 32 (join32) bytes of two registers.
struct TNoiseWidePack {
    alignas(64) uint8_t lanes[noiseWideBytes] = {};
    alignas(64) uint8_t join16[noiseWideBytes] = {};
    alignas(64) uint8_t join32[noiseWideBytes] = {};
};

constexpr TNoiseWidePack noiseWidePack = [] {
    TNoiseWidePack t;
    for (int32_t j = 0; j < noiseWideBytes; ++j) {
        t.lanes[j] = uint8_t(j < 16 ? (j < 8 ? 8 * j : noiseWideBytes + 8 * (j - 8)) : 0);
        t.join16[j] = uint8_t(j < 32 ? (j < 16 ? j : noiseWideBytes + j - 16) : 0);
        t.join32[j] = uint8_t(j < 32 ? j : noiseWideBytes + j - 32);
    }
    return t;
}();

// The low bytes of the 64 lanes of eight registers, in order.
[[gnu::target("avx512f,avx512bw,avx512vbmi")]] inline __m512i noiseWidePackLowBytes(const __m512i (&q)[noiseWideLanes])
{
    const __m512i lanes = _mm512_load_si512(noiseWidePack.lanes);
    const __m512i join16 = _mm512_load_si512(noiseWidePack.join16);
    const __m512i join32 = _mm512_load_si512(noiseWidePack.join32);
    const __m512i a = _mm512_permutex2var_epi8(q[0], lanes, q[1]);
    const __m512i b = _mm512_permutex2var_epi8(q[2], lanes, q[3]);
    const __m512i c = _mm512_permutex2var_epi8(q[4], lanes, q[5]);
    const __m512i d = _mm512_permutex2var_epi8(q[6], lanes, q[7]);
    return _mm512_permutex2var_epi8(_mm512_permutex2var_epi8(a, join16, b), join32,
                                    _mm512_permutex2var_epi8(c, join16, d));
}

// What the first pass over 64 points leaves to the second: the offsets in the x and y cells and
// their fades, and the hashes of the eight corners, one byte a point. Held apart, each pass has
// short chains of dependent steps, so the processor overlaps more of its points.
struct TNoiseWideBlock {
    alignas(64) double xf[noiseWideBytes];
    alignas(64) double yf[noiseWideBytes];
    alignas(64) double u[noiseWideBytes];
    alignas(64) double v[noiseWideBytes];
    alignas(64) uint8_t hashes[noiseWideCorners][noiseWideBytes];
};

// The first pass for points from first (points of them, at most 64): offsets, fades and the
// corners' hashes. The byte permutes work on all 64 at once; byte sums wrap as the table's second
// copy does.
[[gnu::target("avx512f,avx512bw,avx512dq,avx512vbmi")]] void
noiseWideBlockCorners(const double* xs, const double* ys, int32_t first, int32_t points, __m512d f, __m512i zi,
                      const TNoiseWideBytes& bytes, TNoiseWideBlock& block)
{
    // The cells of each eight points in 64-bit lanes, whose low bytes are packed at the end: all
    // eight steps run, those past the points on no lanes, so that each step's lanes have their place.
    __m512i xq[noiseWideLanes];
    __m512i yq[noiseWideLanes];
#pragma GCC unroll 8
    for (int32_t i = 0; i < noiseWideBytes; i += noiseWideLanes) {
        const int32_t left = std::clamp(points - i, 0, noiseWideLanes);
        const __mmask8 lanes = __mmask8((1u << left) - 1);
        const __m512d x = _mm512_mul_pd(_mm512_maskz_loadu_pd(lanes, xs + first + i), f);
        const __m512d y = _mm512_mul_pd(_mm512_maskz_loadu_pd(lanes, ys + first + i), f);
        xq[i / noiseWideLanes] = _mm512_cvttpd_epi64(x);
        yq[i / noiseWideLanes] = _mm512_cvttpd_epi64(y);
        const __m512d xf = noiseWideFraction(x);
        const __m512d yf = noiseWideFraction(y);
        _mm512_store_pd(block.xf + i, xf);
        _mm512_store_pd(block.yf + i, yf);
        _mm512_store_pd(block.u + i, noiseWideFade(xf));
        _mm512_store_pd(block.v + i, noiseWideFade(yf));
    }
    const __m512i one8 = _mm512_set1_epi8(1);
    const __m512i xi = noiseWidePackLowBytes(xq);
    const __m512i yi = noiseWidePackLowBytes(yq);
    const __m512i pa = _mm512_add_epi8(noiseWideLookUp(bytes.p, xi), yi);
    const __m512i pb = _mm512_add_epi8(noiseWideLookUp(bytes.p, _mm512_add_epi8(xi, one8)), yi);
    const __m512i aa = _mm512_add_epi8(noiseWideLookUp(bytes.p, pa), zi);
    const __m512i ab = _mm512_add_epi8(noiseWideLookUp(bytes.p, _mm512_add_epi8(pa, one8)), zi);
    const __m512i ba = _mm512_add_epi8(noiseWideLookUp(bytes.p, pb), zi);
    const __m512i bb = _mm512_add_epi8(noiseWideLookUp(bytes.p, _mm512_add_epi8(pb, one8)), zi);
    const __m512i corners[noiseWideCorners] = {aa,
                                               ba,
                                               ab,
                                               bb,
                                               _mm512_add_epi8(aa, one8),
                                               _mm512_add_epi8(ba, one8),
                                               _mm512_add_epi8(ab, one8),
                                               _mm512_add_epi8(bb, one8)};
    for (int32_t c = 0; c < noiseWideCorners; ++c)
        _mm512_store_si512(block.hashes[c], noiseWideLookUp(bytes.p, corners[c]));
}

} // namespace

[[gnu::target("avx512f,avx512bw,avx512dq,avx512vbmi")]] bool noisePointsOctaveAvx512(const double* xs, const double* ys,
                                                                                     int32_t count, double reach,
                                                                                     double z, double frequency,
                                                                                     double amplitude, double* total)
{
    // The noise's halving goes into the amplitude: (n + 1) x (amplitude / 2) is the same real number
    // as ((n + 1) / 2) x amplitude, so it rounds the same while both halvings are exact. n + 1 is a
    // multiple of 2^-53, never subnormal; an amplitude whose half rounds is left to the point form.
    const double halfAmplitude = amplitude * 0.5;
    if (!(reach * frequency < noiseWideCellLimit) || !(halfAmplitude * 2.0 == amplitude))
        return false;
    const TNoiseAxis az = noiseAxis(z * frequency, 0);
    const __m512i zi = _mm512_set1_epi8(char(az.cell & 255));
    const TNoiseWideBytes bytes = noiseWidePermutationBytes();
    const TNoiseWideTable xFactors = noiseWideLoad(noiseWideFactors.x);
    const TNoiseWideTable yFactors = noiseWideLoad(noiseWideFactors.y);
    const TNoiseWideTable zFactors = noiseWideLoad(noiseWideFactors.z);
    const __m512d zf = _mm512_set1_pd(az.fraction);
    const __m512d zf1 = _mm512_set1_pd(az.fraction - 1);
    const TNoiseWideTable zParts0{_mm512_mul_pd(zf, zFactors.low), _mm512_mul_pd(zf, zFactors.high)};
    const TNoiseWideTable zParts1{_mm512_mul_pd(zf1, zFactors.low), _mm512_mul_pd(zf1, zFactors.high)};
    const __m512d w = _mm512_set1_pd(noiseFade(az.fraction));
    const __m512d f = _mm512_set1_pd(frequency);
    const __m512d one = _mm512_set1_pd(1.0);
    const __m512d a = _mm512_set1_pd(halfAmplitude);
    const TNoisePointTables tables{xFactors, yFactors};
    TNoiseWideBlock block;
    for (int32_t first = 0; first < count; first += noiseWideBytes) {
        const int32_t points = std::min(noiseWideBytes, count - first);
        noiseWideBlockCorners(xs, ys, first, points, f, zi, bytes, block);
        for (int32_t i = 0; i < points; i += noiseWideLanes) {
            const __mmask8 lanes = points - i >= noiseWideLanes ? __mmask8(0xFF) : __mmask8((1u << (points - i)) - 1);
            const __m512d xf = _mm512_load_pd(block.xf + i);
            const __m512d yf = _mm512_load_pd(block.yf + i);
            const __m512d u = _mm512_load_pd(block.u + i);
            const __m512d v = _mm512_load_pd(block.v + i);
            const __m512d xf1 = _mm512_sub_pd(xf, one);
            const __m512d yf1 = _mm512_sub_pd(yf, one);
            const auto hash = [&block, i ](int32_t c) __attribute__((always_inline))
            {
                return block.hashes[c] + i;
            };
            const __m512d y1 = noiseWideLerp(noiseWideLerp(noiseWidePointAt(tables, hash(0), xf, yf, zParts0),
                                                           noiseWidePointAt(tables, hash(1), xf1, yf, zParts0), u),
                                             noiseWideLerp(noiseWidePointAt(tables, hash(2), xf, yf1, zParts0),
                                                           noiseWidePointAt(tables, hash(3), xf1, yf1, zParts0), u),
                                             v);
            const __m512d y2 = noiseWideLerp(noiseWideLerp(noiseWidePointAt(tables, hash(4), xf, yf, zParts1),
                                                           noiseWidePointAt(tables, hash(5), xf1, yf, zParts1), u),
                                             noiseWideLerp(noiseWidePointAt(tables, hash(6), xf, yf1, zParts1),
                                                           noiseWidePointAt(tables, hash(7), xf1, yf1, zParts1), u),
                                             v);
            const __m512d n = _mm512_add_pd(noiseWideLerp(y1, y2, w), one);
            double* at = total + first + i;
            _mm512_mask_storeu_pd(at, lanes, _mm512_add_pd(_mm512_maskz_loadu_pd(lanes, at), _mm512_mul_pd(n, a)));
        }
    }
    return true;
}

[[gnu::target("avx512f,avx512bw,avx512vbmi")]] double noiseRowReach(const double* xs, int32_t count)
{
    __m512d reach = _mm512_setzero_pd();
    __mmask8 notNumbers = 0;
    for (int32_t i = 0; i < count; i += noiseWideLanes) {
        const __mmask8 lanes = count - i >= noiseWideLanes ? __mmask8(0xFF) : __mmask8((1u << (count - i)) - 1);
        const __m512d x = _mm512_maskz_loadu_pd(lanes, xs + i);
        notNumbers |= _mm512_cmp_pd_mask(x, x, _CMP_UNORD_Q);
        reach = _mm512_max_pd(reach, _mm512_abs_pd(x));
    }
    return notNumbers != 0 ? std::numeric_limits<double>::infinity() : _mm512_reduce_max_pd(reach);
}

} // namespace tolv
