/*
 * Applies one colour or one byte value to a run of pixels, with a 16-bit coverage per pixel
 * deciding how strongly. Each entry point turns away null rows and empty runs, moves both pointers
 * to their start, then picks one loop by op. The blends mostly work on 8-bit strengths made from
 * coverage and opacity. Full opacity often has its own path because (65535 * 255) >> 16 is 254,
 * while 65535 >> 8 gives the full 255.
 */
#include "engine/rows/row_cover16.h"

#include "engine/pixel/blend_byte.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/div255.h"
#include "engine/pixel/pixel_bytes.h"

namespace tolv {

namespace {

uint32_t rowCover16WithAlpha(uint32_t colour, uint32_t alpha)
{
    return (colour & 0x00ffffffu) | (alpha << 24);
}

// Rounded division of a sum at most 65025 by 255, the form the full-alpha commit uses.
uint32_t rowCover16Div255(uint32_t x)
{
    // The largest sum, 65025, becomes 65025 + 254 + 1 = 65280 and shifts to exactly 255; 254 gives
    // 0 and 255 gives 1.
    return (x + (x >> 8) + 1) >> 8;
}

// The colour through the 8-bit coverage h at opacity o onto a covered pixel.
uint32_t rowCover16NormalAlpha(uint32_t d, uint32_t colour, uint32_t c, uint32_t o)
{
    const uint32_t da = d >> 24;
    // A pixel with alpha 0 has no visible colour to mix in, so it takes the paint colour whole and
    // only the alpha carries the strength: c = 0x8000 at o = 128 gives 64.
    if (da == 0)
        return rowCover16WithAlpha(colour, o == 255 ? c >> 8 : (c * o) >> 16);
    if (c == 65535 && o == 255)
        return rowCover16WithAlpha(colour, 255);
    const uint32_t m = (c >> 8) * o;
    const uint32_t k = rowCover16Div255(m);
    uint32_t out = 0;
    // An opaque pixel stays opaque, so the weights 255 - k and k are enough and the division by n
    // is avoided.
    if (da == 255) {
        for (int shift = 0; shift < 24; shift += 8) {
            const uint32_t dc = (d >> shift) & 0xff;
            const uint32_t pc = (colour >> shift) & 0xff;
            out |= rowCover16Div255(dc * (255 - k) + pc * k) << shift;
        }
        return out | 0xff000000u;
    }
    // The combined alpha times 255, which is also the sum of the colour weights (255 - k) * da and
    // m, so a mixed channel stays between dc and pc. With c = 0x8000, o = 255 and da = 128, m is
    // 32640, k is 128, n is 48896 and the stored alpha is 191.
    const uint32_t n = m + 255 * da - k * da;
    if (n == 0)
        return d;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t dc = (d >> shift) & 0xff;
        const uint32_t pc = (colour >> shift) & 0xff;
        out |= (dc == pc ? dc : (dc * (255 - k) * da + pc * m) / n) << shift;
    }
    return out | (rowCover16Div255(n) << 24);
}

} // namespace

void blendRow16To32(const TLayerBlend& param, const uint16_t* cover, int32_t coverIndex, uint32_t* dst,
                    int32_t dstIndex, int32_t count)
{
    if (!cover || !dst || count <= 0)
        return;
    cover += coverIndex;
    dst += dstIndex;
    const uint32_t colour = param.color;
    const uint32_t o = param.opacity;
    switch (param.op) {
    case PASTE_COPY:
        // Zero coverage is not skipped here: such a pixel still receives the colour, with alpha 0.
        for (int32_t i = 0; i < count; ++i)
            dst[i] = rowCover16WithAlpha(colour, cover[i] >> 8);
        break;
    case PASTE_NORMAL:
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t c = cover[i];
            if (c == 0)
                continue;
            const uint32_t k = o == 255 ? c >> 8 : div255Round((c >> 8) * o);
            if (k == 255)
                dst[i] = rowCover16WithAlpha(colour, dst[i] >> 24);
            else
                blendPixelNormal(pixelBytes(&dst[i]), pixelBytes(&colour), static_cast<uint8_t>(k));
        }
        break;
    case PASTE_NORMAL_ALPHA:
        for (int32_t i = 0; i < count; ++i)
            if (cover[i] != 0)
                dst[i] = rowCover16NormalAlpha(dst[i], colour, cover[i], o);
        break;
    case PASTE_ERASE_ALPHA:
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t c = cover[i];
            if (c == 0)
                continue;
            const uint32_t k = o == 255 ? c >> 8 : div255Round((c >> 8) * o);
            const uint32_t da = dst[i] >> 24;
            // Testing da <= k first keeps the unsigned subtraction from wrapping, and a pixel
            // erased completely loses its colour bits too. Alpha 100 with k = 40 leaves 60; with k
            // = 100 the whole pixel becomes 0.
            dst[i] = k == 255 || da <= k ? 0 : rowCover16WithAlpha(dst[i], da - k);
        }
        break;
    default:
        break;
    }
}

void blendRow16To8(const TBlendParam& param, const uint16_t* cover, int32_t coverIndex, uint8_t* dst, int32_t dstIndex,
                   int32_t count)
{
    if (!cover || !dst || count <= 0)
        return;
    cover += coverIndex;
    dst += dstIndex;
    const uint32_t v = param.fillValue;
    const uint32_t o = param.opacity;
    switch (param.op) {
    case PASTE_COPY:
        for (int32_t i = 0; i < count; ++i)
            dst[i] = static_cast<uint8_t>(cover[i] >> 8);
        break;
    case PASTE_NORMAL_ALPHA:
    case PASTE_FILL_COVER:
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t c = cover[i];
            if (c == 0)
                continue;
            if (c == 65535 && o == 255) {
                dst[i] = static_cast<uint8_t>(v);
                continue;
            }
            const uint32_t k = o == 255 ? c >> 8 : ((c * o) >> 16) & 0xff;
            // The weights add up to 255: dst 100, v 200 and k = 128 give 12700 + 25600 = 38300,
            // stored as 150.
            const uint32_t t = (255 - k) * dst[i] + v * k;
            dst[i] = static_cast<uint8_t>(rowCover16Div255(t));
        }
        break;
    case PASTE_ERASE:
        for (int32_t i = 0; i < count; ++i)
            if (cover[i] != 0)
                blendByteErase(dst[i], static_cast<uint8_t>((cover[i] * o) >> 16), static_cast<uint8_t>(o));
        break;
    default:
        break;
    }
}

} // namespace tolv
