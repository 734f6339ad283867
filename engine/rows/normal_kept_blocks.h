#pragma once

#include <cstdint>
#include <cstring>

#include "engine/pixel/pixel_vectors.h"

// The normal blend keeping the destination alpha (op 6) over whole blocks of pixels: the colour
// R(Sc × e + Dc × (255 − e)) with e = R(sa × o), in 16-bit lanes. Blue and red share one 32-bit
// lane as two 16-bit halves, green and alpha another, so that every product is one 16-bit
// multiply; each sum stays at most 255 × 255 and R's steps at most 65280, inside 16 bits. The
// alpha half is computed and dropped: the destination keeps its own.

namespace tolv {

namespace normalkept {

template <class V>
[[gnu::always_inline]] inline void asPairs(typename V::u16& out, const typename V::u32& x)
{
    out = reinterpret_cast<typename V::u16>(x);
}

// R(x) = ((x + 1) + ((x + 1) >> 8)) >> 8 in every 16-bit half, as the high half of the product
// (x + 1) × 257: both floor((t + floor(t / 256)) / 256) and floor(257 t / 65536) with t = x + 1,
// and t + t / 256 never reaches the next multiple of 256 that t + floor(t / 256) lies below.
template <class V>
[[gnu::always_inline]] inline void div255RoundHalves(typename V::u16& x)
{
    lanesDiv255RoundHalves(x);
}

} // namespace normalkept

// out becomes the op 6 result of source block s onto destination block d. opaqueDestination says
// every alpha of d is 255, which the result then keeps whatever the alpha half beside green holds.
template <class V, bool opaqueDestination = false>
[[gnu::always_inline]] inline void normalKeptBlockValue(const typename V::u32& s, const typename V::u32& d, uint32_t o,
                                                        typename V::u32& out)
{
    using U = typename V::u32;
    using H = typename V::u16;
    const U sourceAlpha = s >> 24;
    const bool opaqueSource = lanesAllTrue(reinterpret_cast<typename V::i32>(sourceAlpha == 255u));
    // Opaque source at full opacity replaces the colour (e = 255, where the mix gives Sc exactly).
    if (o == 255u && opaqueSource) {
        out = (d & 0xff000000u) | (s & 0x00ffffffu);
        return;
    }
    // e in both halves of each 32-bit lane, and 255 − e beside it. Under an opaque block e is
    // R(255 × o) = o in every lane, which layers at partial opacity mostly are.
    H ePair = H{} + static_cast<uint16_t>(o);
    if (!opaqueSource) {
        H sa;
        normalkept::asPairs<V>(sa, sourceAlpha);
        H e = sa * static_cast<uint16_t>(o);
        normalkept::div255RoundHalves<V>(e);
        U eLane = reinterpret_cast<U>(e);
        eLane |= eLane << 16;
        normalkept::asPairs<V>(ePair, eLane);
    }
    const H iePair = 255 - ePair;
    H sRb;
    H dRb;
    H sGa;
    H dGa;
    normalkept::asPairs<V>(sRb, s & 0x00ff00ffu);
    normalkept::asPairs<V>(dRb, d & 0x00ff00ffu);
    // Green and alpha are the high bytes of the two halves: a 16-bit shift brings them down alone.
    normalkept::asPairs<V>(sGa, s);
    normalkept::asPairs<V>(dGa, d);
    sGa >>= 8;
    dGa >>= 8;
    H rb = sRb * ePair + dRb * iePair;
    H ga = sGa * ePair + dGa * iePair;
    normalkept::div255RoundHalves<V>(rb);
    normalkept::div255RoundHalves<V>(ga);
    if constexpr (opaqueDestination)
        out = reinterpret_cast<U>(rb) | reinterpret_cast<U>(ga << 8) | 0xff000000u;
    else
        out = (d & 0xff000000u) | reinterpret_cast<U>(rb) | ((reinterpret_cast<U>(ga) & 0xffu) << 8);
}

// The op 6 result of the source block at src onto the destination block at dst, in place; with
// opaqueDestination (every destination alpha 255) as normalKeptBlockValue says.
template <class V, bool opaqueDestination = false>
[[gnu::always_inline]] inline void blendNormalKeptBlock(const uint32_t* src, uint32_t* dst, uint32_t o)
{
    using U = typename V::u32;
    U s;
    U d;
    std::memcpy(&s, src, sizeof s);
    // Whole blocks of transparent source leave the destination (e = 0, where the mix gives Dc
    // exactly) without touching it: layers are mostly made of such runs and of opaque ones.
    if (lanesAllTrue(reinterpret_cast<typename V::i32>((s >> 24) == 0u)))
        return;
    // Onto opaque pixels an opaque block at full opacity is itself, alpha and all.
    if constexpr (opaqueDestination)
        if (o == 255u && lanesAllTrue(reinterpret_cast<typename V::i32>((s >> 24) == 255u))) {
            std::memcpy(dst, &s, sizeof s);
            return;
        }
    std::memcpy(&d, dst, sizeof d);
    U out;
    normalKeptBlockValue<V, opaqueDestination>(s, d, o, out);
    std::memcpy(dst, &out, sizeof out);
}

} // namespace tolv
