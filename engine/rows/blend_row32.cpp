#include "engine/rows/blend_row32.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/pixel/blend_mode_ops.h"
#include "engine/pixel/blend_pixel_word.h"
#include "engine/pixel/kernel_isa.h"
#include "engine/rows/alpha_run.h"
#include "engine/rows/hcy_colour_row.h"
#include "engine/rows/normal_alpha_blocks.h"
#include "engine/rows/normal_kept_blocks.h"
#include "engine/rows/row_loop.h"

namespace tolv {

namespace {

// Op 40 of a source row: a transparent destination takes the source with its alpha scaled, an
// opaque source at full opacity replaces the pixel, an opaque destination mixes and stays opaque.
// Every case is computed and one selected, so that the row loop vectorises.
inline uint32_t blendRow32NormalAlpha(uint32_t d, uint32_t s, uint32_t o)
{
    const uint32_t sa = pixelAlpha(s);
    const uint32_t da = pixelAlpha(d);
    const uint32_t e = div255Round(sa * o);
    const uint32_t mixed = 0xff000000u | mixColour(s, d, e);
    uint32_t r = selectWord(da == 255u, mixed, blendNormalAlphaWord(d, s, o));
    r = selectWord(e == 255u, s, r); // e reaches 255 only for sa = o = 255
    r = selectWord(da == 0, withAlpha(s, e), r);
    return selectWord(sa == 0, d, r);
}

// The alpha-kept inverse with a source pixel: h = ((o × (sa + 1)) >> 8) + 1 and each channel
// moves by k = ((255 − Sc) × h) >> 8. A transparent source gives k = 0.
inline uint32_t blendRow32Inverse(uint32_t d, uint32_t s, uint32_t o)
{
    const uint32_t h = ((o * (pixelAlpha(s) + 1u)) >> 8) + 1u;
    uint32_t out = d & 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= inverseChannel(pixelChannel(d, shift), ((255u - pixelChannel(s, shift)) * h) >> 8) << shift;
    return out;
}

// Op 6 over a row: whole blocks in 16-bit lanes, the rest pixel by pixel. opaqueDestination says
// every pixel of the row is opaque, which lets the blocks skip keeping its alphas.
void blendRow32NormalKept(TKernelIsa isa, const uint32_t* src, uint32_t* dst, int32_t count, uint32_t o,
                          bool opaqueDestination)
{
    const int32_t done = opaqueDestination
        ? rowBlocksIsa(isa, count,
                       [src, dst, o]<class V>(int32_t i) { blendNormalKeptBlock<V, true>(src + i, dst + i, o); })
        : rowBlocksIsa(isa, count, [src, dst, o]<class V>(int32_t i) { blendNormalKeptBlock<V>(src + i, dst + i, o); });
    for (int32_t i = done; i < count; ++i)
        dst[i] = blendNormalKeptWord(dst[i], src[i], o);
}

// Op 40 over one run of a row. Onto opaque pixels it is op 6 exactly (a transparent source or
// zero weight keeps the pixel, an opaque source at full opacity keeps its alpha of 255), and onto
// transparent pixels a copy with the alpha scaled.
void blendRow32NormalAlphaRun(TKernelIsa isa, const uint32_t* src, uint32_t* dst, int32_t count, uint32_t o)
{
    switch (alphaRunKind(dst, count)) {
    case TAlphaRun::opaque:
        blendRow32NormalKept(isa, src, dst, count, o, true);
        return;
    case TAlphaRun::clear:
        rowTransformIsa(isa, src, dst, count, [o](uint32_t d, uint32_t s) {
            const uint32_t sa = pixelAlpha(s);
            return sa == 0 ? d : withAlpha(s, div255Round(sa * o));
        });
        return;
    case TAlphaRun::mixed:
        break;
    }
    // Zero opacity still copies colours into transparent pixels, which the blocks leave alone.
    const int32_t done = o == 0 ? 0 : rowBlocksIsa(isa, count, [src, dst, o]<class V>(int32_t i) {
        blendNormalAlphaBlock<V>(src + i, dst + i, o);
    });
    for (int32_t i = done; i < count; ++i)
        dst[i] = blendRow32NormalAlpha(dst[i], src[i], o);
}

// A mode op with full alpha onto opaque pixels. The result's alpha R(m) is 255 there, and the
// destination's share of it is whole (w >= 255), so the pixel is the mode colour mixed by e
// with alpha 255; e = 0 (a transparent source) gives the pixel back by the mixing itself.
template <class M>
struct TRow32ModeOverOpaque {
    uint32_t o;
    uint32_t operator()(uint32_t d, uint32_t s) const
    {
        return 0xff000000u | blendmode::modeMixed<M>(d, s, div255Round(pixelAlpha(s) * o));
    }
};

// Modes whose functions also take SSE2 lanes (engine/pixel/blend_modes.h): the separable ones and add.
template <class M>
concept CRow32LaneMode = requires(TPixelVec4::u32 v)
{
    M::channel(v, v);
}
|| requires(TPixelVec4::u32 v)
{
    M::weighted(v, v, v);
};

// The non-separable modes, whose colours come from double lanes (hcy_colour_row.h).
template <class M>
concept CRow32ColourMode = requires
{
    M::colour(0u, 0u);
};

// The division modes and soft light take the lane forms on AVX2 too, in eight lanes: the
// compiler leaves their integer division and the soft-light table lookup scalar there, where the
// lanes divide as floats, exactly, and take the root as a float square root.
template <class M>
inline constexpr bool row32ModeLanesOnAvx2 =
    std::is_same_v<
        M,
        blendmode::
            TDiv> || std::is_same_v<M, blendmode::TDodge> || std::is_same_v<M, blendmode::TBurn> || std::is_same_v<M, blendmode::TSoftLight>;

// The lane forms over a row's whole blocks in the given variant. The modes above take them in
// both; the others come here on SSE2 only (their AVX2 form the compiler vectorises from the
// pixel form), so no eight-lane form of them is built.
template <class M, class Block>
int32_t blendRow32ModeBlocks(TKernelIsa isa, int32_t count, Block block)
{
    if constexpr (row32ModeLanesOnAvx2<M>)
        return rowBlocksIsa(isa, count, block);
    else
        return rowBlocksBaseline(count, block);
}

// The colours of the non-separable modes for V::lanes pixels, computed beforehand (x); nothing
// for the others, whose lanes compute their own.
template <class M, class V>
[[gnu::always_inline]] inline void blendRow32LaneColours(typename V::u32& out, const uint32_t* x)
{
    out = typename V::u32{};
    if constexpr (CRow32ColourMode<M>)
        std::memcpy(&out, x, sizeof out);
}

// X of one channel of V::lanes pixels: the mode's function of the two channels, or that channel
// of the colours computed beforehand.
template <class M, class V>
[[gnu::always_inline]] inline void blendRow32LaneModeChannel(typename V::u32& out, const typename V::u32& dc,
                                                             const typename V::u32& sc, const typename V::u32& colours,
                                                             int shift)
{
    if constexpr (CRow32ColourMode<M>)
        out = (colours >> shift) & 0xffu;
    else
        out = M::channel(dc, sc);
}

// One channel of the mode colour mixed by e in V::lanes pixels: R(X × e + D × (255 − e)), or
// add's own weighting.
template <class M, class V>
[[gnu::always_inline]] inline typename V::u32
blendRow32LaneMixedChannel(const typename V::u32& dc, const typename V::u32& sc, const typename V::u32& e,
                           const typename V::u32& colours, int shift)
{
    using blendmode::channelDiv255Round;
    using blendmode::channelProduct;
    if constexpr (requires { M::weighted(dc, sc, e); }) {
        return M::weighted(dc, sc, e);
    } else {
        typename V::u32 xc;
        blendRow32LaneModeChannel<M, V>(xc, dc, sc, colours, shift);
        return channelDiv255Round(channelProduct(xc, e) + channelProduct(dc, 255u - e));
    }
}

// The mode colour mixed into V::lanes pixels by e, one channel per lane, where the compiler
// leaves the 32-bit products of the pixel form scalar: the same R(X × e + D × (255 − e)) (or
// add's own weighting), in SSE2 with every product a 16-bit multiply-add. The alpha becomes 255
// (a full-alpha op onto opaque pixels) or stays (an alpha-kept op, where hue leaves grey pixels
// alone). x holds the non-separable modes' colours of the pixels.
template <class M, bool keepsAlpha, class V>
[[gnu::always_inline]] inline void blendRow32ModeMixedLanes(const uint32_t* src, uint32_t* dst, uint32_t o,
                                                            const uint32_t* x)
{
    using U = typename V::u32;
    using blendmode::channelDiv255Round;
    using blendmode::channelProduct;
    U s;
    U d;
    std::memcpy(&s, src, sizeof s);
    std::memcpy(&d, dst, sizeof d);
    U colours;
    blendRow32LaneColours<M, V>(colours, x);
    const U e = channelDiv255Round(channelProduct(s >> 24, U{} + o));
    U out = keepsAlpha ? d & 0xff000000u : U{} + 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const U dc = (d >> shift) & 0xffu;
        const U sc = (s >> shift) & 0xffu;
        out |= blendRow32LaneMixedChannel<M, V>(dc, sc, e, colours, shift) << shift;
    }
    if constexpr (keepsAlpha && requires { M::skipsGreyDestination; }) {
        const U b = d & 0xffu;
        const auto grey = (b == ((d >> 8) & 0xffu)) & (b == ((d >> 16) & 0xffu));
        out = grey ? d : out;
    }
    std::memcpy(dst, &out, sizeof out);
}

// The non-separable modes over a run: the colours of a stretch of the row in double lanes
// first, then lanes.template operator()<V>(src, dst, x) over the stretch's blocks and
// pixel(d, s, X) over the rest.
template <class M, class Lanes, class Pixel>
void blendRow32ColourStretches(TKernelIsa isa, const uint32_t* src, uint32_t* dst, int32_t count, Lanes lanes,
                               Pixel pixel)
{
    constexpr int32_t stretch = 128;
    uint32_t x[stretch];
    for (int32_t start = 0; start < count; start += stretch) {
        const int32_t n = std::min(stretch, count - start);
        const uint32_t* s = src + start;
        uint32_t* d = dst + start;
        hcyColourRow<M>(isa, d, s, x, n);
        // Hue's blocks combine lane comparisons: AVX2 at most (row_loop.h).
        const int32_t done = rowBlocksIsa<TKernelIsa::avx2>(
            isa, n, [s, d, &x, lanes]<class V>(int32_t i) { lanes.template operator()<V>(s + i, d + i, x + i); });
        for (int32_t i = done; i < n; ++i)
            d[i] = pixel(d[i], s[i], x[i]);
    }
}

// A mode op with full alpha onto opaque pixels (keepsAlpha false) or an alpha-kept mode op
// (keepsAlpha true): the mode colour mixed by e = R(sa × o).
template <class M, bool keepsAlpha>
void blendRow32ModeMixed(TKernelIsa isa, const uint32_t* src, uint32_t* dst, int32_t count, uint32_t o)
{
    const auto pixel = [o](uint32_t d, uint32_t s) {
        if constexpr (keepsAlpha)
            return blendKeptWord<M>(d, s, o);
        else
            return TRow32ModeOverOpaque<M>{o}(d, s);
    };
    if constexpr (CRow32ColourMode<M>) {
        blendRow32ColourStretches<M>(
            isa, src, dst, count,
            [o]<class V>(const uint32_t* s, uint32_t* d, const uint32_t* x) {
                blendRow32ModeMixedLanes<M, keepsAlpha, V>(s, d, o, x);
            },
            [o](uint32_t d, uint32_t s, uint32_t x) {
                const auto mixed = [d, x](uint32_t e) { return mixColour(x, d, e); };
                if constexpr (keepsAlpha)
                    return blendKeptWordMixed<M>(d, s, o, mixed);
                else
                    return 0xff000000u | mixed(div255Round(pixelAlpha(s) * o));
            });
        return;
    }
    if constexpr (CRow32LaneMode<M>) {
        if (isa == TKernelIsa::baseline || row32ModeLanesOnAvx2<M>) {
            const int32_t done = blendRow32ModeBlocks<M>(isa, count, [src, dst, o]<class V>(int32_t i) {
                blendRow32ModeMixedLanes<M, keepsAlpha, V>(src + i, dst + i, o, nullptr);
            });
            for (int32_t i = done; i < count; ++i)
                dst[i] = pixel(dst[i], src[i]);
            return;
        }
    }
    rowTransformIsa(isa, src, dst, count, pixel);
}

// A mode op with full alpha over V::lanes pixels of any alphas in lanes: the frame of
// blendFullWord (X mixed by e, weighted by w = R(da × ((m + 510) >> 8)) against the normal-over
// colour, alpha R(m)) with the products in 16-bit multiplies where they fit, in SSE2 every one,
// and the normal-over division the exact float quotient of the op-40 blocks; a transparent
// destination takes the source with its alpha scaled and a transparent source keeps the pixel,
// as in the row's own frame. x holds the non-separable modes' colours of the pixels.
template <class M, class V>
[[gnu::always_inline]] inline void blendRow32FullModeLanes(const uint32_t* src, uint32_t* dst, uint32_t o,
                                                           const uint32_t* x)
{
    using U = typename V::u32;
    using blendmode::channelDiv255Round;
    using blendmode::channelProduct;
    U s;
    U d;
    std::memcpy(&s, src, sizeof s);
    std::memcpy(&d, dst, sizeof d);
    const U sa = s >> 24;
    const U da = d >> 24;
    U p;
    normalalpha::mulLow16<V>(p, sa, U{} + o);
    U e;
    lanesDiv255Round(e, p);
    const U ie = 255u - e;
    U kd;
    normalalpha::mulLow16<V>(kd, da, ie);
    const U m = kd + p;
    U w;
    normalalpha::mulLow16<V>(w, da, (m + 510u) >> 8);
    lanesDiv255Round(w, w);
    // Where m = 0 the weights 1 and 0 keep the division defined; that lane keeps its pixel.
    U over;
    normalalpha::weightedColour<V>(over, d, kd + (m == 0u ? 1u : 0u), p, [&s](typename V::f32& sc, int shift) {
        normalalpha::toFloat<V>(sc, (s >> shift) & 0xffu);
    });
    U colours;
    blendRow32LaneColours<M, V>(colours, x);
    U xm = U{};
    U mixed = U{};
    for (int shift = 0; shift < 24; shift += 8) {
        const U dc = (d >> shift) & 0xffu;
        const U sc = (s >> shift) & 0xffu;
        const U xc = blendRow32LaneMixedChannel<M, V>(dc, sc, e, colours, shift);
        xm |= xc << shift;
        // w reaches 256 only where the lane takes X alone; 255 − w there is never used.
        const U oc = (over >> shift) & 0xffu;
        mixed |= channelDiv255Round(channelProduct(xc, w) + channelProduct(oc, 255u - w)) << shift;
    }
    U alpha;
    lanesDiv255Round(alpha, m);
    U out = (w >= 255u ? xm : mixed) | (alpha << 24);
    out = m == 0u ? d : out;
    out = da == 0u ? (s & 0x00ffffffu) | (e << 24) : out;
    out = sa == 0u ? d : out;
    std::memcpy(dst, &out, sizeof out);
}

// A mode op with full alpha over one run of a row: onto opaque pixels and onto transparent ones
// (the source with its alpha scaled) without the per-pixel cases of the general frame.
template <class M>
void blendRow32FullModeRun(TKernelIsa isa, const uint32_t* src, uint32_t* dst, int32_t count, uint32_t o)
{
    switch (alphaRunKind(dst, count)) {
    case TAlphaRun::opaque:
        blendRow32ModeMixed<M, false>(isa, src, dst, count, o);
        return;
    case TAlphaRun::clear:
        rowTransformIsa(isa, src, dst, count, [o](uint32_t d, uint32_t s) {
            const uint32_t sa = pixelAlpha(s);
            return sa == 0 ? d : withAlpha(s, div255Round(sa * o));
        });
        return;
    case TAlphaRun::mixed:
        break;
    }
    if constexpr (CRow32ColourMode<M>) {
        blendRow32ColourStretches<M>(
            isa, src, dst, count,
            [o]<class V>(const uint32_t* s, uint32_t* d, const uint32_t* x) {
                blendRow32FullModeLanes<M, V>(s, d, o, x);
            },
            [o](uint32_t d, uint32_t s, uint32_t x) {
                const uint32_t sa = pixelAlpha(s);
                if (sa == 0)
                    return d;
                if (pixelAlpha(d) == 0)
                    return withAlpha(s, div255Round(sa * o));
                return blendFullWordMixed(d, s, o, [d, x](uint32_t e) { return mixColour(x, d, e); });
            });
        return;
    }
    const auto pixel = [o](uint32_t d, uint32_t s) {
        const uint32_t sa = pixelAlpha(s);
        const uint32_t r = selectWord(pixelAlpha(d) == 0, withAlpha(s, div255Round(sa * o)), blendFullWord<M>(d, s, o));
        return selectWord(sa == 0, d, r);
    };
    if constexpr (CRow32LaneMode<M>) {
        if (isa == TKernelIsa::baseline || row32ModeLanesOnAvx2<M>) {
            const int32_t done = blendRow32ModeBlocks<M>(isa, count, [src, dst, o]<class V>(int32_t i) {
                blendRow32FullModeLanes<M, V>(src + i, dst + i, o, nullptr);
            });
            for (int32_t i = done; i < count; ++i)
                dst[i] = pixel(dst[i], src[i]);
            return;
        }
    }
    rowTransformIsa(isa, src, dst, count, pixel);
}

void blendRow32Ops(TKernelIsa isa, const TLayerBlend& blend, const uint32_t* src, uint32_t* dst, int32_t count)
{
    const uint32_t o = blend.opacity;
    const uint32_t colour = blend.color;
    const uint32_t key = blend.colorKey;
    const PasteOp op = blend.op;
    switch (op) {
    case PASTE_COPY:
        std::memcpy(dst, src, static_cast<size_t>(count) * 4);
        return;
    case PASTE_AND:
        rowTransformIsa(isa, src, dst, count, [](uint32_t d, uint32_t s) { return d & s; });
        return;
    case PASTE_OR:
        rowTransformIsa(isa, src, dst, count, [](uint32_t d, uint32_t s) { return d | s; });
        return;
    case PASTE_NORMAL:
        blendRow32NormalKept(isa, src, dst, count, o, blend.destinationOpaque);
        return;
    case PASTE_NORMAL_ALPHA:
        if (blend.destinationOpaque) {
            blendRow32NormalKept(isa, src, dst, count, o, true);
            return;
        }
        for (int32_t start = 0; start < count; start += alphaRunLength)
            blendRow32NormalAlphaRun(isa, src + start, dst + start, std::min(alphaRunLength, count - start), o);
        return;
    case PASTE_INVERSE:
        rowTransformIsa(isa, src, dst, count, [o](uint32_t d, uint32_t s) { return blendRow32Inverse(d, s, o); });
        return;
    case PASTE_INVERSE_ALPHA:
        rowTransformIsa(isa, src, dst, count, [o](uint32_t d, uint32_t s) {
            return pixelAlpha(s) == 0 ? d : blendInverseAlphaWord(d, s, o);
        });
        return;
    case PASTE_KEYED:
        rowTransformIsa(isa, src, dst, count,
                        [o, key](uint32_t d, uint32_t s) { return s == key ? d : blendNormalKeptWord(d, s, o); });
        return;
    case PASTE_ERASE_ALPHA:
        rowTransformIsa(isa, src, dst, count, [o](uint32_t d, uint32_t s) {
            const uint32_t k = div255Round(pixelAlpha(s) * o);
            const uint32_t da = pixelAlpha(d);
            return withAlpha(d, da > k ? da - k : 0u);
        });
        return;
    case PASTE_ERASE_ALPHA_OUTSIDE:
        rowTransformIsa(isa, src, dst, count, [o](uint32_t d, uint32_t s) {
            const uint32_t k = div255Round((255u - pixelAlpha(s)) * o);
            const uint32_t da = pixelAlpha(d);
            return withAlpha(d, da > k ? da - k : 0u);
        });
        return;
    case PASTE_COLOR_BY_ALPHA:
        rowTransformIsa(isa, src, dst, count, [colour](uint32_t d, uint32_t s) {
            return pixelAlpha(s) == 0 ? d : blendNormalAlphaWord(d, colour, pixelAlpha(s));
        });
        return;
    case PASTE_INVERSE_BY_ALPHA:
        rowTransformIsa(isa, src, dst, count, [colour](uint32_t d, uint32_t s) {
            return pixelAlpha(s) == 0 ? d : blendInverseAlphaWord(d, colour, pixelAlpha(s));
        });
        return;
    default:
        break;
    }
    visitBlendMode(op, [&]<class M>() {
        if (isFullAlphaOp(op) && blend.destinationOpaque) {
            blendRow32ModeMixed<M, false>(isa, src, dst, count, o);
        } else if (isFullAlphaOp(op)) {
            for (int32_t start = 0; start < count; start += alphaRunLength)
                blendRow32FullModeRun<M>(isa, src + start, dst + start, std::min(alphaRunLength, count - start), o);
        } else {
            blendRow32ModeMixed<M, true>(isa, src, dst, count, o);
        }
    });
}

// A transparent source pixel or a zero mask leaves its pixel; f = R(mask × o) is the pixel's
// opacity.
template <class Blend>
inline void blendRow32MaskedLoop(const uint32_t* __restrict src, uint32_t* __restrict dst,
                                 const uint8_t* __restrict mask, int32_t count, uint32_t o, Blend blendPixel)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t f = div255Round(mask[i] * o);
        dst[i] = f == 0 || pixelAlpha(src[i]) == 0 ? dst[i] : blendPixel(dst[i], src[i], f);
    }
}

} // namespace

void blendRow32(const TLayerBlend& blend, const uint32_t* src, int32_t srcIndex, uint32_t* dst, int32_t dstIndex,
                int32_t count)
{
    if (!src || !dst || count <= 0)
        return;
    blendRow32Ops(kernelIsa(), blend, src + srcIndex, dst + dstIndex, count);
}

void blendRow32Masked(const TLayerBlend& blend, const uint32_t* src, int32_t srcIndex, uint32_t* dst, int32_t dstIndex,
                      int32_t count, const uint8_t* mask)
{
    if (!src || !dst || !mask || count <= 0 || blend.opacity == 0)
        return;
    src += srcIndex;
    dst += dstIndex;
    mask += srcIndex;
    const uint32_t o = blend.opacity;
    switch (blend.op) {
    case PASTE_COPY:
        for (int32_t i = 0; i < count; ++i)
            dst[i] = mask[i] ? src[i] : dst[i];
        return;
    case PASTE_NORMAL:
        blendRow32MaskedLoop(src, dst, mask, count, o,
                             [](uint32_t d, uint32_t s, uint32_t f) { return blendNormalKeptWord(d, s, f); });
        return;
    case PASTE_NORMAL_ALPHA:
        blendRow32MaskedLoop(src, dst, mask, count, o,
                             [](uint32_t d, uint32_t s, uint32_t f) { return blendRow32NormalAlpha(d, s, f); });
        return;
    default:
        return;
    }
}

void blendRowScaled32(const TLayerBlend& blend, const uint32_t* src, uint32_t* dst, int32_t dstIndex, int32_t count,
                      int32_t start, int32_t step)
{
    if (!src || !dst || count <= 0)
        return;
    dst += dstIndex;
    const uint32_t o = blend.opacity;
    // 16.16 positions in unsigned 32-bit arithmetic, wrapping as such: from 2^31 on they are
    // source pixels 32768 and beyond, never pixels before the row.
    const auto sourceAt = [src, start, step](int32_t i) {
        const uint32_t pos = static_cast<uint32_t>(start) + static_cast<uint32_t>(i) * static_cast<uint32_t>(step);
        return src[pos >> 16];
    };
    switch (blend.op) {
    case PASTE_COPY:
        for (int32_t i = 0; i < count; ++i)
            dst[i] = sourceAt(i);
        return;
    case PASTE_NORMAL:
        for (int32_t i = 0; i < count; ++i)
            dst[i] = blendNormalKeptWord(dst[i], sourceAt(i), o);
        return;
    case PASTE_NORMAL_ALPHA:
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t s = sourceAt(i);
            const uint32_t d = dst[i];
            const uint32_t sa = pixelAlpha(s);
            const uint32_t da = pixelAlpha(d);
            if (sa == 0)
                continue;
            if (o == 255u && (da == 0 || sa == 255u))
                dst[i] = s;
            else if (da == 0)
                dst[i] = withAlpha(s, ((o + 1u) * sa) >> 8);
            else
                dst[i] = da == 255u ? blendNormalKeptWord(d, s, o) : blendNormalAlphaWord(d, s, o);
        }
        return;
    default:
        return;
    }
}

} // namespace tolv
