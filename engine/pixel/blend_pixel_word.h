#pragma once

#include <cstdint>

#include "engine/pixel/blend_modes.h"
#include "engine/pixel/blend_word.h"

// The 32-bit blend kernels as pure functions of whole pixel words (0xAARRGGBB): destination d,
// source s, opacity o (0..255); each returns the new destination. The public byte-pointer
// kernels (blend_pixel.h) and the row compositors share them.

namespace tolv {

namespace blendmode {

// X for the three colour channels at once (alpha byte 0). Separable modes apply their channel
// function to B, G and R; the others work on the whole pixel.
template <class M>
[[gnu::always_inline]] inline uint32_t modeColour(uint32_t d, uint32_t s)
{
    if constexpr (requires { M::channel(0u, 0u); }) {
        return M::channel(pixelChannel(d, 0), pixelChannel(s, 0))
            | (M::channel(pixelChannel(d, 8), pixelChannel(s, 8)) << 8)
            | (M::channel(pixelChannel(d, 16), pixelChannel(s, 16)) << 16);
    } else {
        return M::colour(d, s);
    }
}

// X already mixed with the destination by the weight e: R(X × e + D × (255 − e)), which is X
// at e = 255 and D at e = 0; add has the weight inside its function instead.
template <class M>
[[gnu::always_inline]] inline uint32_t modeMixed(uint32_t d, uint32_t s, uint32_t e)
{
    if constexpr (requires { M::weighted(0u, 0u, 0u); }) {
        return M::weighted(pixelChannel(d, 0), pixelChannel(s, 0), e)
            | (M::weighted(pixelChannel(d, 8), pixelChannel(s, 8), e) << 8)
            | (M::weighted(pixelChannel(d, 16), pixelChannel(s, 16), e) << 16);
    } else {
        return mixColour(modeColour<M>(d, s), d, e);
    }
}

} // namespace blendmode

// Normal blend keeping the destination alpha. e = R(sa × o) covers every case of the kernel:
// e = 0 (zero opacity or source alpha) leaves the colour, e = 255 (opaque source at full
// opacity) copies it.
[[gnu::always_inline]] inline uint32_t blendNormalKeptWord(uint32_t d, uint32_t s, uint32_t o)
{
    const uint32_t e = div255Round(pixelAlpha(s) * o);
    return (d & 0xff000000u) | mixColour(s, d, e);
}

// The straight-alpha "source over" colour: ((255 − e) × da × Dc + P × Sc) / m per channel,
// truncating, with P = sa × o, e = R(P) and m = 255 × da + P − da × e (m > 0). Channels where
// Dc = Sc come out unchanged by the arithmetic itself.
[[gnu::always_inline]] inline uint32_t normalOverColour(uint32_t d, uint32_t s, uint32_t p, uint32_t e, uint32_t m)
{
    const int32_t kd = static_cast<int32_t>((255u - e) * pixelAlpha(d));
    const int32_t ks = static_cast<int32_t>(p);
    const int32_t mi = static_cast<int32_t>(m);
    const float recip = 1.0f / static_cast<float>(mi);
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int32_t n =
            kd * static_cast<int32_t>(pixelChannel(d, shift)) + ks * static_cast<int32_t>(pixelChannel(s, shift));
        out |= static_cast<uint32_t>(divideExact(n, mi, recip)) << shift;
    }
    return out;
}

// Normal blend with full alpha handling.
[[gnu::always_inline]] inline uint32_t blendNormalAlphaWord(uint32_t d, uint32_t s, uint32_t o)
{
    const uint32_t da = pixelAlpha(d);
    const uint32_t p = pixelAlpha(s) * o;
    const uint32_t e = div255Round(p);
    const uint32_t m = 255u * da + p - da * e;
    // m = 0 only for a transparent destination under zero weight; the guard keeps the unused
    // division defined without a branch.
    const uint32_t over = normalOverColour(d, s, p, e, m | static_cast<uint32_t>(m == 0));
    return selectWord(m == 0, d, over | (div255Round(m) << 24));
}

// The alpha-kept frame of the mode kernels: e = R(sa × o), X mixed by e (mixed(e), which is
// modeMixed), alpha unchanged.
template <class M, class Mixed>
[[gnu::always_inline]] inline uint32_t blendKeptWordMixed(uint32_t d, uint32_t s, uint32_t o, Mixed mixed)
{
    if constexpr (requires { M::skipsGreyDestination; }) {
        // Hue needs a hue to keep; a grey destination has none.
        if (pixelChannel(d, 0) == pixelChannel(d, 8) && pixelChannel(d, 8) == pixelChannel(d, 16))
            return d;
    }
    const uint32_t e = div255Round(pixelAlpha(s) * o);
    return (d & 0xff000000u) | mixed(e);
}

template <class M>
[[gnu::always_inline]] inline uint32_t blendKeptWord(uint32_t d, uint32_t s, uint32_t o)
{
    return blendKeptWordMixed<M>(d, s, o, [d, s](uint32_t e) { return blendmode::modeMixed<M>(d, s, e); });
}

// The full-alpha frame of the mode kernels: X mixed by e (mixed(e), which is modeMixed), then
// weighted against the normal-over colour by how much of the result's alpha the destination
// contributes.
template <class Mixed>
[[gnu::always_inline]] inline uint32_t blendFullWordMixed(uint32_t d, uint32_t s, uint32_t o, Mixed mixed)
{
    const uint32_t da = pixelAlpha(d);
    const uint32_t p = pixelAlpha(s) * o;
    const uint32_t e = div255Round(p);
    const uint32_t m = 255u * da + p - da * e;
    const uint32_t x = mixed(e);
    // R(255 × w) = w for w up to 256, so the opaque destination needs no separate case.
    const uint32_t w = div255Round(da * ((m + 510u) >> 8));
    // Every case is computed and one selected, so that row loops over separable modes
    // vectorise. m = 0 only for a transparent destination under zero weight, which keeps the
    // pixel; the guard keeps the unused division defined.
    const uint32_t over = normalOverColour(d, s, p, e, m | static_cast<uint32_t>(m == 0));
    const uint32_t colour = selectWord(w >= 255u, x, mixColour(x, over, w));
    return selectWord(m == 0, d, colour | (div255Round(m) << 24));
}

template <class M>
[[gnu::always_inline]] inline uint32_t blendFullWord(uint32_t d, uint32_t s, uint32_t o)
{
    return blendFullWordMixed(d, s, o, [d, s](uint32_t e) { return blendmode::modeMixed<M>(d, s, e); });
}

// The inverse blend with full alpha handling; it divides with truncation throughout.
[[gnu::always_inline]] inline uint32_t blendInverseAlphaWord(uint32_t d, uint32_t s, uint32_t o)
{
    const int32_t da = static_cast<int32_t>(pixelAlpha(d));
    const int32_t p = static_cast<int32_t>(pixelAlpha(s) * o);
    const int32_t c = p / 255;
    const int32_t m = p - c * da + 255 * da;
    if (m == 0)
        return d;
    const int32_t t = ((65025 - p) / 255) * da;
    const int32_t a = m / 255;
    const int32_t w = a * da / 255;
    uint32_t out = static_cast<uint32_t>(a) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const int32_t dc = static_cast<int32_t>(pixelChannel(d, shift));
        const int32_t sc = static_cast<int32_t>(pixelChannel(s, shift));
        const int32_t n = (dc * t + sc * p) / m;
        const int32_t inv = dc + ((255 - 2 * dc) * ((255 - sc) * c / 255)) / 255;
        out |= static_cast<uint32_t>(((255 - w) * n + w * inv) / 255) << shift;
    }
    return out;
}

// One channel of the alpha-kept inverse: Dc + ((255 − 2Dc) × k) / 255, the division truncating
// toward zero; k (0..255) is how far the channel moves toward its opposite.
[[gnu::always_inline]] constexpr uint32_t inverseChannel(uint32_t dc, uint32_t k)
{
    const int32_t d = static_cast<int32_t>(dc);
    return static_cast<uint32_t>(d + ((255 - 2 * d) * static_cast<int32_t>(k)) / 255);
}

// (C × k + D × (256 − k)) >> 8 for the colour channels, k 0..256: the quick mix of a colour into
// an opaque destination.
[[gnu::always_inline]] constexpr uint32_t mixColour256(uint32_t c, uint32_t d, uint32_t k)
{
    const uint32_t ik = 256u - k;
    const uint32_t rb = (c & 0x00ff00ffu) * k + (d & 0x00ff00ffu) * ik;
    const uint32_t g = pixelChannel(c, 8) * k + pixelChannel(d, 8) * ik;
    return ((rb >> 8) & 0x00ff00ffu) | ((g >> 8) << 8);
}

// A paint colour c over d at strength h with full alpha handling, as fills and masked coverage
// use it: an opaque colour at full strength replaces the pixel, a transparent pixel takes the
// colour with alpha T(h × ca), an opaque one keeps its alpha.
[[gnu::always_inline]] inline uint32_t blendColourOverWord(uint32_t d, uint32_t c, uint32_t h)
{
    const uint32_t ca = pixelAlpha(c);
    const uint32_t da = pixelAlpha(d);
    if (ca == 255u && h == 255u)
        return c;
    if (da == 0)
        return withAlpha(c, h * ca / 255u);
    return da == 255u ? blendNormalKeptWord(d, c, h) : blendNormalAlphaWord(d, c, h);
}

} // namespace tolv
