#include "engine/pixel/area_rows.h"

#include <algorithm>

#include "engine/pixel/area_sample.h"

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

// One destination pixel's taps of one source row; Taps 0 for a count known only at run time.
template <int32_t Taps>
void areaAddPixel(const uint32_t* p, const uint32_t* wx, int32_t taps, uint32_t wy, TAreaSums& sums)
{
    const int32_t n = Taps > 0 ? Taps : taps;
    uint64_t sl = 0;
    uint64_t sb = 0;
    uint64_t sg = 0;
    uint64_t sr = 0;
    uint64_t sw = 0;
    for (int32_t k = 0; k < n; ++k) {
        const uint32_t w = wx[k] * wy / 255;
        const uint32_t l = (p[k] >> 24) * w / 255;
        sw += w;
        sl += l;
        sb += uint64_t(p[k] & 255) * l;
        sg += uint64_t((p[k] >> 8) & 255) * l;
        sr += uint64_t((p[k] >> 16) & 255) * l;
    }
    sums.l += sl;
    sums.b += sb;
    sums.g += sg;
    sums.r += sr;
    sums.w += sw;
}

template <int32_t Taps>
void areaAddRow(const uint32_t* row, const TAreaAxis& axis, uint32_t wy, TAreaSums* sums)
{
    for (int32_t i = 0; i < axis.count; ++i)
        areaAddPixel<Taps>(row + (axis.first[size_t(i)] - axis.origin), axis.weightsOf(i), axis.taps, wy, sums[i]);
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
    for (int32_t i = 0; i < count; ++i) {
        const int64_t s0 = int64_t(d0 + i) * step;
        const TAreaFootprint f(s0, 0, step, 0);
        uint32_t* w = weights.data() + size_t(i) * size_t(taps);
        for (int64_t c = f.c0; c <= f.c1; ++c)
            w[c - f.c0] = f.columnWeight(c);
    }
}

void areaRowAdd(const uint32_t* row, const TAreaAxis& axis, uint32_t wy, TAreaSums* sums)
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

void areaRowFinish(const TAreaSums* sums, int32_t count, uint32_t* out)
{
    for (int32_t i = 0; i < count; ++i) {
        const TAreaSums& s = sums[i];
        if (s.l == 0) {
            out[i] = 0;
        } else if (s.w < areaQuotientWeightLimit) {
            const double perL = 1.0 / double(s.l);
            const auto quotient = [perL](uint64_t n) { return uint32_t(double(n) * perL + areaQuotientNudge); };
            const uint32_t alpha = uint32_t(double(255 * s.l) / double(s.w) + areaQuotientNudge);
            out[i] = (alpha << 24) | (quotient(s.r) << 16) | (quotient(s.g) << 8) | quotient(s.b);
        } else {
            const uint32_t alpha = uint32_t(255 * s.l / s.w);
            out[i] = (alpha << 24) | (uint32_t(s.r / s.l) << 16) | (uint32_t(s.g / s.l) << 8) | uint32_t(s.b / s.l);
        }
    }
}

} // namespace tolv
