/*
 * Computes the expected result of a blend for one pixel at a time. The row functions take the
 * destination word, a source word or a coverage value, and the blend settings; they pick the rule
 * by op number, deal with transparent and opaque special cases, and pass the rest to normal,
 * normalAlpha, kept, full or inverseAlpha. Those split the words into channels with TPx, mix them,
 * and pack them again. Nothing is kept between calls. Because results are compared exactly, the
 * choice between R, T and a shift by 8 in each formula is part of the rule and cannot be tidied
 * up.
 */
#pragma once

// A slow, literal reference of the 32-bit blend kernels and row compositors: every rule written
// out case by case with plain integer arithmetic on separate channels, against which the
// production code (word arithmetic, branch-free selects, vectorised loops) is checked bit for bit.

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/pixel/blend_params.h"
#include "engine/pixel/colour_model.h"

namespace blendref32 {

// The order carries meaning: nonSeparable treats Hue and everything after it as working on whole
// colours, so a new per-channel mode has to go before Hue.
enum TMode {
    Normal,
    Add,
    Mul,
    Div,
    Overlay,
    Screen,
    Light,
    Dark,
    Diff,
    Exclusion,
    Dodge,
    Burn,
    SoftLight,
    HardLight,
    Hue,
    Saturation,
    Color,
    Luminosity
};

// B, G, R, A as separate ints.
struct TPx {
    int c[4];
    explicit TPx(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            c[i] = static_cast<int>((v >> (8 * i)) & 0xff);
    }
    uint32_t word() const
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            // Without this check a channel of 256 would spill into the lowest bit of the next
            // channel and look like a different colour.
            if (c[i] < 0 || c[i] > 255)
                std::abort(); // a reference channel out of range is a fault in the formulas
            v |= static_cast<uint32_t>(c[i]) << (8 * i);
        }
        return v;
    }
    int& a() { return c[3]; }
};

// Gives x / 255 rounded down for x from 0 to 65789, which covers a product of two channels. Beyond
// that it can come out one lower: R(65790) is 257 although 65790 = 258 * 255. The formulas that
// feed it larger products depend on this.
inline int R(int x)
{
    return ((x + 1) + ((x + 1) >> 8)) >> 8;
}
inline int T(int x)
{
    return x / 255;
}

// Square root curve on the 0..255 scale, cut off and not rounded: entry 64 is 127.75 and becomes
// 127.
inline int sqrtEntry(int i)
{
    const double x = i / 255.0;
    return x == 0.0 ? 0 : static_cast<int>(std::sqrt(x) * 255.0);
}

// Blend result for one channel, with D from the destination and S from the source, before opacity
// is applied. Normal, Add and the whole-colour modes abort here, because kept and full handle them
// before calling.
inline int f(TMode mode, int D, int S)
{
    switch (mode) {
    case Mul:
        return R(S * D);
    case Div:
        // S + 1 keeps the divisor above zero. White (S = 255) gives D back, and black turns each
        // non-zero D into 255.
        return std::min(255, (D * 256) / (S + 1));
    case Overlay:
        // The upper half uses 511 - 2 * D, which runs from 255 down to 1 and never reaches 0. So D
        // = 255 with S = 0 gives 255 - R(255) = 254.
        return D < 128 ? R(2 * D * S) : 255 - R((511 - 2 * D) * (255 - S));
    case Screen:
        return 255 - R((255 - S) * (255 - D));
    case Light:
        return std::max(D, S);
    case Dark:
        return std::min(D, S);
    case Diff:
        return std::abs(D - S);
    case Exclusion:
        // The product can reach 130050, past the range where R is an exact division: white on
        // white gives 510 - R(130050) = 510 - 509 = 1.
        return S + D - R(2 * S * D);
    case Dodge:
        return std::min(255, (D * 256) / (256 - S));
    case Burn:
        // With S = 0 the divisor is 1, so D = 255 stays 255 while D = 254 already drops to 0.
        return 255 - std::min(255, ((255 - D) * 256) / (S + 1));
    case SoftLight:
        // The triple product goes far past R's exact range. For S = 0 and D = 255 the inner R
        // gives 65024, the outer one 254, so black slightly darkens white.
        return S < 128 ? R(2 * D * S) + R(R((255 - 2 * S) * D * D))
                       : R((2 * S - 255) * sqrtEntry(D)) + R((510 - 2 * S) * D);
    case HardLight:
        return S < 128 ? R(2 * S * D) : 255 - R(2 * (255 - S) * (255 - D));
    default:
        std::abort();
    }
}

inline bool nonSeparable(TMode m)
{
    return m >= Hue;
}

// X for the three channels of a non-separable mode.
inline void hcyX(TMode mode, uint32_t d, uint32_t s, int x[3])
{
    double dh, dc, dy, sh, sc, sy;
    tolv::rgbToHcy(d, dh, dc, dy);
    tolv::rgbToHcy(s, sh, sc, sy);
    int r, g, b;
    // Each mode swaps selected components of the destination for the source's, and Luminosity, the
    // last branch, takes just y from the source.
    if (mode == Hue)
        tolv::hcyToRgb(sh, dc, dy, r, g, b);
    else if (mode == Saturation)
        tolv::hcyToRgb(dh, sc, dy, r, g, b);
    else if (mode == Color)
        tolv::hcyToRgb(sh, sc, dy, r, g, b);
    else
        tolv::hcyToRgb(dh, dc, sy, r, g, b);
    // hcyToRgb delivers red first, while the callers index x like TPx, blue first.
    x[0] = b;
    x[1] = g;
    x[2] = r;
}

// Mixes colour by the source's coverage and leaves the destination's alpha alone.
inline uint32_t normal(uint32_t dw, uint32_t sw, int o)
{
    TPx d(dw), s(sw);
    const int sa = s.c[3];
    if (o == 0 || sa == 0)
        return dw;
    if (sa == 255 && o == 255) {
        for (int i = 0; i < 3; ++i)
            d.c[i] = s.c[i];
        return d.word();
    }
    const int e = o == 255 ? sa : R(sa * o);
    // The weights add up to 255, so the sum stays within R's exact range. For d = 200, s = 100 and
    // e = 128: 25400 + 12800 = 38200, which gives 149.
    for (int i = 0; i < 3; ++i)
        d.c[i] = R(d.c[i] * (255 - e) + s.c[i] * e);
    return d.word();
}

// Composites over a destination that may be partly transparent, so both colour and alpha change.
inline uint32_t normalAlpha(uint32_t dw, uint32_t sw, int o)
{
    TPx d(dw), s(sw);
    const int da = d.c[3];
    const int P = s.c[3] * o;
    const int e = R(P);
    // m is the combined coverage times 255, and equals the sum of the two colour weights below.
    // With da = 128, sa = 128 and o = 255: P = 32640, e = 128, m = 48896, so the new alpha is 191;
    // d = 200 and s = 100 mix to 133.
    const int m = 255 * da + P - da * e;
    // m is 0 only when both sides have no coverage, and the division below needs it non-zero.
    if (m == 0)
        return dw;
    for (int i = 0; i < 3; ++i)
        if (d.c[i] != s.c[i])
            d.c[i] = ((255 - e) * da * d.c[i] + P * s.c[i]) / m;
    d.c[3] = R(m);
    return d.word();
}

// Alpha-kept kernels, ops 7..11 and 13..24 (Normal goes to normal()).
inline uint32_t kept(TMode mode, uint32_t dw, uint32_t sw, int o)
{
    if (mode == Normal)
        return normal(dw, sw, o);
    TPx d(dw), s(sw);
    const int e = R(s.c[3] * o);
    if (mode == Add) {
        if (e == 0)
            return dw;
        // Add scales the source by e before adding and does not mix afterwards; full follows the
        // same rule.
        for (int i = 0; i < 3; ++i)
            d.c[i] = std::min(255, d.c[i] + R(s.c[i] * e));
        return d.word();
    }
    // Multiplying by white gives R(255 * D) = D, so leaving early changes no value.
    if (mode == Mul && s.c[0] == 255 && s.c[1] == 255 && s.c[2] == 255)
        return dw;
    // A destination reported with hue -1.0 is left unchanged in Hue mode. full has no such exit.
    if (mode == Hue) {
        double h, c, y;
        tolv::rgbToHcy(dw, h, c, y);
        if (h == -1.0)
            return dw;
    }
    if (e == 0)
        return dw;
    int x[3];
    if (nonSeparable(mode))
        hcyX(mode, dw, sw, x);
    else
        for (int i = 0; i < 3; ++i)
            x[i] = f(mode, d.c[i], s.c[i]);
    for (int i = 0; i < 3; ++i)
        d.c[i] = e == 255 ? x[i] : R(x[i] * e + d.c[i] * (255 - e));
    return d.word();
}

// Full-alpha kernels, ops 40..45 and 47..58.
inline uint32_t full(TMode mode, uint32_t dw, uint32_t sw, int o)
{
    if (mode == Normal)
        return normalAlpha(dw, sw, o);
    TPx d(dw), s(sw);
    const int da = d.c[3];
    const int P = s.c[3] * o;
    const int e = R(P);
    const int m = 255 * da + P - da * e;
    if (m == 0)
        return dw;
    int x[3];
    // Done once before the loop because these modes need all three channels together.
    if (nonSeparable(mode))
        hcyX(mode, dw, sw, x);
    for (int i = 0; i < 3; ++i) {
        if (mode == Add) {
            x[i] = std::min(255, d.c[i] + R(s.c[i] * e));
            continue;
        }
        if (!nonSeparable(mode))
            x[i] = f(mode, d.c[i], s.c[i]);
        if (e < 255)
            x[i] = R(x[i] * e + d.c[i] * (255 - e));
    }
    // For an opaque destination m is at least 65025, so w comes to 255 or 256 and x is used as it
    // is. Below that, w is scaled by da and stays under 255, so the blended colour gives way to
    // the plain composite N as the destination gets more transparent.
    int w = (m + 510) >> 8;
    if (da < 255)
        w = R(da * w);
    for (int i = 0; i < 3; ++i) {
        if (w >= 255) {
            d.c[i] = x[i];
        } else {
            const int N = (P * s.c[i] + (255 - e) * da * d.c[i]) / m;
            d.c[i] = R(x[i] * w + N * (255 - w));
        }
    }
    d.c[3] = R(m);
    return d.word();
}

inline uint32_t inverseAlpha(uint32_t dw, uint32_t sw, int o)
{
    TPx d(dw), s(sw);
    const int da = d.c[3];
    const int P = s.c[3] * o;
    const int c = T(P);
    const int m = P - c * da + 255 * da;
    if (m == 0)
        return dw;
    // T cuts off here too, so when P is not a multiple of 255 the weights t and P add up to m -
    // da, and N can land below two equal inputs. With da = 200, sa = o = 128 and both channels
    // 100: t = 38000, m = 54584, N = 99.
    const int t = T(65025 - P) * da;
    const int a = T(m);
    const int w = T(a * da);
    for (int i = 0; i < 3; ++i) {
        const int Dc = d.c[i], Sc = s.c[i];
        const int N = (Dc * t + Sc * P) / m;
        // A black source at full coverage turns Dc into 255 - Dc, and a white one leaves it. The
        // numerator is negative for Dc above 127 and the division rounds towards zero, so a shift
        // would not match.
        const int I = Dc + ((255 - 2 * Dc) * T((255 - Sc) * c)) / 255;
        d.c[i] = T((255 - w) * N + w * I);
    }
    d.c[3] = a;
    return d.word();
}

// Op to mode for 6..24 and 40..58; -1 for 12, 46 and anything else.
inline int modeOf(int op)
{
    // The two tables are ordered differently: Add is op 7 but op 43, and Mul is op 8 but op 41.
    // Callers must divert ops 12 and 46 first, since -1 is no valid TMode.
    static const int kept[] = {Normal,    Add,   Mul,  Div,       Overlay,   Screen, -1,         Light, Dark,      Diff,
                               Exclusion, Dodge, Burn, SoftLight, HardLight, Hue,    Saturation, Color, Luminosity};
    static const int fullOps[] = {Normal,    Mul,  Div,        Add,       Overlay,   Screen, -1,
                                  Light,     Dark, Diff,       Exclusion, Dodge,     Burn,   SoftLight,
                                  HardLight, Hue,  Saturation, Color,     Luminosity};
    if (op >= 6 && op <= 24)
        return kept[op - 6];
    if (op >= 40 && op <= 58)
        return fullOps[op - 40];
    return -1;
}

inline uint32_t withA(uint32_t v, int a)
{
    return (v & 0xffffffu) | (static_cast<uint32_t>(a) << 24);
}

// blendRow32 at one pixel.
inline uint32_t row32(const tolv::TLayerBlend& b, uint32_t d, uint32_t s)
{
    const int o = b.opacity;
    const int op = int(b.op);
    const int sa = static_cast<int>(s >> 24), da = static_cast<int>(d >> 24);
    if (op == 0)
        return s;
    if (op == 1)
        return d & s;
    if (op == 2)
        return d | s;
    if (op == 6)
        return normal(d, s, o);
    // The key is compared as a whole word, so a pixel with the key's colour but another alpha is
    // still drawn.
    if (op == 33)
        return s == b.colorKey ? d : normal(d, s, o);
    if (op == 12) {
        if (sa == 0)
            return d;
        TPx p(d), q(s);
        for (int i = 0; i < 3; ++i) {
            const int Dc = p.c[i], Sc = q.c[i];
            if (sa == 255 && o == 255) {
                p.c[i] = Dc + ((255 - 2 * Dc) * (255 - Sc)) / 255;
            } else {
                // The + 1 makes h run from 1 to 256. At o = 0, h is 1 and k is 0, so the pixel
                // stays unchanged.
                const int h = ((o * (sa + 1)) >> 8) + 1;
                const int k = ((255 - Sc) * h) >> 8;
                p.c[i] = Dc + ((255 - 2 * Dc) * k) / 255;
            }
        }
        return p.word();
    }
    if ((op >= 7 && op <= 11) || (op >= 13 && op <= 24))
        return sa == 0 ? d : kept(static_cast<TMode>(modeOf(op)), d, s, o);
    if (op == 40) {
        if (sa == 0)
            return d;
        // An empty destination has no colour worth mixing, so the source colour is taken over and
        // only its alpha is scaled.
        if (da == 0)
            return o < 255 ? withA(s, R(sa * o)) : s;
        if (sa == 255 && o == 255)
            return s;
        if (da == 255) {
            TPx p(d), q(s);
            const int e = R(sa * o);
            for (int i = 0; i < 3; ++i)
                p.c[i] = R(p.c[i] * (255 - e) + q.c[i] * e);
            return p.word();
        }
        return normalAlpha(d, s, o);
    }
    if ((op >= 41 && op <= 45) || (op >= 47 && op <= 58)) {
        if (sa == 0)
            return d;
        if (da == 0)
            return o < 255 ? withA(s, R(sa * o)) : s;
        return full(static_cast<TMode>(modeOf(op)), d, s, o);
    }
    if (op == 46)
        return sa == 0 ? d : inverseAlpha(d, s, o);
    if (op == 30) {
        if (sa == 0)
            return d;
        const int k = o == 255 ? sa : R(o * sa);
        // Erasing subtracts alpha and does not multiply: 200 less 100 leaves 100. The colour bits
        // stay, even at alpha 0.
        return withA(d, k == 255 ? 0 : std::max(0, da - k));
    }
    if (op == 31) {
        // The reverse of op 30: it erases where the source is transparent.
        const int k = 255 - sa;
        if (k == 0)
            return d;
        const int k2 = o == 255 ? k : R(o * k);
        return withA(d, k2 == 255 ? 0 : std::max(0, da - k2));
    }
    // The source serves only as a stencil here: its alpha takes the place of the opacity, and
    // b.color supplies the paint.
    if (op == 36)
        return sa == 0 ? d : normalAlpha(d, b.color, sa);
    if (op == 37)
        return sa == 0 ? d : inverseAlpha(d, b.color, sa);
    return d;
}

inline uint32_t row32Masked(const tolv::TLayerBlend& b, uint32_t d, uint32_t s, int m)
{
    const int o = b.opacity;
    const int sa = static_cast<int>(s >> 24);
    if (o == 0)
        return d;
    // Copying treats the mask as yes or no. The opacity test above comes first, so opacity 0
    // blocks a copy here, while row32 ignores opacity for op 0.
    if (int(b.op) == 0)
        return m != 0 ? s : d;
    if (int(b.op) != 6 && int(b.op) != 40)
        return d;
    if (m == 0 || sa == 0)
        return d;
    const int fo = R(m * o);
    if (fo == 0)
        return d;
    if (int(b.op) == 6) {
        TPx p(d), q(s);
        if (sa == 255 && fo == 255) {
            for (int i = 0; i < 3; ++i)
                p.c[i] = q.c[i];
        } else {
            const int e = R(sa * fo);
            for (int i = 0; i < 3; ++i)
                p.c[i] = R(q.c[i] * e + p.c[i] * (255 - e));
        }
        return p.word();
    }
    // Mask and opacity are already folded into fo, so a copy of the settings carries it into row32
    // and the caller's settings stay untouched.
    tolv::TLayerBlend b2 = b;
    b2.opacity = static_cast<uint8_t>(fo);
    return row32(b2, d, s);
}

inline uint32_t rowScaled32(const tolv::TLayerBlend& b, uint32_t d, uint32_t s)
{
    const int o = b.opacity;
    const int sa = static_cast<int>(s >> 24), da = static_cast<int>(d >> 24);
    if (int(b.op) == 0)
        return s;
    if (int(b.op) == 6)
        return normal(d, s, o);
    if (int(b.op) != 40 || sa == 0)
        return d;
    if (o == 255) {
        if (da == 0 || sa == 255)
            return s;
        return da == 255 ? normal(d, s, 255) : normalAlpha(d, s, 255);
    }
    // This scaling differs from row32's R(sa * o) for some values: sa = 2 and o = 127 give 1 here
    // and 0 there.
    if (da == 0)
        return withA(s, ((o + 1) * sa) >> 8);
    return da == 255 ? normal(d, s, o) : normalAlpha(d, s, o);
}

inline uint32_t byMode(const tolv::TLayerBlend& b, uint32_t d, int v)
{
    const int o = b.opacity;
    const int op = int(b.op);
    const uint32_t C = b.color == 0 ? 0xff000000u : b.color;
    const int ca = static_cast<int>(C >> 24), da = static_cast<int>(d >> 24);
    // Ops 27 and 31 act where coverage is missing, so zero coverage must not end them early.
    if (v == 0 && op != 27 && op != 31)
        return d;
    if (op == 6) {
        if (o == 255) {
            if (v == 255)
                return (d & 0xff000000u) | (C & 0xffffffu);
            return normal(d, C, v);
        }
        return normal(d, C, R(v * o));
    }
    if ((op >= 7 && op <= 11) || (op >= 13 && op <= 24))
        return kept(static_cast<TMode>(modeOf(op)), d, C, o == 255 ? v : R(v * o));
    if (op == 12) {
        TPx p(d), c(C);
        for (int i = 0; i < 3; ++i) {
            // Below full coverage the opacity enters twice, in X and in t. For black at v = 255
            // and o = 128: X = 128, t = 129, k = 64.
            const int X = T((255 - c.c[i]) * o);
            const int Dc = p.c[i];
            if (v == 255 && o == 255) {
                p.c[i] = Dc + ((255 - 2 * Dc) * X) / 255;
            } else {
                const int t = T(v * o) + 1;
                const int k = (t * X) >> 8;
                p.c[i] = Dc + ((255 - 2 * Dc) * k) / 255;
            }
        }
        return p.word();
    }
    if (op == 40) {
        if (o < 255) {
            const int k = (v * (o + 1)) >> 8;
            if (da == 0)
                return withA(C, k);
            if (da == 255) {
                TPx p(d), c(C);
                for (int i = 0; i < 3; ++i)
                    p.c[i] = (c.c[i] * k + p.c[i] * (256 - k)) >> 8;
                return p.word();
            }
            return normalAlpha(d, C, k);
        }
        if (da == 0)
            return withA(C, v);
        if (ca == 255 && v == 255)
            return C;
        // The weights are v and 256 - v with a shift by 8, so colour 255 over 0 at v = 255 gives
        // 254. An opaque colour at full coverage has already returned above.
        if (da == 255) {
            TPx p(d), c(C);
            for (int i = 0; i < 3; ++i)
                p.c[i] = (c.c[i] * v + p.c[i] * (256 - v)) >> 8;
            return p.word();
        }
        return normalAlpha(d, C, v);
    }
    if (op >= 41 && op <= 58) {
        const int k = o == 255 ? v : (v * (o + 1)) >> 8;
        if (da == 0)
            return withA(C, k);
        return op == 46 ? inverseAlpha(d, C, k) : full(static_cast<TMode>(modeOf(op)), d, C, k);
    }
    if (op == 27) {
        if (v == 255)
            return d;
        const int u = (255 - v) * o;
        return u >= 65025 ? C : normal(d, C, T(u));
    }
    if (op == 30 || op == 31) {
        const int cov = op == 30 ? v : 255 - v;
        if (op == 31 && v == 255)
            return d;
        // Once the alpha is used up the whole word becomes 0, colour included, whereas row32 keeps
        // the colour bits.
        const int k = o == 255 ? cov : R(cov * o);
        if (k == 255)
            return 0;
        const int na = da - k;
        return na <= 0 ? 0 : withA(d, na);
    }
    if (op == 32) {
        // j is at most 127, so channels move towards the middle without leaving the range: at full
        // strength 0 becomes 127 and 255 becomes 128. Alpha moves as well.
        const int j = R(127 * R(v * o));
        TPx p(d);
        for (int i = 0; i < 4; ++i)
            p.c[i] = p.c[i] < 128 ? p.c[i] + j : p.c[i] - j;
        return p.word();
    }
    return d;
}

inline uint32_t byModeMasked(const tolv::TLayerBlend& b, uint32_t d, int v, int q)
{
    const int o = b.opacity;
    const uint32_t C = b.color;
    const int ca = static_cast<int>(C >> 24), da = static_cast<int>(d >> 24);
    if (v == 0 || q == 0)
        return d;
    int h;
    // Opacity and mask are applied one after the other, each cut off: v = 100, o = 128, q = 128
    // give 50 and then 25.
    if (o == 255) {
        h = q == 255 ? v : T(q * v);
    } else {
        const int h0 = T(v * o);
        h = q == 255 ? h0 : T(q * h0);
    }
    if (int(b.op) == 6) {
        TPx p(d), c(C);
        if (h == 255) {
            for (int i = 0; i < 3; ++i)
                p.c[i] = c.c[i];
        } else {
            const int m = T(ca * h);
            for (int i = 0; i < 3; ++i)
                p.c[i] = T(c.c[i] * m + p.c[i] * (255 - m));
        }
        return p.word();
    }
    if (int(b.op) == 40) {
        if (ca == 255 && h == 255)
            return C;
        if (da == 0)
            return withA(C, h < 255 ? T(h * ca) : ca);
        return da == 255 ? normal(d, C, h) : normalAlpha(d, C, h);
    }
    if (int(b.op) == 30)
        return withA(d, std::max(0, da - h));
    return d;
}

inline uint32_t byModeScaled(const tolv::TLayerBlend& b, uint32_t d, int v)
{
    const int o = b.opacity;
    const uint32_t C = b.color;
    // Stands before the zero test on purpose of the rule: op 0 with v = 0 writes the colour with
    // alpha 0 and does not keep d.
    if (int(b.op) == 0)
        return withA(C, v);
    if (v == 0)
        return d;
    // At full strength the whole word C is taken, alpha included; byMode keeps the destination's
    // alpha in that case.
    if (int(b.op) == 6)
        return v == 255 && o == 255 ? C : normal(d, C, R(v * o));
    if (int(b.op) == 40)
        return normalAlpha(d, C, R(v * o));
    return d;
}

inline uint32_t fill(const tolv::TRowFill& fl, uint32_t d)
{
    const uint32_t C = fl.value;
    const int o = fl.opacity;
    const int ca = static_cast<int>(C >> 24), da = static_cast<int>(d >> 24);
    // A copy ignores the opacity.
    if (fl.op == tolv::FillOp::copy)
        return C;
    if (fl.op == tolv::FillOp::normalKeepAlpha)
        return normal(d, C, o);
    if (fl.op == tolv::FillOp::normal) {
        if (ca == 255 && o == 255)
            return C;
        if (da == 0)
            return o < 255 ? withA(C, T(ca * o)) : C;
        return da == 255 ? normal(d, C, o) : normalAlpha(d, C, o);
    }
    return d;
}

} // namespace blendref32
