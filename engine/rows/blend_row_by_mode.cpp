#include "engine/rows/blend_row_by_mode.h"

#include <algorithm>

#include "engine/pixel/blend_mode_ops.h"
#include "engine/pixel/blend_pixel_word.h"
#include "engine/pixel/kernel_isa.h"
#include "engine/rows/alpha_run.h"
#include "engine/rows/hcy_colour_row.h"
#include "engine/rows/normal_alpha_blocks.h"
#include "engine/rows/row_loop.h"

namespace tolv {

namespace {

// Op 40 of a coverage row with k = (v × (o + 1)) >> 8 (k = v at full opacity): a transparent
// destination takes the colour with alpha k whatever the colour's alpha, an opaque colour at
// full coverage and opacity replaces the pixel, an opaque destination takes the quick mix.
inline uint32_t blendByModeNormalAlpha(uint32_t d, uint32_t c, uint32_t v, uint32_t o)
{
    const uint32_t k = (v * (o + 1u)) >> 8;
    const uint32_t da = pixelAlpha(d);
    const uint32_t opaqueMix = (d & 0xff000000u) | mixColour256(c, d, k);
    uint32_t r = selectWord(da == 255u, opaqueMix, blendNormalAlphaWord(d, c, k));
    r = selectWord(pixelAlpha(c) == 255u && k == 255u, c, r); // k reaches 255 only at full opacity
    r = selectWord(da == 0, withAlpha(c, k), r);
    return selectWord(v == 0, d, r);
}

// Runs shorter than this (the few columns each step of a pen moves its rims into) cost less pixel by
// pixel than the survey of their alpha and the set-up of the vector loops.
constexpr int32_t normalAlphaShortRun = 8;

// Op 40 of one pixel of a short run, by the quick form of its own alpha: the same word as
// blendByModeNormalAlpha.
[[gnu::always_inline]] inline uint32_t blendByModeNormalAlphaShort(uint32_t d, uint32_t c, uint32_t v, uint32_t o,
                                                                   bool opaqueColour)
{
    const uint32_t k = (v * (o + 1u)) >> 8;
    if (v == 0)
        return d;
    if (pixelAlpha(d) == 255u)
        return opaqueColour && k == 255u ? c : 0xff000000u | mixColour256(c, d, k);
    if (pixelAlpha(d) == 0)
        return withAlpha(c, k);
    return blendByModeNormalAlpha(d, c, v, o);
}

// Op 40 over one run of a row, with the quick forms over opaque and transparent runs; the general
// form gives the same bytes on every kind of run.
void blendByModeNormalAlphaRun(TKernelIsa isa, const uint8_t* cover, uint32_t* dst, int32_t count, uint32_t c,
                               uint32_t o)
{
    const bool opaqueColour = pixelAlpha(c) == 255u;
    if (count < normalAlphaShortRun) {
        for (int32_t i = 0; i < count; ++i)
            dst[i] = blendByModeNormalAlphaShort(dst[i], c, cover[i], o, opaqueColour);
        return;
    }
    switch (alphaRunKind(dst, count)) {
    case TAlphaRun::opaque:
        rowTransformIsa(isa, cover, dst, count, [c, o, opaqueColour](uint32_t d, uint32_t v) {
            const uint32_t k = (v * (o + 1u)) >> 8;
            const uint32_t mixed = 0xff000000u | mixColour256(c, d, k);
            return v == 0 ? d : opaqueColour && k == 255u ? c : mixed;
        });
        return;
    case TAlphaRun::clear:
        rowTransformIsa(isa, cover, dst, count,
                        [c, o](uint32_t d, uint32_t v) { return v == 0 ? d : withAlpha(c, (v * (o + 1u)) >> 8); });
        return;
    case TAlphaRun::mixed:
        break;
    }
    // The blocks combine lane comparisons: AVX2 at most (row_loop.h).
    const int32_t done = rowBlocksIsa<TKernelIsa::avx2>(isa, count, [cover, dst, c, o]<class V>(int32_t i) {
        blendByModeNormalAlphaBlock<V>(cover + i, dst + i, c, o);
    });
    for (int32_t i = done; i < count; ++i)
        dst[i] = blendByModeNormalAlpha(dst[i], c, cover[i], o);
}

// The non-separable modes: the colours X = M::colour(d, c) of a stretch of the row in double
// lanes first, then pixel(d, v, X) over the stretch.
template <class M, class Pixel>
void blendByModeColourStretches(TKernelIsa isa, const uint8_t* cover, uint32_t* dst, int32_t count, uint32_t c,
                                Pixel pixel)
{
    constexpr int32_t stretch = 128;
    uint32_t x[stretch];
    for (int32_t start = 0; start < count; start += stretch) {
        const int32_t n = std::min(stretch, count - start);
        hcyColourRowOver<M>(isa, dst + start, c, x, n);
        for (int32_t i = 0; i < n; ++i)
            dst[start + i] = pixel(dst[start + i], cover[start + i], x[i]);
    }
}

// Takes k from the alpha and clears the whole pixel once nothing is left.
inline uint32_t blendByModeEraseAlpha(uint32_t d, uint32_t k)
{
    const uint32_t da = pixelAlpha(d);
    return da > k ? withAlpha(d, da - k) : 0u;
}

void blendByModeOps(TKernelIsa isa, const TLayerBlend& blend, const uint8_t* cover, uint32_t* dst, int32_t count)
{
    const uint32_t o = blend.opacity;
    const uint32_t c = blend.color ? blend.color : 0xff000000u;
    const PasteOp op = blend.op;
    switch (op) {
    case PASTE_NORMAL:
        rowTransformIsa(isa, cover, dst, count, [o, c](uint32_t d, uint32_t v) {
            // Full coverage at full opacity writes the colour without consulting its alpha.
            return o == 255u && v == 255u ? (d & 0xff000000u) | pixelColour(c)
                                          : blendNormalKeptWord(d, c, div255Round(v * o));
        });
        return;
    case PASTE_NORMAL_ALPHA:
        for (int32_t start = 0; start < count; start += alphaRunLength)
            blendByModeNormalAlphaRun(isa, cover + start, dst + start, std::min(alphaRunLength, count - start), c, o);
        return;
    case PASTE_INVERSE: {
        // The opacity enters both the colour's pull and the coverage weight.
        const uint32_t pull[3] = {(255u - pixelChannel(c, 0)) * o / 255u, (255u - pixelChannel(c, 8)) * o / 255u,
                                  (255u - pixelChannel(c, 16)) * o / 255u};
        rowTransformIsa(isa, cover, dst, count, [o, pull](uint32_t d, uint32_t v) {
            const uint32_t t = v * o / 255u + 1u;
            const uint32_t moved = (d & 0xff000000u) | inverseChannel(pixelChannel(d, 0), (t * pull[0]) >> 8)
                | (inverseChannel(pixelChannel(d, 8), (t * pull[1]) >> 8) << 8)
                | (inverseChannel(pixelChannel(d, 16), (t * pull[2]) >> 8) << 16);
            return v == 0 ? d : moved;
        });
        return;
    }
    case PASTE_INVERSE_ALPHA:
        rowTransformIsa(isa, cover, dst, count, [o, c](uint32_t d, uint32_t v) {
            const uint32_t k = (v * (o + 1u)) >> 8;
            if (v == 0)
                return d;
            return pixelAlpha(d) == 0 ? withAlpha(c, k) : blendInverseAlphaWord(d, c, k);
        });
        return;
    case PASTE_FILL_UNCOVERED:
        rowTransformIsa(isa, cover, dst, count, [o, c](uint32_t d, uint32_t v) {
            const uint32_t u = (255u - v) * o;
            if (v == 255u)
                return d;
            return u >= 65025u ? c : blendNormalKeptWord(d, c, u / 255u);
        });
        return;
    case PASTE_ERASE_ALPHA:
        rowTransformIsa(isa, cover, dst, count, [o](uint32_t d, uint32_t v) {
            return v == 0 ? d : blendByModeEraseAlpha(d, div255Round(v * o));
        });
        return;
    case PASTE_ERASE_ALPHA_OUTSIDE:
        rowTransformIsa(isa, cover, dst, count, [o](uint32_t d, uint32_t v) {
            return v == 255u ? d : blendByModeEraseAlpha(d, div255Round((255u - v) * o));
        });
        return;
    case PASTE_HALF_SHIFT:
        rowTransformIsa(isa, cover, dst, count, [o](uint32_t d, uint32_t v) {
            // Every byte, alpha included, moves by j toward the middle's far side.
            const uint32_t j = div255Round(127u * div255Round(v * o));
            uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const uint32_t b = pixelChannel(d, shift);
                out |= (b < 128u ? b + j : b - j) << shift;
            }
            return v == 0 ? d : out;
        });
        return;
    default:
        break;
    }
    visitBlendMode(op, [&]<class M>() {
        if constexpr (requires { M::colour(0u, 0u); }) {
            blendByModeColourStretches<M>(isa, cover, dst, count, c, [o, c, op](uint32_t d, uint32_t v, uint32_t x) {
                const auto mixed = [d, x](uint32_t e) { return mixColour(x, d, e); };
                if (!isFullAlphaOp(op))
                    return blendKeptWordMixed<M>(d, c, div255Round(v * o), mixed);
                const uint32_t k = (v * (o + 1u)) >> 8;
                if (v == 0)
                    return d;
                return pixelAlpha(d) == 0 ? withAlpha(c, k) : blendFullWordMixed(d, c, k, mixed);
            });
        } else if (isFullAlphaOp(op)) {
            rowTransformIsa(isa, cover, dst, count, [o, c](uint32_t d, uint32_t v) {
                const uint32_t k = (v * (o + 1u)) >> 8;
                if (v == 0)
                    return d;
                return pixelAlpha(d) == 0 ? withAlpha(c, k) : blendFullWord<M>(d, c, k);
            });
        } else {
            rowTransformIsa(isa, cover, dst, count,
                            [o, c](uint32_t d, uint32_t v) { return blendKeptWord<M>(d, c, div255Round(v * o)); });
        }
    });
}

} // namespace

void blendRowByMode(const TLayerBlend& blend, const uint8_t* cover, int32_t coverIndex, uint32_t* dst, int32_t dstIndex,
                    int32_t count)
{
    if (!cover || !dst || count <= 0)
        return;
    blendByModeOps(kernelIsa(), blend, cover + coverIndex, dst + dstIndex, count);
}

void blendRowByModeOnto(const TLayerBlend& blend, const uint8_t* cover, const uint32_t* under, uint32_t* dst,
                        int32_t count)
{
    if (!cover || !under || !dst || count <= 0)
        return;
    if (blend.op == PASTE_NORMAL_ALPHA && count < normalAlphaShortRun) {
        // The pen's commit rebuilds a few columns a row: reading the pixels from under while
        // writing them costs less than copying them over first and blending them in place.
        const uint32_t c = blend.color ? blend.color : 0xff000000u;
        const bool opaqueColour = pixelAlpha(c) == 255u;
        for (int32_t i = 0; i < count; ++i)
            dst[i] = blendByModeNormalAlphaShort(under[i], c, cover[i], blend.opacity, opaqueColour);
        return;
    }
    std::copy_n(under, count, dst);
    blendByModeOps(kernelIsa(), blend, cover, dst, count);
}

void blendRowByModeMasked(const TLayerBlend& blend, const uint8_t* cover, int32_t offset, uint32_t* dst,
                          int32_t dstIndex, int32_t count, const uint8_t* mask)
{
    if (!cover || !dst || !mask || count <= 0)
        return;
    cover += offset;
    mask += offset;
    dst += dstIndex;
    const uint32_t o = blend.opacity;
    const uint32_t c = blend.color;
    const PasteOp op = blend.op;
    if (op != PASTE_NORMAL && op != PASTE_NORMAL_ALPHA && op != PASTE_ERASE_ALPHA)
        return;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t v = cover[i];
        const uint32_t q = mask[i];
        if (v == 0 || q == 0)
            continue;
        // T(255 × x) = x, so full opacity and a full mask need no separate case.
        const uint32_t h = q * (v * o / 255u) / 255u;
        const uint32_t d = dst[i];
        if (op == PASTE_NORMAL) {
            if (h == 255u) {
                dst[i] = (d & 0xff000000u) | pixelColour(c);
            } else {
                const uint32_t m = pixelAlpha(c) * h / 255u;
                uint32_t out = d & 0xff000000u;
                for (int shift = 0; shift < 24; shift += 8)
                    out |= ((pixelChannel(c, shift) * m + pixelChannel(d, shift) * (255u - m)) / 255u) << shift;
                dst[i] = out;
            }
        } else if (op == PASTE_NORMAL_ALPHA) {
            dst[i] = blendColourOverWord(d, c, h);
        } else {
            const uint32_t da = pixelAlpha(d);
            dst[i] = withAlpha(d, da > h ? da - h : 0u);
        }
    }
}

void blendRowByModeScaled(const TLayerBlend& blend, const uint8_t* cover, uint32_t* dst, int32_t dstIndex,
                          int32_t count, int32_t start, int32_t step)
{
    if (!cover || !dst || count <= 0)
        return;
    dst += dstIndex;
    const uint32_t o = blend.opacity;
    const uint32_t c = blend.color;
    const PasteOp op = blend.op;
    if (op != PASTE_COPY && op != PASTE_NORMAL && op != PASTE_NORMAL_ALPHA)
        return;
    for (int32_t i = 0; i < count; ++i) {
        // 16.16 positions in unsigned 32-bit arithmetic, wrapping as such: from 2^31 on they
        // are source pixels 32768 and beyond, never pixels before the row.
        const uint32_t pos = static_cast<uint32_t>(start) + static_cast<uint32_t>(i) * static_cast<uint32_t>(step);
        const uint32_t v = cover[pos >> 16];
        if (op == PASTE_COPY)
            dst[i] = withAlpha(c, v);
        else if (v == 0)
            continue;
        else if (op == PASTE_NORMAL)
            dst[i] = v == 255u && o == 255u ? c : blendNormalKeptWord(dst[i], c, div255Round(v * o));
        else
            dst[i] = blendNormalAlphaWord(dst[i], c, div255Round(v * o));
    }
}

} // namespace tolv
