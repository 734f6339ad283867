#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/pixel/div255.h"
#include "engine/pixel/pixel_vectors.h"
#include "engine/pixel/soft_light_roots.h"

// The per-channel functions X = f(D, S) of the blend modes, D the destination and S the source
// channel (0..255). Each result lies in 0..255. The kernel frames (blend_pixel_word.h) mix X
// with the destination by the effective source weight.

namespace tolv::blendmode {

// The functions that are templates take one channel value (uint32_t) or lanes of them: four in
// SSE2 lanes (TPixelVec4::u32), where x86 has no 32-bit multiply and no integer division, or
// eight in AVX2 lanes (TPixelVec8::u32), or sixteen in AVX-512 lanes (TPixelVec16::u32). Their products go through
// channelProduct, whose factors stay below 2^15 so that SSE2 lanes multiply as 16-bit halves, and R through
// channelDiv255Round.

template <class T>
struct TChannelLanes {
    using V = void;
};

template <>
struct TChannelLanes<TPixelVec4::u32> {
    using V = TPixelVec4;
};

template <>
struct TChannelLanes<TPixelVec8::u32> {
    using V = TPixelVec8;
};

template <>
struct TChannelLanes<TPixelVec16::u32> {
    using V = TPixelVec16;
};

template <class T>
concept CChannelLanes = !std::is_void_v<typename TChannelLanes<T>::V>;

template <class T>
[[gnu::always_inline]] constexpr T channelProduct(T a, T b)
{
    if constexpr (std::is_same_v<T, TPixelVec4::u32>)
        return reinterpret_cast<T>(_mm_madd_epi16(reinterpret_cast<__m128i>(a), reinterpret_cast<__m128i>(b)));
    else
        return a * b;
}

template <class T>
[[gnu::always_inline]] constexpr T channelDiv255Round(T x)
{
    return ((x + 1u) + ((x + 1u) >> 8)) >> 8;
}

// floor(n / w) for 0 <= n <= 65280 and 1 <= w <= 256. In lanes it is the float quotient
// truncated: where n / w is not an integer it lies at least 1 / w from both neighbours, while its
// rounding error stays below n / (w × 2^24) < 1 / (256 w), so the truncation is exact.
template <class T>
[[gnu::always_inline]] constexpr T channelQuotient(T n, T w)
{
    if constexpr (CChannelLanes<T>) {
        using I = typename TChannelLanes<T>::V::i32;
        using F = typename TChannelLanes<T>::V::f32;
        const F q =
            __builtin_convertvector(reinterpret_cast<I>(n), F) / __builtin_convertvector(reinterpret_cast<I>(w), F);
        return reinterpret_cast<T>(__builtin_convertvector(q, I));
    } else {
        return n / w;
    }
}

struct TMul {
    template <class T>
    [[gnu::always_inline]] static constexpr T channel(T d, T s)
    {
        return channelDiv255Round(channelProduct(s, d));
    }
};

struct TDiv {
    template <class T>
    [[gnu::always_inline]] static constexpr T channel(T d, T s)
    {
        const T q = channelQuotient(d << 8, s + 1u);
        return q < 255u ? q : T{} + 255u;
    }
};

struct TOverlay {
    // 511, not 510: the light half is one step darker than a mirrored dark half would be.
    template <class T>
    [[gnu::always_inline]] static constexpr T channel(T d, T s)
    {
        return d < 128u ? channelDiv255Round(channelProduct(d + d, s))
                        : 255u - channelDiv255Round(channelProduct(511u - (d + d), 255u - s));
    }
};

struct TScreen {
    template <class T>
    [[gnu::always_inline]] static constexpr T channel(T d, T s)
    {
        return 255u - channelDiv255Round(channelProduct(255u - s, 255u - d));
    }
};

struct TLight {
    template <class T>
    [[gnu::always_inline]] static constexpr T channel(T d, T s)
    {
        return d > s ? d : s;
    }
};

struct TDark {
    template <class T>
    [[gnu::always_inline]] static constexpr T channel(T d, T s)
    {
        return d < s ? d : s;
    }
};

struct TDiff {
    template <class T>
    [[gnu::always_inline]] static constexpr T channel(T d, T s)
    {
        return d > s ? d - s : s - d;
    }
};

struct TExclusion {
    template <class T>
    [[gnu::always_inline]] static constexpr T channel(T d, T s)
    {
        return s + d - channelDiv255Round(channelProduct(s + s, d));
    }
};

struct TDodge {
    template <class T>
    [[gnu::always_inline]] static constexpr T channel(T d, T s)
    {
        const T q = channelQuotient(d << 8, 256u - s);
        return q < 255u ? q : T{} + 255u;
    }
};

struct TBurn {
    template <class T>
    [[gnu::always_inline]] static constexpr T channel(T d, T s)
    {
        const T q = channelQuotient((255u - d) << 8, s + 1u);
        return 255u - (q < 255u ? q : T{} + 255u);
    }
};

// a × d × d for a × d <= 65025 and d <= 255, so below 2^24: in lanes a float product, exact
// at that size.
template <class T>
[[gnu::always_inline]] constexpr T channelSquareProduct(T a, T d)
{
    const T ad = channelProduct(a, d);
    if constexpr (CChannelLanes<T>) {
        using I = typename TChannelLanes<T>::V::i32;
        using F = typename TChannelLanes<T>::V::f32;
        const F p =
            __builtin_convertvector(reinterpret_cast<I>(ad), F) * __builtin_convertvector(reinterpret_cast<I>(d), F);
        return reinterpret_cast<T>(__builtin_convertvector(p, I));
    } else {
        return ad * d;
    }
}

// The soft-light root of d: int(255 × √(d / 255)), which is ⌊√(255 d)⌋, the same number. In
// lanes the float square root of 255 d (exact as a float, the root correctly rounded) truncates
// to it: below an integer k <= 255 the root of an integer stays more than 1/512 away from k.
template <class T>
[[gnu::always_inline]] inline T channelSoftLightRoot(T d)
{
    if constexpr (CChannelLanes<T>) {
        using I = typename TChannelLanes<T>::V::i32;
        using F = typename TChannelLanes<T>::V::f32;
        F r = __builtin_convertvector(reinterpret_cast<I>(d * 255u), F);
        lanesSqrt(r);
        return reinterpret_cast<T>(__builtin_convertvector(r, I));
    } else {
        return softLightRoots[d];
    }
}

// Both halves are computed and one selected, with the other half's weight held at 0 so that no
// lane wraps: the dark half for S < 128, the light half (the root curve) above.
struct TSoftLight {
    template <class T>
    [[gnu::always_inline]] static T channel(T d, T s)
    {
        const T s2 = s + s;
        const T darkWeight = s < 128u ? 255u - s2 : T{};
        const T lightWeight = s < 128u ? T{} : s2 - 255u;
        const T dark = channelDiv255Round(channelProduct(d + d, s))
            + channelDiv255Round(channelDiv255Round(channelSquareProduct(darkWeight, d)));
        const T light = channelDiv255Round(channelProduct(lightWeight, channelSoftLightRoot(d)))
            + channelDiv255Round(channelProduct(510u - s2, d));
        return s < 128u ? dark : light;
    }
};

struct THardLight {
    template <class T>
    [[gnu::always_inline]] static constexpr T channel(T d, T s)
    {
        return s < 128u ? channelDiv255Round(channelProduct(s + s, d))
                        : 255u - channelDiv255Round(channelProduct((255u - s) + (255u - s), 255u - d));
    }
};

// Add carries the source weight e inside its function: X = min(255, D + R(S × e)), and the
// kernels skip the mixing step for it.
struct TAdd {
    template <class T>
    [[gnu::always_inline]] static constexpr T weighted(T d, T s, T e)
    {
        const T x = d + channelDiv255Round(channelProduct(s, e));
        return x < 255u ? x : T{} + 255u;
    }
};

// The non-separable modes take hue, chroma and luma from one pixel or the other and convert
// back with the luma kept; X is the whole colour (alpha byte 0). parts picks the three from the
// destination's and the source's, in doubles or in double lanes (engine/rows/hcy_colour_row.h).
template <class T>
struct THcyParts {
    T hue;
    T chroma;
    T luma;
};

struct THue {
    static constexpr bool skipsGreyDestination = true; // alpha-kept form only
    template <class T>
    static THcyParts<T> parts(const THcyParts<T>& d, const THcyParts<T>& s)
    {
        return {s.hue, d.chroma, d.luma};
    }
    static uint32_t colour(uint32_t d, uint32_t s);
};

struct TSaturation {
    template <class T>
    static THcyParts<T> parts(const THcyParts<T>& d, const THcyParts<T>& s)
    {
        return {d.hue, s.chroma, d.luma};
    }
    static uint32_t colour(uint32_t d, uint32_t s);
};

struct TColor {
    template <class T>
    static THcyParts<T> parts(const THcyParts<T>& d, const THcyParts<T>& s)
    {
        return {s.hue, s.chroma, d.luma};
    }
    static uint32_t colour(uint32_t d, uint32_t s);
};

struct TLuminosity {
    template <class T>
    static THcyParts<T> parts(const THcyParts<T>& d, const THcyParts<T>& s)
    {
        return {d.hue, d.chroma, s.luma};
    }
    static uint32_t colour(uint32_t d, uint32_t s);
};

} // namespace tolv::blendmode
