#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/pixel/pixel_vectors.h"

// The normal blend with full alpha handling (op 40) over whole blocks of pixels, one vector lane
// per pixel. Every case of the op (transparent, opaque or translucent destination, opaque source
// at full opacity) ends in the same truncating division floor((A × Dc + B × Sc) / W) with
// per-lane weights, always W = A + B:
// - a translucent destination: A = (255 − e) × da, B = P, W = m, the normal-over colour;
// - an opaque destination: A = 255 − e, B = e, W = 255, which is R(Dc × (255 − e) + Sc × e)
//   because R truncates below 65536 (the coverage form: A = 256 − k, B = k, W = 256);
// - a copied colour: A = 0, B = W.
// So no lane needs a branch, and the only per-case work is choosing weights.
//
// The division: numerators stay below 2^24 and W below 2^17, so every product, sum and
// remainder below is an exact float, fused or not. The quotient estimate uses a reciprocal
// lowered by between 2^-13 and 2^-10 relative, which keeps it strictly below n / W and less
// than 0.25 below it (n / W < 256); the floor of the estimate is thus q or q − 1, and one
// remainder test settles which.
//
// The helpers pass vectors by reference: they are instantiated outside the AVX2 loop before
// being inlined into it, and a by-value vector there would be a (needless) ABI question.

namespace tolv {

namespace normalalpha {

template <class V>
[[gnu::always_inline]] inline void mulLow16(typename V::u32& out, const typename V::u32& a, const typename V::u32& b)
{
    using H = typename V::u16;
    out = reinterpret_cast<typename V::u32>(reinterpret_cast<const H&>(a) * reinterpret_cast<const H&>(b));
}

// One byte per lane; written as an initialiser, which the compiler turns into one widening load.
template <class V, int... I>
[[gnu::always_inline]] inline void loadBytes(typename V::u32& out, const uint8_t* bytes,
                                             std::integer_sequence<int, I...>)
{
    out = typename V::u32{bytes[I]...};
}

template <class V>
[[gnu::always_inline]] inline void toFloat(typename V::f32& out, const typename V::u32& x)
{
    out = __builtin_convertvector(reinterpret_cast<const typename V::i32&>(x), typename V::f32);
}

// out |= floor(n / w) << shift for one channel; lowInv is the lowered reciprocal of w.
template <class V>
[[gnu::always_inline]] inline void addQuotient(typename V::u32& out, const typename V::f32& n, const typename V::f32& w,
                                               const typename V::f32& lowInv, int shift)
{
    using I = typename V::i32;
    I q = __builtin_convertvector(n * lowInv, I);
    const typename V::f32 rem = n - __builtin_convertvector(q, typename V::f32) * w;
    q -= rem >= w;
    out |= reinterpret_cast<typename V::u32>(q) << shift;
}

// The three colour channels of floor((A × Dc + B × Sc) / (A + B)), A + B > 0; sourceChannel(sc,
// shift) gives Sc as floats.
template <class V, class SourceChannel>
[[gnu::always_inline]] inline void weightedColour(typename V::u32& out, const typename V::u32& d,
                                                  const typename V::u32& a, const typename V::u32& b,
                                                  SourceChannel sourceChannel)
{
    using F = typename V::f32;
    F af;
    F bf;
    toFloat<V>(af, a);
    toFloat<V>(bf, b);
    const F wf = af + bf;
    F lowInv;
    lanesLowReciprocal(lowInv, wf);
    out = typename V::u32{};
    for (int shift = 0; shift < 24; shift += 8) {
        typename V::u32 dByte = d & 0xffu;
        if (shift != 0)
            lanesByte(dByte, d, shift);
        F dc;
        F sc;
        toFloat<V>(dc, dByte);
        sourceChannel(sc, shift);
        addQuotient<V>(out, af * dc + bf * sc, wf, lowInv, shift);
    }
}

} // namespace normalalpha

// Op 40 of a source row at opacity o > 0 over V::lanes pixels. With o > 0 the weight m is 0 only
// where both alphas are 0, and such a pixel stays as it is.
template <class V>
[[gnu::always_inline]] inline void blendNormalAlphaBlock(const uint32_t* src, uint32_t* dst, uint32_t o)
{
    using U = typename V::u32;
    U s;
    U d;
    std::memcpy(&s, src, sizeof s);
    std::memcpy(&d, dst, sizeof d);
    const U da = d >> 24;
    U p;
    U e;
    U kd;
    normalalpha::mulLow16<V>(p, s >> 24, U{} + o);
    lanesDiv255Round(e, p);
    const U ie = 255u - e;
    normalalpha::mulLow16<V>(kd, da, ie);
    const U m = kd + p;
    const auto opaque = da == 255u;
    // Where m = 0 (both alphas 0) the weights A = 1, B = 0 keep the colour, and R(0) the alpha.
    const U a = kd + (m == 0u ? 1u : 0u);
    U colour;
    normalalpha::weightedColour<V>(colour, d, opaque ? ie : a, opaque ? e : p, [&s](typename V::f32& sc, int shift) {
        U sByte = s & 0xffu;
        if (shift != 0)
            lanesByte(sByte, s, shift);
        normalalpha::toFloat<V>(sc, sByte);
    });
    // R(m) is 255 for every opaque destination, so the alpha needs no case of its own.
    U alpha;
    lanesDiv255Round(alpha, m);
    const U out = colour | (alpha << 24);
    std::memcpy(dst, &out, sizeof out);
}

// Op 40 of a coverage row over V::lanes pixels: the paint colour c through coverage v with
// k = (v × (o + 1)) >> 8. A transparent destination takes c with alpha k; an opaque c at k = 255
// replaces the pixel; an opaque destination takes (Cc × k + Dc × (256 − k)) >> 8; any other the
// normal-over colour of c at strength k. Zero coverage leaves the pixel.
template <class V>
[[gnu::always_inline]] inline void blendByModeNormalAlphaBlock(const uint8_t* cover, uint32_t* dst, uint32_t c,
                                                               uint32_t o)
{
    using U = typename V::u32;
    U d;
    std::memcpy(&d, dst, sizeof d);
    U v;
    normalalpha::loadBytes<V>(v, cover, std::make_integer_sequence<int, V::lanes>{});
    const uint32_t ca = c >> 24;
    const U da = d >> 24;
    U k;
    U p;
    U e;
    U kd;
    normalalpha::mulLow16<V>(k, v, U{} + (o + 1u));
    k >>= 8;
    normalalpha::mulLow16<V>(p, k, U{} + ca);
    lanesDiv255Round(e, p);
    normalalpha::mulLow16<V>(kd, da, 255u - e);
    const U m = kd + p;
    const auto empty = da == 0u;
    // An opaque colour at k = 255 replaces the pixel; k never reaches 256.
    const auto copied = empty | (k == (ca == 255u ? 255u : 256u));
    // A copied lane takes the opaque destination's weights at k = 256, which give Cc exactly;
    // m > 0 in every lane left to the general weights: da > 0, and e < 255 unless copied.
    const auto quick = copied | (da == 255u);
    const U kq = copied ? U{} + 256u : k;
    U colour;
    normalalpha::weightedColour<V>(
        colour, d, quick ? 256u - kq : kd, quick ? kq : p,
        [c](typename V::f32& sc, int shift) { sc = typename V::f32{} + static_cast<float>((c >> shift) & 0xffu); });
    // R(m) is 255 for an opaque destination and for an opaque colour at k = 255.
    U alpha;
    lanesDiv255Round(alpha, m);
    alpha = empty ? k : alpha;
    const U out = v == 0u ? d : colour | (alpha << 24);
    std::memcpy(dst, &out, sizeof out);
}

} // namespace tolv
