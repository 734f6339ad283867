#pragma once

#include <cstdint>

namespace tolv {

// Lanes of 32-bit integers and of single floats, lanes wide: eight (one AVX2 register) for most
// callers, sixteen where a loop runs one AVX-512 register at a time.
template <int lanes>
struct TBlurVectors {
    typedef int32_t Ints __attribute__((vector_size(4 * lanes)));
    typedef float Floats __attribute__((vector_size(4 * lanes)));
};
template <int lanes>
using TBlurLanesOf = typename TBlurVectors<lanes>::Ints;
template <int lanes>
using TBlurFloatsOf = typename TBlurVectors<lanes>::Floats;
using TBlurLanes = TBlurLanesOf<8>;
using TBlurFloats = TBlurFloatsOf<8>;

// The helpers below are always inlined: the kernels built for AVX2 and AVX-512 call them, and a copy
// built for the baseline (an unoptimised build keeps one) would take the lanes through memory.

// floor(n / d) lane by lane, for 0 <= n, 1 <= d, n / d < 256 and n + d < 2^31: the quotients of
// the blurs' means, whose numerators are at most 255 times their divisors. The quotient is
// estimated in single floats as n x (1 / d) and then corrected by one step each way.
//
// Why that is exact: float(n), float(d), the reciprocal and the product each round once, by a
// relative 2^-24 at most, so the estimate e is n / d times (1 + u) with |u| < 5 x 2^-24; as
// n / d < 2^8, |e - n / d| < 5 x 2^-16 < 1. Truncating e (never negative) thus gives t within
// one of q = floor(n / d). Then t d <= (q + 1) d <= n + d < 2^31 is exact in 32 bits, and the
// remainder n - t d lies in [d, 2d) when t = q - 1, in [0, d) when t = q and in [-d, 0) when
// t = q + 1: one step up where it reaches d and one step down where it is negative give q.
template <int lanes>
[[gnu::always_inline]] inline TBlurLanesOf<lanes> blurQuotients(TBlurLanesOf<lanes> n, TBlurLanesOf<lanes> d,
                                                                TBlurFloatsOf<lanes> reciprocal)
{
    TBlurLanesOf<lanes> t =
        __builtin_convertvector(__builtin_convertvector(n, TBlurFloatsOf<lanes>) * reciprocal, TBlurLanesOf<lanes>);
    const TBlurLanesOf<lanes> rest = n - t * d;
    // A true comparison is -1 in its lane.
    t -= rest >= d;
    t += rest < 0;
    return t;
}

template <int lanes>
[[gnu::always_inline]] inline TBlurFloatsOf<lanes> blurReciprocals(TBlurLanesOf<lanes> d)
{
    return 1.0f / __builtin_convertvector(d, TBlurFloatsOf<lanes>);
}

template <int lanes>
[[gnu::always_inline]] inline TBlurLanesOf<lanes> blurQuotients(TBlurLanesOf<lanes> n, TBlurLanesOf<lanes> d)
{
    return blurQuotients<lanes>(n, d, blurReciprocals<lanes>(d));
}

[[gnu::always_inline]] inline TBlurLanes blurQuotients(TBlurLanes n, TBlurLanes d, TBlurFloats reciprocal)
{
    return blurQuotients<8>(n, d, reciprocal);
}

[[gnu::always_inline]] inline TBlurFloats blurReciprocals(TBlurLanes d)
{
    return blurReciprocals<8>(d);
}

[[gnu::always_inline]] inline TBlurLanes blurQuotients(TBlurLanes n, TBlurLanes d)
{
    return blurQuotients<8>(n, d);
}

// The widest window whose means blurMeanQuotients takes: its divisors, the count times an alpha, stay
// at most 64 x 255 = 16320.
constexpr int32_t blurMeanCountMax = 64;

// The reciprocals blurMeanQuotients takes: the single float nearest 1 / d, one step up (its bits as a
// whole number plus one), so never below 1 / d and at most 1 / d (1 + 3 x 2^-24) above it.
template <int lanes>
[[gnu::always_inline]] inline TBlurFloatsOf<lanes> blurMeanReciprocals(TBlurLanesOf<lanes> d)
{
    return TBlurFloatsOf<lanes>(TBlurLanesOf<lanes>(blurReciprocals<lanes>(d)) + 1);
}

[[gnu::always_inline]] inline TBlurFloats blurMeanReciprocals(TBlurLanes d)
{
    return blurMeanReciprocals<8>(d);
}

// floor(n / d) lane by lane for 0 <= n <= 255 d and 1 <= d <= 255 x blurMeanCountMax, reciprocal
// blurMeanReciprocals(d): the means of the box windows, by one product and no correction step.
//
// Why that is exact: write n = q d + r, 0 <= r < d, q <= 255; n < 2^23 is a float exactly. The product
// n x reciprocal is at least n / d >= q, and q is a float, so its rounding is at least q. It is at most
// (q + 1 - 1 / d)(1 + 3 x 2^-24) < q + 1 - 1 / d + 768 x 2^-24, and rounding it (below 256) adds at most
// 256 x 2^-24: below q + 1 - 1 / d + 2^-14, which is below q + 1 as d < 2^14. Truncating gives q.
template <int lanes>
[[gnu::always_inline]] inline TBlurLanesOf<lanes> blurMeanQuotients(TBlurLanesOf<lanes> n,
                                                                    TBlurFloatsOf<lanes> reciprocal)
{
    return __builtin_convertvector(__builtin_convertvector(n, TBlurFloatsOf<lanes>) * reciprocal, TBlurLanesOf<lanes>);
}

[[gnu::always_inline]] inline TBlurLanes blurMeanQuotients(TBlurLanes n, TBlurFloats reciprocal)
{
    return blurMeanQuotients<8>(n, reciprocal);
}

// floor(n / d) for the means of 8-bit box windows, 0 <= n <= 255 d, as the high half of the 16-bit
// product n x multiplier shifted right by shift, the one multiply that sixteen 16-bit lanes do at once.
//
// Why that is exact: with k = 16 + shift, multiplier = ceil(2^k / d) = (2^k + e) / d, 0 <= e < d, and
// n x multiplier / 2^k = n / d + n e / (d 2^k). Where 255 d e < 2^k, n e < 2^k and the added part is
// below 1 / d; n / d lies at least 1 / d below the next whole number, so the floor of the product
// over 2^k (the high half's floor and then the shift's) is floor(n / d). set() takes the least k from
// 16 that keeps the multiplier below 2^16 and 255 d e below 2^k, for counts whose sums 255 d fit in
// 16 bits, and is false where none does: a count of 1 (whose mean is its sample) and some above 185.
struct TByteMeanDivisor {
    uint16_t multiplier = 0;
    int32_t shift = 0;

    bool set(int32_t count)
    {
        constexpr int64_t sumLimit = int64_t(1) << 16;
        if (count < 2 || 255 * int64_t(count) >= sumLimit)
            return false;
        for (int32_t k = 16;; ++k) {
            const int64_t power = int64_t(1) << k;
            const int64_t m = (power + count - 1) / count;
            if (m >= sumLimit)
                return false;
            if (255 * int64_t(count) * (m * count - power) < power) {
                multiplier = uint16_t(m);
                shift = k - 16;
                return true;
            }
        }
    }
    uint32_t of(uint32_t n) const { return (n * multiplier) >> 16 >> shift; }
};

} // namespace tolv
