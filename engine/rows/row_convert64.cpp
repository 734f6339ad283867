/*
 * Copies and blends pixels between rows of 8-bit and 16-bit channels. The entry points reject null
 * rows and empty counts, step to the start indices and pick a loop by op. Apart from the plain
 * copies, the loops skip source pixels of zero alpha, so those leave the destination as it was.
 * Opacity runs to 65535 when widening and to 255 when narrowing.
 */
#include "engine/rows/row_convert64.h"

#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/blend_pixel64.h"
#include "engine/pixel/pixel_value.h"

namespace tolv {

namespace {

// Where the source covers a pixel: transparent destinations take it with a scaled alpha,
// others the full-alpha kernel.
void blendRow32To64NormalAlpha(uint16_t o16, const uint32_t* src, uint64_t* dst, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t sa = src[i] >> 24;
        if (sa == 0)
            continue;
        const uint64_t wide = pixel32To64(src[i]);
        // An opaque source at full opacity onto an empty pixel gets alpha (65535 × 255) >> 8 =
        // 65279; the product fits 32 bits.
        if ((dst[i] >> 48) != 0)
            blendPixelNormalAlpha64(dst[i], wide, o16);
        else
            dst[i] = (wide & colorMask64) | (static_cast<uint64_t>((o16 * sa) >> 8) << 48);
    }
}

// The high bytes of B, G and R with the given alpha byte.
uint32_t rowConvert64Narrowed(uint64_t s, uint32_t alpha)
{
    return (pixel64To32(s) & 0x00ffffffu) | (alpha << 24);
}

void blendRow64To32Normal(uint8_t o, const uint64_t* src, uint32_t* dst, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint64_t s = src[i];
        const uint64_t sA = s >> 48;
        if (sA == 0)
            continue;
        // Here the colour is replaced outright and the destination's own alpha byte is put back.
        if (sA == 0xffff && o == 255)
            dst[i] = rowConvert64Narrowed(s, dst[i] >> 24);
        else
            blendPixelNormal64To32(dst[i], s, o);
    }
}

void blendRow64To32NormalAlpha(uint8_t o, const uint64_t* src, uint32_t* dst, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint64_t s = src[i];
        const uint32_t sA = static_cast<uint32_t>(s >> 48);
        if (sA == 0)
            continue;
        const uint32_t da = dst[i] >> 24;
        // The colour of an empty destination is dropped, so the source colour is stored with its
        // scaled alpha. Full opacity takes the high byte instead, because (65535 × 255) >> 16 is
        // 254, not 255.
        if (da == 0) {
            dst[i] = rowConvert64Narrowed(s, o == 255 ? sA >> 8 : (sA * o) >> 16);
        } else if (sA == 0xffff && o == 255) {
            dst[i] = rowConvert64Narrowed(s, 255);
        } else if (da == 255) {
            // The result stays opaque, so the kernel that keeps the alpha will do.
            blendPixelNormal64To32(dst[i], s, o);
        } else {
            // With partial alpha on the destination the source is first narrowed, as this kernel
            // is handed the bytes of two 32-bit pixels.
            const uint32_t narrow = pixel64To32(s);
            blendPixelNormalAlpha(reinterpret_cast<uint8_t*>(&dst[i]), reinterpret_cast<const uint8_t*>(&narrow), o);
        }
    }
}

void blendRow64To32EraseAlpha(uint8_t o, const uint64_t* src, uint32_t* dst, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t sA = static_cast<uint32_t>(src[i] >> 48);
        if (sA == 0)
            continue;
        uint32_t cut;
        if (o == 255) {
            cut = sA == 0xffff ? 255 : sA >> 8;
        } else {
            // Divides by 255 and then by 256 to reach a byte: o = 128 with sA = 65535 gives x =
            // 8388481, then 8421248 >> 16 = 128.
            const uint32_t x = o * sA + 1;
            cut = (x + (x >> 8)) >> 16;
        }
        const uint32_t da = dst[i] >> 24;
        // An alpha of 200 with a cut of 128 leaves 72; a cut of da or more gives 0, where the
        // unsigned subtraction would wrap.
        dst[i] = (dst[i] & 0x00ffffffu) | ((cut >= da ? 0 : da - cut) << 24);
    }
}

} // namespace

void blendRow32To64(const TLayerBlend64& param, const uint32_t* src, int32_t srcIndex, uint64_t* dst, int32_t dstIndex,
                    int32_t count)
{
    if (!src || !dst || count <= 0)
        return;
    src += srcIndex;
    dst += dstIndex;
    switch (param.op) {
    case PASTE_COPY:
        // Copy overwrites each pixel, alpha included, even where the source is transparent.
        for (int32_t i = 0; i < count; ++i)
            dst[i] = pixel32To64(src[i]);
        break;
    case PASTE_NORMAL_ALPHA:
        blendRow32To64NormalAlpha(param.opacity, src, dst, count);
        break;
    default:
        break;
    }
}

void blendRow64To32(const TLayerBlend& param, const uint64_t* src, int32_t srcIndex, uint32_t* dst, int32_t dstIndex,
                    int32_t count)
{
    if (!src || !dst || count <= 0)
        return;
    src += srcIndex;
    dst += dstIndex;
    switch (param.op) {
    case PASTE_COPY:
        for (int32_t i = 0; i < count; ++i)
            dst[i] = pixel64To32(src[i]);
        break;
    case PASTE_NORMAL:
        blendRow64To32Normal(param.opacity, src, dst, count);
        break;
    case PASTE_NORMAL_ALPHA:
        blendRow64To32NormalAlpha(param.opacity, src, dst, count);
        break;
    case PASTE_ERASE_ALPHA:
        blendRow64To32EraseAlpha(param.opacity, src, dst, count);
        break;
    default:
        break;
    }
}

} // namespace tolv
