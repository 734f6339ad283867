#pragma once

#include <cstdint>

namespace tolv {

// Eight lanes of 32-bit integers and of single floats.
using TBlurLanes = int32_t __attribute__((vector_size(32)));
using TBlurFloats = float __attribute__((vector_size(32)));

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
inline TBlurLanes blurQuotients(TBlurLanes n, TBlurLanes d, TBlurFloats reciprocal)
{
    TBlurLanes t = __builtin_convertvector(__builtin_convertvector(n, TBlurFloats) * reciprocal, TBlurLanes);
    const TBlurLanes rest = n - t * d;
    // A true comparison is -1 in its lane.
    t -= rest >= d;
    t += rest < 0;
    return t;
}

inline TBlurFloats blurReciprocals(TBlurLanes d)
{
    const TBlurFloats one = {1, 1, 1, 1, 1, 1, 1, 1};
    return one / __builtin_convertvector(d, TBlurFloats);
}

inline TBlurLanes blurQuotients(TBlurLanes n, TBlurLanes d)
{
    return blurQuotients(n, d, blurReciprocals(d));
}

} // namespace tolv
