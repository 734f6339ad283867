#include "engine/pixel/area_rows.h"

#include <algorithm>
#include <type_traits>

#include "engine/pixel/area_sample.h"
#include "engine/pixel/kernel_isa.h"

namespace tolv {

namespace {

constexpr int32_t areaFixedShift = 16;

// Below this weight sum the quotients floor(n / d) go through doubles, exactly: every divisor (l
// or w, with l <= w) lies below 2^32, every numerator (255 l, channel l) below 2^40 and every
// quotient below 2^8. Where n / d = q + f, f is 0 or lies in [1 / d, 1 - 1 / d], so at least
// 2^-32 away from the next integer up and, unless 0, from q. The double result (n x (1 / d),
// rounded twice) is within 2^-44 of n / d; nudged up by 2^-36 it lies in (q, q + 1) and truncates
// to q, also where n / d is q exactly.
constexpr uint64_t areaQuotientWeightLimit = uint64_t(1) << 32;
constexpr double areaQuotientNudge = 1.0 / double(uint64_t(1) << 36);

// x / 255 for 0 <= x <= 255 x 255, as a multiply and a shift that vector lanes do at once.
inline __attribute__((always_inline)) uint32_t areaDiv255(uint32_t x)
{
    return (x * 32897u) >> 23;
}

// Every destination pixel's taps of one source row; Taps 0 for a count known only at run time.
// With a fixed count a pixel's sums over one row stay below taps x 255 x 255 and are summed in
// 32 bits, so the loop runs over eight pixels at once where the processor has the lanes.
template <int32_t Taps>
inline __attribute__((always_inline)) void areaAddRow(const uint32_t* row, const TAreaAxis& axis, uint32_t wy,
                                                      TAreaSums& sums)
{
    using Sum = std::conditional_t<(Taps > 0), uint32_t, uint64_t>;
    const int32_t n = Taps > 0 ? Taps : axis.taps;
    const int32_t count = axis.count;
    const int32_t* offsets = axis.offsets.data();
    const uint32_t* weights = axis.weights.data();
    uint64_t* sumL = sums.l.data();
    uint64_t* sumB = sums.b.data();
    uint64_t* sumG = sums.g.data();
    uint64_t* sumR = sums.r.data();
    uint64_t* sumW = sums.w.data();
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t* p = row + offsets[i];
        const uint32_t* wx = weights + size_t(i) * size_t(n);
        Sum sl = 0;
        Sum sb = 0;
        Sum sg = 0;
        Sum sr = 0;
        Sum sw = 0;
        for (int32_t k = 0; k < n; ++k) {
            const uint32_t w = areaDiv255(wx[k] * wy);
            const uint32_t l = areaDiv255((p[k] >> 24) * w);
            sw += w;
            sl += l;
            sb += Sum(p[k] & 255) * l;
            sg += Sum((p[k] >> 8) & 255) * l;
            sr += Sum((p[k] >> 16) & 255) * l;
        }
        sumL[i] += sl;
        sumB[i] += sb;
        sumG[i] += sg;
        sumR[i] += sr;
        sumW[i] += sw;
    }
}

} // namespace

void TAreaAxis::make(int64_t step, int32_t d0, int32_t n)
{
    count = std::max(n, 0);
    first.assign(size_t(count), 0);
    taps = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int64_t s0 = int64_t(d0 + i) * step;
        first[size_t(i)] = s0 >> areaFixedShift;
        taps = int32_t(std::max<int64_t>(taps, ((s0 + step) >> areaFixedShift) - first[size_t(i)] + 1));
    }
    weights.assign(size_t(count) * size_t(taps), 0);
    origin = count > 0 ? first.front() : 0;
    end = count > 0 ? first.back() + taps : 0;
    offsets.assign(size_t(count), 0);
    for (int32_t i = 0; i < count; ++i)
        offsets[size_t(i)] = int32_t(first[size_t(i)] - origin);
    for (int32_t i = 0; i < count; ++i) {
        const int64_t s0 = int64_t(d0 + i) * step;
        const TAreaFootprint f(s0, 0, step, 0);
        uint32_t* w = weights.data() + size_t(i) * size_t(taps);
        for (int64_t c = f.c0; c <= f.c1; ++c)
            w[c - f.c0] = f.columnWeight(c);
    }
}

void TAreaSums::reset(int32_t count)
{
    for (std::vector<uint64_t>* sum : {&l, &b, &g, &r, &w})
        sum->assign(size_t(std::max(count, 0)), 0);
}

[[gnu::always_inline]] inline void areaRowAddBody(const uint32_t* row, const TAreaAxis& axis, uint32_t wy,
                                                  TAreaSums& sums)
{
    switch (axis.taps) {
    case 2:
        areaAddRow<2>(row, axis, wy, sums);
        break;
    case 3:
        areaAddRow<3>(row, axis, wy, sums);
        break;
    case 4:
        areaAddRow<4>(row, axis, wy, sums);
        break;
    default:
        areaAddRow<0>(row, axis, wy, sums);
        break;
    }
}
TOLV_KERNEL_AVX2(void, areaRowAdd, (const uint32_t* row, const TAreaAxis& axis, uint32_t wy, TAreaSums& sums),
                 (row, axis, wy, sums))

void areaRowFinish(const TAreaSums& sums, int32_t count, uint32_t* out)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint64_t l = sums.l[size_t(i)];
        const uint64_t w = sums.w[size_t(i)];
        const uint64_t r = sums.r[size_t(i)];
        const uint64_t g = sums.g[size_t(i)];
        const uint64_t b = sums.b[size_t(i)];
        if (l == 0) {
            out[i] = 0;
        } else if (w < areaQuotientWeightLimit) {
            const double perL = 1.0 / double(l);
            const auto quotient = [perL](uint64_t n) { return uint32_t(double(n) * perL + areaQuotientNudge); };
            const uint32_t alpha = uint32_t(double(255 * l) / double(w) + areaQuotientNudge);
            out[i] = (alpha << 24) | (quotient(r) << 16) | (quotient(g) << 8) | quotient(b);
        } else {
            const uint32_t alpha = uint32_t(255 * l / w);
            out[i] = (alpha << 24) | (uint32_t(r / l) << 16) | (uint32_t(g / l) << 8) | uint32_t(b / l);
        }
    }
}

} // namespace tolv
