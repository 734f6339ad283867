/*
 * Composites 64-bit pixels, with alpha in the top 16 bits, from a source row or from one paint
 * colour seen through 8-bit coverage. Both entry points check the rows and the count, step to the
 * start indices, then choose a loop by op. The blending loops settle transparent and fully opaque
 * cases directly and leave the rest to the per-pixel kernels, so the order of their tests matters.
 */
#include "engine/rows/row_blend64.h"

#include <cstring>

#include "engine/pixel/blend_pixel64.h"

namespace tolv {

namespace {

constexpr uint64_t rowBlend64AlphaMask = ~colorMask64;

// The new alpha a must fit 16 bits, since the shift drops anything above them.
uint64_t withAlpha64(uint64_t p, uint64_t a)
{
    return (p & colorMask64) | (a << 48);
}

// The 8-bit coverage scaled by a 16-bit opacity onto the 16-bit range; full coverage at full
// opacity gives 65534.
uint16_t rowBlend64CoverStrength(uint32_t o16, uint32_t v)
{
    // At most 65535 × 255 = 16711425, so neither the product nor the sum below overflows 32 bits.
    // Coverage 128 at full opacity gives 32895.
    const uint32_t x = o16 * v;
    return static_cast<uint16_t>((x + (x >> 8) + 1) >> 8);
}

void blendRow64NormalAlpha(uint16_t o16, const uint64_t* src, uint64_t* dst, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint64_t s = src[i];
        const uint64_t sA = s >> 48;
        if (sA == 0)
            continue;
        uint64_t& d = dst[i];
        const uint64_t dA = d >> 48;
        if (o16 == 0xffff) {
            if (dA == 0 || sA == 0xffff)
                d = s;
            else if (dA == 0xffff)
                blendPixelNormal64(d, s, o16);
            else
                blendPixelNormalAlpha64(d, s, o16);
        } else if (dA == 0) {
            d = withAlpha64(s, div65535Round(sA * o16));
        } else if (dA == 0xffff) {
            // An opaque destination stays opaque, so the kernel that keeps the alpha is enough
            // here.
            blendPixelNormal64(d, s, o16);
        } else {
            blendPixelNormalAlpha64(d, s, o16);
        }
    }
}

} // namespace

void blendRow64(const TLayerBlend64& param, const uint64_t* src, int32_t srcIndex, uint64_t* dst, int32_t dstIndex,
                int32_t count)
{
    if (!src || !dst || count <= 0)
        return;
    src += srcIndex;
    dst += dstIndex;
    const uint16_t o16 = param.opacity;
    switch (param.op) {
    case PASTE_COPY:
        std::memcpy(dst, src, static_cast<size_t>(count) * sizeof(uint64_t));
        break;
    case PASTE_NORMAL:
        for (int32_t i = 0; i < count; ++i) {
            const uint64_t s = src[i];
            const uint64_t sA = s >> 48;
            if (sA == 0)
                continue;
            if (sA == 0xffff && o16 == 0xffff)
                dst[i] = (dst[i] & rowBlend64AlphaMask) | (s & colorMask64);
            else
                blendPixelNormal64(dst[i], s, o16);
        }
        break;
    case PASTE_NORMAL_ALPHA:
        blendRow64NormalAlpha(o16, src, dst, count);
        break;
    default:
        break;
    }
}

void blendRowByMode64(const TLayerBlend64& param, const uint8_t* cover, int32_t coverIndex, uint64_t* dst,
                      int32_t dstIndex, int32_t count)
{
    if (!cover || !dst || count <= 0)
        return;
    cover += coverIndex;
    dst += dstIndex;
    const uint64_t c = param.color;
    const uint16_t o16 = param.opacity;
    switch (param.op) {
    case PASTE_NORMAL_ALPHA:
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t v = cover[i];
            if (v == 0)
                continue;
            uint64_t& d = dst[i];
            const uint64_t dA = d >> 48;
            // k reaches only 65534, so full coverage at full opacity has its own branch below,
            // which lays the colour down whole over a destination that already has some alpha.
            const uint16_t k = rowBlend64CoverStrength(o16, v);
            if (dA == 0)
                d = withAlpha64(c, k);
            else if (v == 255 && o16 == 0xffff)
                d = c;
            else if (dA == 0xffff)
                blendPixelNormal64(d, c, k);
            else
                blendPixelNormalAlpha64(d, c, k);
        }
        break;
    case PASTE_ERASE_ALPHA_OUTSIDE:
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t v = cover[i];
            if (v == 255)
                continue;
            const uint64_t dA = dst[i] >> 48;
            // Coverage 128 cuts 127 << 8 = 32512, leaving 33023 of an opaque 65535. Zero coverage
            // is tested apart, since its cut of 65280 would leave 255, and a cut at or above dA
            // gives 0 instead of wrapping.
            const uint64_t cut = static_cast<uint64_t>(255 - v) << 8;
            dst[i] = withAlpha64(dst[i], v == 0 || cut >= dA ? 0 : dA - cut);
        }
        break;
    case PASTE_CLAMP_ALPHA:
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t v = cover[i];
            if (v == 255)
                continue;
            // Coverage 128 caps the alpha at 32768. Full coverage is skipped above because 255 <<
            // 8 = 65280 would still lower an opaque 65535.
            const uint64_t limit = static_cast<uint64_t>(v) << 8;
            if ((dst[i] >> 48) > limit)
                dst[i] = withAlpha64(dst[i], limit);
        }
        break;
    default:
        break;
    }
}

} // namespace tolv
