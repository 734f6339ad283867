/*
 * Combines rows of 8-bit values in place, one byte at a time. The first function picks the formula
 * by the operation and reads the source either as values to mix in or as coverage for a fixed fill
 * value. The second paints that fill value through two coverage rows multiplied together. Null
 * rows, a count of 0 or less and operations without a case leave the destination as it was.
 */
#include "engine/image/row_blend8.h"

#include <cstring>

#include "engine/image/blend_byte.h"
#include "engine/image/div255.h"

namespace tolv {

void blendRow8(const TBlendParam& param, const uint8_t* src, int32_t srcIndex, uint8_t* dst, int32_t dstIndex,
               int32_t count)
{
    if (!src || !dst || count <= 0)
        return;
    const uint8_t* s = src + srcIndex;
    uint8_t* d = dst + dstIndex;
    const uint8_t o = param.opacity;

    switch (param.op) {
    // Copy, and, and or ignore the opacity. memmove keeps the copy right even if the two rows
    // overlap.
    case PASTE_COPY:
        std::memmove(d, s, static_cast<size_t>(count));
        break;
    case PASTE_AND:
        for (int32_t i = 0; i < count; ++i)
            d[i] &= s[i];
        break;
    case PASTE_OR:
        for (int32_t i = 0; i < count; ++i)
            d[i] |= s[i];
        break;
    case PASTE_NORMAL:
        if (o == 255)
            std::memmove(d, s, static_cast<size_t>(count));
        else if (o != 0)
            for (int32_t i = 0; i < count; ++i)
                blendByteNormal(d[i], s[i], o);
        break;
    case PASTE_ADD:
        for (int32_t i = 0; i < count; ++i)
            blendByteAdd(d[i], s[i], o);
        break;
    case PASTE_MUL: // full strength whatever the opacity
        for (int32_t i = 0; i < count; ++i)
            d[i] = static_cast<uint8_t>(static_cast<uint32_t>(s[i]) * d[i] / 255);
        break;
    case PASTE_ERASE:
        for (int32_t i = 0; i < count; ++i)
            blendByteErase(d[i], s[i], o);
        break;
    // The source is inverted first, so a 0 goes in as 255 and a 255 as 0.
    case PASTE_ERASE_OUTSIDE:
        for (int32_t i = 0; i < count; ++i)
            blendByteErase(d[i], static_cast<uint8_t>(255 - s[i]), o);
        break;
    case PASTE_FILL_COVER: {
        const uint32_t f = param.fillValue;
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t v = s[i];
            if (v == 0)
                continue;
            if (v == 255 && o == 255) {
                d[i] = static_cast<uint8_t>(f);
                continue;
            }
            // The weights g and 255 - g sum to 255, so a destination byte already equal to the
            // fill value keeps it.
            const uint32_t g = o == 255 ? v : div255Round(o * v);
            d[i] = static_cast<uint8_t>(div255Round((255 - g) * d[i] + f * g));
        }
        break;
    }
    case PASTE_KEYED:
        for (int32_t i = 0; i < count; ++i)
            if (s[i] != param.keyValue)
                blendByteNormal(d[i], s[i], o);
        break;
    // The blend runs on a copy and is stored only if it is larger, so a byte never drops. The
    // comparison is with the blended value, not the raw source.
    case PASTE_MAX:
        for (int32_t i = 0; i < count; ++i) {
            uint8_t v = d[i];
            blendByteNormal(v, s[i], o);
            if (v > d[i])
                d[i] = v;
        }
        break;
    case PASTE_MIN:
        for (int32_t i = 0; i < count; ++i) {
            uint8_t v = d[i];
            blendByteNormal(v, s[i], o);
            if (v < d[i])
                d[i] = v;
        }
        break;
    default:
        break;
    }
}

void blendRow8ByCoverMasked(const TBlendParam& param, const uint8_t* cover, int32_t index, uint8_t* dst,
                            int32_t dstIndex, int32_t count, const uint8_t* mask)
{
    if (!cover || !dst || !mask || count <= 0)
        return;
    // Both operations do the same here: even PASTE_NORMAL paints the fill value, with the cover
    // row as strength only.
    if (param.op != PASTE_FILL_COVER && param.op != PASTE_NORMAL)
        return;
    // Cover and mask share one index; the destination has its own.
    const uint8_t* c = cover + index;
    const uint8_t* q = mask + index;
    uint8_t* d = dst + dstIndex;
    const uint32_t o = param.opacity;
    const uint32_t f = param.fillValue;

    for (int32_t i = 0; i < count; ++i) {
        const uint32_t cv = c[i];
        const uint32_t qv = q[i];
        if (cv == 0 || qv == 0)
            continue;
        // Each division rounds down. Cover 200 at opacity 200 gives 156, and mask 128 brings that
        // to 78; fill 250 over 10 then gives (177 * 10 + 250 * 78) / 255 = 83.
        const uint32_t h0 = o == 255 ? cv : cv * o / 255;
        const uint32_t h = qv == 255 ? h0 : qv * h0 / 255;
        if (cv == 255 && h == 255)
            d[i] = static_cast<uint8_t>(f);
        else
            d[i] = static_cast<uint8_t>(((255 - h) * d[i] + f * h) / 255);
    }
}

} // namespace tolv
