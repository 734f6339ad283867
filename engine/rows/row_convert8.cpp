#include "engine/rows/row_convert8.h"

#include "engine/pixel/blend_byte.h"
#include "engine/pixel/blend_pixel_word.h"
#include "engine/pixel/div255.h"
#include "engine/pixel/pixel_value.h"

namespace tolv {

namespace {

inline uint8_t convert8Ink(const uint32_t* p)
{
    return static_cast<uint8_t>(255 - luminance(p));
}

inline uint32_t convert8AbsDiff(uint32_t a, uint32_t b)
{
    return a > b ? a - b : b - a;
}

// 0 where the pixel matches the key colour within the tolerance, else 255. Beyond an exact
// match, alphas must lie within t of each other and the two colours, flattened onto opaque
// white, may differ by at most 3t over B, G and R together.
inline uint8_t convert8Match(uint32_t p, uint32_t key, int32_t tolerance)
{
    if (p == key)
        return 0;
    if (tolerance <= 1)
        return 255;
    const uint32_t t = static_cast<uint32_t>(tolerance);
    if (convert8AbsDiff(pixelAlpha(p), pixelAlpha(key)) > t)
        return 255;
    const uint32_t fp = blendNormalKeptWord(0xffffffffu, p, 255);
    const uint32_t fk = blendNormalKeptWord(0xffffffffu, key, 255);
    uint32_t sum = 0;
    for (int shift = 0; shift < 24; shift += 8)
        sum += convert8AbsDiff(pixelChannel(fp, shift), pixelChannel(fk, shift));
    // 3t can pass 2^32 only for tolerances no pixel can reach; compare in 64 bits anyway.
    return static_cast<uint64_t>(sum) > 3u * static_cast<uint64_t>(t) ? 255 : 0;
}

} // namespace

void blendRow32To8(const TBlendParam& param, const uint32_t* src, int32_t srcIndex, uint8_t* dst, int32_t dstIndex,
                   int32_t count)
{
    if (!src || !dst || count <= 0)
        return;
    const uint32_t* s = src + srcIndex;
    uint8_t* d = dst + dstIndex;
    const uint32_t o = param.opacity;
    // The pixel's alpha scaled by the opacity: the strength its ink is applied with.
    const auto strength = [o](uint32_t p) {
        return static_cast<uint8_t>(o == 255 ? pixelAlpha(p) : div255Round(o * pixelAlpha(p)));
    };

    switch (param.op) {
    case PASTE_COPY:
    case PASTE_INK:
        for (int32_t i = 0; i < count; ++i)
            d[i] = static_cast<uint8_t>(convert8Ink(s + i) * pixelAlpha(s[i]) / 255);
        break;
    case PASTE_NORMAL:
    case PASTE_NORMAL_ALPHA:
        for (int32_t i = 0; i < count; ++i)
            blendByteNormal(d[i], convert8Ink(s + i), strength(s[i]));
        break;
    case PASTE_ERASE:
        for (int32_t i = 0; i < count; ++i)
            blendByteErase(d[i], convert8Ink(s + i), strength(s[i]));
        break;
    case PASTE_ALPHA_TO_VALUE:
        for (int32_t i = 0; i < count; ++i)
            d[i] = static_cast<uint8_t>(pixelAlpha(s[i]));
        break;
    case PASTE_COLOR_MATCH:
        for (int32_t i = 0; i < count; ++i)
            d[i] = convert8Match(s[i], param.colorKey, param.tolerance);
        break;
    default:
        break;
    }
}

} // namespace tolv
