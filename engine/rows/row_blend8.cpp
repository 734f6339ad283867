#include "engine/rows/row_blend8.h"

#include <cstring>

#include "engine/pixel/blend_byte.h"

namespace tolv {

namespace {

// x / 255 for x up to 65535, which holds every sum of byte products weighted to 255. Up to
// there it also equals the shift form ((x + 1) + ((x + 1) >> 8)) >> 8, so it serves both;
// the 16-bit operand lets the loops below vectorise in 16-bit lanes.
inline uint32_t rows8Div255(uint32_t x)
{
    return static_cast<uint16_t>(x) / 255u;
}

// Applies f(destination, source) to count bytes; f is branch-free so the loop vectorises.
template <typename F>
inline void rows8Map(uint8_t* d, const uint8_t* s, int32_t count, F f)
{
    for (int32_t i = 0; i < count; ++i)
        d[i] = static_cast<uint8_t>(f(static_cast<uint32_t>(d[i]), static_cast<uint32_t>(s[i])));
}

} // namespace

void blendRow8(const TBlendParam& param, const uint8_t* src, int32_t srcIndex, uint8_t* dst, int32_t dstIndex,
               int32_t count)
{
    if (!src || !dst || count <= 0)
        return;
    const uint8_t* s = src + srcIndex;
    uint8_t* d = dst + dstIndex;
    const uint32_t o = param.opacity;
    // The normal byte kernel with o known to be neither 0 nor 255.
    const auto mix = [o](uint32_t dv, uint32_t sv) { return rows8Div255((255 - o) * dv + sv * o); };
    const auto normal = [o](uint32_t dv, uint32_t sv) {
        uint8_t v = static_cast<uint8_t>(dv);
        blendByteNormal(v, static_cast<uint8_t>(sv), static_cast<uint8_t>(o));
        return static_cast<uint32_t>(v);
    };

    switch (param.op) {
    case PASTE_COPY:
        std::memmove(d, s, static_cast<size_t>(count));
        break;
    case PASTE_AND:
        rows8Map(d, s, count, [](uint32_t dv, uint32_t sv) { return dv & sv; });
        break;
    case PASTE_OR:
        rows8Map(d, s, count, [](uint32_t dv, uint32_t sv) { return dv | sv; });
        break;
    case PASTE_NORMAL:
        if (o == 255)
            std::memmove(d, s, static_cast<size_t>(count));
        else if (o != 0)
            rows8Map(d, s, count, mix);
        break;
    case PASTE_ADD:
        rows8Map(d, s, count, [o](uint32_t dv, uint32_t sv) {
            const uint32_t k = rows8Div255(sv * o);
            return dv + (k < 255 - dv ? k : 255 - dv);
        });
        break;
    case PASTE_MUL: // full strength whatever the opacity
        rows8Map(d, s, count, [](uint32_t dv, uint32_t sv) { return rows8Div255(sv * dv); });
        break;
    case PASTE_ERASE:
        rows8Map(d, s, count, [o](uint32_t dv, uint32_t sv) {
            const uint32_t k = rows8Div255(sv * o);
            return dv - (k < dv ? k : dv);
        });
        break;
    case PASTE_ERASE_OUTSIDE:
        rows8Map(d, s, count, [o](uint32_t dv, uint32_t sv) {
            const uint32_t k = rows8Div255((255 - sv) * o);
            return dv - (k < dv ? k : dv);
        });
        break;
    case PASTE_FILL_COVER: {
        // Coverage 0 gives g = 0 and full coverage at full opacity g = 255, so the one formula
        // also leaves uncovered bytes and writes the fill value where the source is full.
        const uint32_t f = param.fillValue;
        if (o == 255)
            rows8Map(d, s, count, [f](uint32_t dv, uint32_t g) { return rows8Div255((255 - g) * dv + f * g); });
        else
            rows8Map(d, s, count, [o, f](uint32_t dv, uint32_t sv) {
                const uint32_t g = rows8Div255(o * sv);
                return rows8Div255((255 - g) * dv + f * g);
            });
        break;
    }
    case PASTE_KEYED: {
        const uint32_t key = param.keyValue;
        rows8Map(d, s, count, [key, &normal](uint32_t dv, uint32_t sv) { return sv != key ? normal(dv, sv) : dv; });
        break;
    }
    case PASTE_MAX:
        rows8Map(d, s, count, [&normal](uint32_t dv, uint32_t sv) {
            const uint32_t v = normal(dv, sv);
            return v > dv ? v : dv;
        });
        break;
    case PASTE_MIN:
        rows8Map(d, s, count, [&normal](uint32_t dv, uint32_t sv) {
            const uint32_t v = normal(dv, sv);
            return v < dv ? v : dv;
        });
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
    if (param.op != PASTE_FILL_COVER && param.op != PASTE_NORMAL)
        return;
    const uint8_t* c = cover + index;
    const uint8_t* q = mask + index;
    uint8_t* d = dst + dstIndex;
    const uint32_t o = param.opacity;
    const uint32_t f = param.fillValue;

    // T(255 x) = x, so h = T(q * T(c * o)) covers the full mask and full opacity cases, a zero
    // coverage or mask gives h = 0 which keeps the byte, and c = h = 255 writes F exactly.
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t h = rows8Div255(q[i] * rows8Div255(c[i] * o));
        d[i] = static_cast<uint8_t>(rows8Div255((255 - h) * d[i] + f * h));
    }
}

} // namespace tolv
