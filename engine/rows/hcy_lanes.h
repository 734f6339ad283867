#pragma once

#include <cstdint>
#include <cstring>

#include "engine/pixel/blend_modes.h"
#include "engine/pixel/colour_model.h"
#include "engine/pixel/pixel_vectors.h"

// rgbToHcy and hcyToRgb (engine/pixel/colour_model.h) over several pixels at once in double lanes: the same
// double operations in the same order, every branch computed and one selected per lane, so each
// lane gives the scalar form's result bit for bit. The code that runs them must not fuse a
// product and a sum (no FMA in its target), or the roundings would differ.

namespace tolv {

// Two pixels per SSE2 register, four per AVX2 register. L is the comparison result of D.
struct THcyVec2 {
    static constexpr int32_t lanes = 2;
    using D [[gnu::vector_size(16)]] = double;
    using L [[gnu::vector_size(16)]] = int64_t;
    using I [[gnu::vector_size(8)]] = int32_t;
    using U [[gnu::vector_size(8)]] = uint32_t;
};

struct THcyVec4 {
    static constexpr int32_t lanes = 4;
    using D [[gnu::vector_size(32)]] = double;
    using L [[gnu::vector_size(32)]] = int64_t;
    using I [[gnu::vector_size(16)]] = int32_t;
    using U [[gnu::vector_size(16)]] = uint32_t;
};

// Byte 0, 1 or 2 (shift 0, 8, 16) of every pixel as a double. Vectors go by reference, so that
// no call passes one in registers.
template <class H>
[[gnu::always_inline]] inline void hcyLanesChannel(typename H::D& out, const typename H::U& p, int shift)
{
    if constexpr (H::lanes == 2) {
        // The compiler converts a two-lane integer vector one lane at a time; SSE2 converts the
        // low two lanes of a register at once.
        TPixelVec4::u32 wide{p[0], p[1], 0u, 0u};
        wide = (wide >> shift) & 0xffu;
        out = reinterpret_cast<typename H::D>(_mm_cvtepi32_pd(reinterpret_cast<__m128i>(wide)));
    } else {
        out = __builtin_convertvector(reinterpret_cast<typename H::I>((p >> shift) & 0xffu), typename H::D);
    }
}

// rgbToHcy of H::lanes pixels.
template <class H>
[[gnu::always_inline]] inline blendmode::THcyParts<typename H::D> hcyLanesOf(const uint32_t* pixels)
{
    using D = typename H::D;
    typename H::U p;
    std::memcpy(&p, pixels, sizeof p);
    D ri;
    D gi;
    D bi;
    hcyLanesChannel<H>(ri, p, 16);
    hcyLanesChannel<H>(gi, p, 8);
    hcyLanesChannel<H>(bi, p, 0);
    const D r = ri / 255.0;
    const D g = gi / 255.0;
    const D b = bi / 255.0;
    const D luma = g * colourLumaG + r * colourLumaR + b * colourLumaB;
    const D mx0 = r > g ? r : g;
    const D mx = mx0 > b ? mx0 : b;
    const D mn0 = r < g ? r : g;
    const D mn = mn0 < b ? mn0 : b;
    const typename H::L grey = mx == mn;
    const D chroma = mx - mn;
    // Grey lanes divide by 1 instead of 0 and take hue -1 below.
    const D divisor = grey ? D{} + 1.0 : chroma;
    const typename H::L rMax = r == mx;
    const typename H::L gMax = g == mx;
    const D q = (rMax ? g - b : gMax ? b - r : r - g) * 60.0 / divisor;
    D hue = rMax ? q : q + (gMax ? D{} + 120.0 : D{} + 240.0);
    hue = hue < 0.0 ? hue + 360.0 : hue;
    const typename H::L white = (ri == 255.0) & (gi == 255.0) & (bi == 255.0);
    const typename H::L black = (ri == 0.0) & (gi == 0.0) & (bi == 0.0);
    blendmode::THcyParts<D> v;
    v.hue = grey ? D{} - 1.0 : hue;
    v.chroma = grey ? D{} : chroma;
    v.luma = white ? D{} + 1.0 : black ? D{} : luma;
    return v;
}

// int(x × 255) held to 0..255, a NaN giving 0, as a double.
template <class D>
[[gnu::always_inline]] inline void hcyLanesFractionToByte(D& out, const D& x)
{
    const D v = x * 255.0;
    const D low = v > 0.0 ? v : D{};
    out = low >= 255.0 ? D{} + 255.0 : low;
}

// hcyToRgb of every lane, written as 0x00RRGGBB words.
template <class H>
[[gnu::always_inline]] inline void hcyLanesToRgb(const blendmode::THcyParts<typename H::D>& v, uint32_t* out)
{
    using D = typename H::D;
    using L = typename H::L;
    // A grey lane (chroma 0 or hue -1) runs the coloured path with hue 0 and chroma 0: f, x and
    // the weighted terms are 0, m is the luma exactly and neither clip applies, so all three
    // channels come out as the luma's byte, which is what the scalar form gives it.
    const L grey = (v.chroma == 0.0) | (v.hue == -1.0);
    const D hue = grey ? D{} : v.hue;
    const D chroma = grey ? D{} : v.chroma;
    const D luma = v.luma;
    const D s = hue / 60.0;
    // Truncated through int32. hcyLanesOf gives hues in [0, 360) beside the grey -1, so every
    // sector lies in 0..5 and the scalar form's black for other sectors cannot arise.
    const D sector = __builtin_convertvector(__builtin_convertvector(s, typename H::I), D);
    const L s0 = sector == 0.0;
    const L s1 = sector == 1.0;
    const L s2 = sector == 2.0;
    const L s3 = sector == 3.0;
    const L s4 = sector == 4.0;
    const L s5 = sector == 5.0;
    const D pairStart = sector < 2.0 ? D{} : sector < 4.0 ? D{} + 2.0 : D{} + 4.0;
    const D offset = (s - pairStart) - 1.0;
    const D f = 1.0 - reinterpret_cast<D>(reinterpret_cast<L>(offset) & 0x7fffffffffffffffll);
    const D x = chroma * f;
    // The weights of the largest and the middle channel: sectors 0 and 5 peak in R, 1 and 2 in
    // G, 3 and 4 in B; the middle one is G, R, B, G, R, B.
    const D wMx = (s1 | s2) ? D{} + colourLumaG : (s3 | s4) ? D{} + colourLumaB : D{} + colourLumaR;
    const D wMd = (s0 | s3) ? D{} + colourLumaG : (s1 | s4) ? D{} + colourLumaR : D{} + colourLumaB;
    const D m = luma - (wMx * chroma + wMd * x);
    const L low = m < 0.0;
    const L high = m + chroma > 1.0;
    // A lane needs at most one of the two quotients of the clipped cases: one division serves both.
    const D q = (low ? m : 1.0 - luma) / (low ? wMx + wMd * f : 1.0 - wMx - wMd * f);
    const D kLow = chroma + q;
    const D kHigh = q;
    const D mnHigh = luma - (wMx * kHigh + wMd * f * kHigh);
    D mx;
    D md;
    D mn;
    hcyLanesFractionToByte(mx, low ? kLow : high ? mnHigh + kHigh : m + chroma);
    hcyLanesFractionToByte(md, low ? f * kLow : high ? mnHigh + f * kHigh : m + x);
    hcyLanesFractionToByte(mn, low ? D{} : high ? mnHigh : m);
    const auto place = [&](const L& takesMx, const L& takesMd) {
        return reinterpret_cast<typename H::U>(__builtin_convertvector(takesMx       ? mx
                                                                           : takesMd ? md
                                                                                     : mn,
                                                                       typename H::I));
    };
    const typename H::U rgb =
        (place(s0 | s5, s1 | s4) << 16) | (place(s1 | s2, s0 | s3) << 8) | place(s3 | s4, s2 | s5);
    std::memcpy(out, &rgb, sizeof rgb);
}

} // namespace tolv
