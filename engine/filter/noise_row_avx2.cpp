#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter/noise_row_octave.h"

// Four points a step in double lanes. The operations are those of the baseline form in the same
// order, and the functions are built for AVX2 without FMA: a fused multiply-add rounds once where
// the baseline rounds twice, which would change the bits.
namespace tolv {

namespace {

// Cells the 32-bit conversion holds exactly.
constexpr double noiseRowCellLimit = 2147483648.0;

[[gnu::target("avx2")]] inline __m256d noiseRowFade(__m256d t)
{
    const __m256d t3 = _mm256_mul_pd(_mm256_mul_pd(t, t), t);
    const __m256d inner = _mm256_sub_pd(_mm256_mul_pd(t, _mm256_set1_pd(6.0)), _mm256_set1_pd(15.0));
    return _mm256_mul_pd(t3, _mm256_add_pd(_mm256_mul_pd(t, inner), _mm256_set1_pd(10.0)));
}

[[gnu::target("avx2")]] inline __m256d noiseRowLerp(__m256d a, __m256d b, __m256d t)
{
    return _mm256_add_pd(a, _mm256_mul_pd(t, _mm256_sub_pd(b, a)));
}

// noiseGrad on four hashes (in the low byte of 64-bit lanes): the coordinate picks as blends,
// the signs as flips of the sign bit, which is what multiplying by -1 does.
[[gnu::target("avx2")]] inline __m256d noiseRowGrad(__m256i h, __m256d x, __m256d y, __m256d z)
{
    const __m256d signBit = _mm256_set1_pd(-0.0);
    const __m256d first = _mm256_blendv_pd(x, y, _mm256_castsi256_pd(_mm256_slli_epi64(h, 60)));
    const __m256d belowFour =
        _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_and_si256(h, _mm256_set1_epi64x(12)), _mm256_setzero_si256()));
    const __m256d twelveOrFourteen =
        _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_and_si256(h, _mm256_set1_epi64x(13)), _mm256_set1_epi64x(12)));
    const __m256d second = _mm256_blendv_pd(_mm256_blendv_pd(z, y, belowFour), x, twelveOrFourteen);
    const __m256d firstSign = _mm256_castsi256_pd(_mm256_slli_epi64(h, 63));
    const __m256d secondSign = _mm256_and_pd(_mm256_castsi256_pd(_mm256_slli_epi64(h, 62)), signBit);
    return _mm256_add_pd(_mm256_xor_pd(first, firstSign), _mm256_xor_pd(second, secondSign));
}

// The gradient of corner k (byte k of the packed hashes) when four points share one hash: its
// part without x from the octave's table, with x (or -x) added where the gradient has x.
[[gnu::target("avx2")]] inline __m256d noiseRowSharedGrad(const TNoiseRowOctave& octave, int32_t k, uint32_t packed,
                                                          __m256d x)
{
    const uint32_t h = packed >> (8 * k) & 15;
    const __m256d part = _mm256_set1_pd(octave.gradPart[k][h]);
    const __m256d sign = _mm256_castsi256_pd(_mm256_set1_epi64x(int64_t(noiseGradXSign[h])));
    const __m256d used = _mm256_castsi256_pd(_mm256_set1_epi64x(int64_t(noiseGradXUsed[h])));
    return _mm256_blendv_pd(part, _mm256_add_pd(_mm256_xor_pd(x, sign), part), used);
}

} // namespace

[[gnu::target("avx2")]] bool noiseRowOctaveAvx2(TNoiseRowOctave& octave, const double* xs, int32_t count,
                                                double frequency, double amplitude, double* total)
{
    alignas(32) int32_t cells[TNoiseRowOctave::chunk];
    alignas(32) double fractions[TNoiseRowOctave::chunk];
    const __m256d f = _mm256_set1_pd(frequency);
    const __m256d limit = _mm256_set1_pd(noiseRowCellLimit);
    const __m256d absMask = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
    __m128i lo = _mm_set1_epi32(INT32_MAX);
    __m128i hi = _mm_set1_epi32(INT32_MIN);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m256d v = _mm256_mul_pd(_mm256_loadu_pd(xs + i), f);
        // Not-a-number compares false and is left to the baseline form with the rest.
        if (_mm256_movemask_pd(_mm256_cmp_pd(_mm256_and_pd(v, absMask), limit, _CMP_LT_OQ)) != 0xF)
            return false;
        const __m256d whole = _mm256_round_pd(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
        const __m128i cell = _mm256_cvttpd_epi32(v);
        _mm256_store_pd(fractions + i, _mm256_sub_pd(v, whole));
        _mm_store_si128(reinterpret_cast<__m128i*>(cells + i), cell);
        lo = _mm_min_epi32(lo, cell);
        hi = _mm_max_epi32(hi, cell);
    }
    alignas(16) int32_t los[4];
    alignas(16) int32_t his[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(los), lo);
    _mm_store_si128(reinterpret_cast<__m128i*>(his), hi);
    int64_t low = std::min({los[0], los[1], los[2], los[3]});
    int64_t high = std::max({his[0], his[1], his[2], his[3]});
    for (; i < count; ++i) {
        const double v = xs[i] * frequency;
        if (!(std::fabs(v) < noiseRowCellLimit))
            return false;
        const double whole = std::trunc(v);
        fractions[i] = v - whole;
        cells[i] = int32_t(whole);
        low = std::min<int64_t>(low, cells[i]);
        high = std::max<int64_t>(high, cells[i]);
    }
    octave.buildHashes(low, high);
    octave.buildGradientParts();

    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d yf = _mm256_set1_pd(octave.yf);
    const __m256d zf = _mm256_set1_pd(octave.zf);
    const __m256d yf1 = _mm256_set1_pd(octave.yf - 1);
    const __m256d zf1 = _mm256_set1_pd(octave.zf - 1);
    const __m256d v = _mm256_set1_pd(octave.v);
    const __m256d w = _mm256_set1_pd(octave.w);
    const __m256d a = _mm256_set1_pd(amplitude);
    const __m128i byteMask = _mm_set1_epi32(255);
    const auto* table = reinterpret_cast<const long long*>(octave.hashes);
    // Halving is exact, so it gives the bits of the point form's division by 2.
    const __m256d half = _mm256_set1_pd(0.5);
    const int32_t whole4 = count & ~3;
    for (i = 0; i < whole4; i += 4) {
        const __m128i cell = _mm_load_si128(reinterpret_cast<const __m128i*>(cells + i));
        const __m256d xf = _mm256_load_pd(fractions + i);
        const __m256d xf1 = _mm256_sub_pd(xf, one);
        const __m256d u = noiseRowFade(xf);
        // Four points in one cell (most of them at the low octaves) share their hashes.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(cell, _mm_set1_epi32(cells[i]))) == 0xFFFF) {
            const uint32_t pa = octave.hashes[cells[i] & 255];
            const uint32_t pb = octave.hashes[(uint32_t(cells[i]) + 1) & 255];
            const __m256d y1 = noiseRowLerp(
                noiseRowLerp(noiseRowSharedGrad(octave, 0, pa, xf), noiseRowSharedGrad(octave, 0, pb, xf1), u),
                noiseRowLerp(noiseRowSharedGrad(octave, 1, pa, xf), noiseRowSharedGrad(octave, 1, pb, xf1), u), v);
            const __m256d y2 = noiseRowLerp(
                noiseRowLerp(noiseRowSharedGrad(octave, 2, pa, xf), noiseRowSharedGrad(octave, 2, pb, xf1), u),
                noiseRowLerp(noiseRowSharedGrad(octave, 3, pa, xf), noiseRowSharedGrad(octave, 3, pb, xf1), u), v);
            const __m256d n = _mm256_mul_pd(_mm256_add_pd(noiseRowLerp(y1, y2, w), one), half);
            _mm256_storeu_pd(total + i, _mm256_add_pd(_mm256_loadu_pd(total + i), _mm256_mul_pd(n, a)));
            continue;
        }
        // Each lane: the cell's word, its right neighbour's above it; noiseRowGrad reads the low
        // four bits of a lane.
        const __m256i ab = _mm256_i32gather_epi64(table, _mm_and_si128(cell, byteMask), 4);
        const __m256d y1 = noiseRowLerp(
            noiseRowLerp(noiseRowGrad(ab, xf, yf, zf), noiseRowGrad(_mm256_srli_epi64(ab, 32), xf1, yf, zf), u),
            noiseRowLerp(noiseRowGrad(_mm256_srli_epi64(ab, 8), xf, yf1, zf),
                         noiseRowGrad(_mm256_srli_epi64(ab, 40), xf1, yf1, zf), u),
            v);
        const __m256d y2 = noiseRowLerp(noiseRowLerp(noiseRowGrad(_mm256_srli_epi64(ab, 16), xf, yf, zf1),
                                                     noiseRowGrad(_mm256_srli_epi64(ab, 48), xf1, yf, zf1), u),
                                        noiseRowLerp(noiseRowGrad(_mm256_srli_epi64(ab, 24), xf, yf1, zf1),
                                                     noiseRowGrad(_mm256_srli_epi64(ab, 56), xf1, yf1, zf1), u),
                                        v);
        const __m256d n = _mm256_mul_pd(_mm256_add_pd(noiseRowLerp(y1, y2, w), one), half);
        _mm256_storeu_pd(total + i, _mm256_add_pd(_mm256_loadu_pd(total + i), _mm256_mul_pd(n, a)));
    }
    for (; i < count; ++i)
        total[i] += octave.noiseAt(cells[i] & 255, fractions[i]) * amplitude;
    return true;
}

} // namespace tolv
