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
inline TBlurLanesOf<lanes> blurQuotients(TBlurLanesOf<lanes> n, TBlurLanesOf<lanes> d, TBlurFloatsOf<lanes> reciprocal)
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
inline TBlurFloatsOf<lanes> blurReciprocals(TBlurLanesOf<lanes> d)
{
    return 1.0f / __builtin_convertvector(d, TBlurFloatsOf<lanes>);
}

template <int lanes>
inline TBlurLanesOf<lanes> blurQuotients(TBlurLanesOf<lanes> n, TBlurLanesOf<lanes> d)
{
    return blurQuotients<lanes>(n, d, blurReciprocals<lanes>(d));
}

inline TBlurLanes blurQuotients(TBlurLanes n, TBlurLanes d, TBlurFloats reciprocal)
{
    return blurQuotients<8>(n, d, reciprocal);
}

inline TBlurFloats blurReciprocals(TBlurLanes d)
{
    return blurReciprocals<8>(d);
}

inline TBlurLanes blurQuotients(TBlurLanes n, TBlurLanes d)
{
    return blurQuotients<8>(n, d);
}

} // namespace tolv
