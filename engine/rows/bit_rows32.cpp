#include "engine/rows/bit_rows32.h"

#include <algorithm>

#include "engine/pixel/blend_mode_ops.h"
#include "engine/pixel/blend_pixel_word.h"
#include "engine/rows/blend_row32.h"

namespace tolv {

namespace {

constexpr uint32_t bitRows32Black = 0xff000000u;
constexpr uint32_t bitRows32White = 0xffffffffu;

inline bool bitRows32Test(const uint8_t* src, int32_t bit)
{
    return (src[bit >> 3] >> (bit & 7)) & 1u;
}

// dst[i] = fn(dst[i]) where bit srcBit + i equals want.
template <class Fn>
inline void bitRows32Apply(const uint8_t* src, int32_t srcBit, uint32_t* dst, int32_t count, bool want, Fn fn)
{
    for (int32_t i = 0; i < count; ++i)
        if (bitRows32Test(src, srcBit + i) == want)
            dst[i] = fn(dst[i]);
}

// The destination alpha lowered by o, or cleared at full opacity; the colour stays.
inline uint32_t bitRows32EraseAlpha(uint32_t d, uint32_t o)
{
    const uint32_t da = pixelAlpha(d);
    return withAlpha(d, o == 255u || o >= da ? 0u : da - o);
}

// A mode op of an opaque colour through the 32-bit rows' vectorised kernels: the bits become the
// colour where set and a transparent pixel where not, which every mode op leaves as it is. With
// the colour opaque, R(255 × o) = o gives the colour modes' transparent-pixel rule (the colour
// at alpha o) too. At zero opacity the rows would still give transparent pixels the colour,
// which the pixel kernels leave alone, so that case stays with them.
void bitRows32Modes(const TLayerBlend& blend, const uint8_t* src, int32_t srcBit, uint32_t* dst, int32_t count)
{
    constexpr int32_t chunk = 256;
    uint32_t colours[chunk];
    for (int32_t start = 0; start < count; start += chunk) {
        const int32_t n = std::min(chunk, count - start);
        for (int32_t i = 0; i < n; ++i)
            colours[i] = bitRows32Test(src, srcBit + start + i) ? blend.color : 0u;
        blendRow32(blend, colours, 0, dst, start, n);
    }
}

} // namespace

void blendRow1To32(const TLayerBlend& blend, const uint8_t* src, int32_t srcBit, uint32_t* dst, int32_t dstIndex,
                   int32_t count)
{
    if (!src || !dst || count <= 0 || srcBit < 0)
        return;
    dst += dstIndex;
    const uint32_t o = blend.opacity;
    const uint32_t c = blend.color;
    const uint32_t ca = pixelAlpha(c);
    // The quick weight of the colour into an opaque destination.
    const uint32_t k = ((o + 1u) * ca) >> 8;
    const PasteOp op = blend.op;

    switch (op) {
    case PASTE_COPY:
        for (int32_t i = 0; i < count; ++i)
            dst[i] = bitRows32Test(src, srcBit + i) ? bitRows32Black : bitRows32White;
        return;
    case PASTE_OR:
        bitRows32Apply(src, srcBit, dst, count, true, [](uint32_t) { return bitRows32Black; });
        return;
    case PASTE_XOR:
        // Below full opacity the inverse is blended in with its own alpha, 255 - da.
        bitRows32Apply(src, srcBit, dst, count, true,
                       [o](uint32_t d) { return o == 255u ? ~d : blendNormalKeptWord(d, ~d, o); });
        return;
    case PASTE_NORMAL:
        bitRows32Apply(src, srcBit, dst, count, true, [o, c, ca, k](uint32_t d) {
            if (pixelAlpha(d) == 0)
                return d;
            const uint32_t colour = ca == 255u && o == 255u ? pixelColour(c) : mixColour256(c, d, k);
            return (d & 0xff000000u) | colour;
        });
        return;
    case PASTE_INVERSE: {
        uint32_t x[3];
        for (int j = 0; j < 3; ++j)
            x[j] = (255u - pixelChannel(c, 8 * j)) * o / 255u;
        bitRows32Apply(src, srcBit, dst, count, true, [&x](uint32_t d) {
            return (d & 0xff000000u) | inverseChannel(pixelChannel(d, 0), x[0])
                | (inverseChannel(pixelChannel(d, 8), x[1]) << 8) | (inverseChannel(pixelChannel(d, 16), x[2]) << 16);
        });
        return;
    }
    case PASTE_NORMAL_ALPHA:
        bitRows32Apply(src, srcBit, dst, count, true, [o, c, ca, k](uint32_t d) {
            const uint32_t da = pixelAlpha(d);
            if (da == 0) // at full opacity k is C's own alpha
                return withAlpha(c, k);
            if (ca == 255u && o == 255u)
                return c;
            if (da == 255u)
                return bitRows32Black | mixColour256(c, d, k);
            return blendNormalAlphaWord(d, c, o);
        });
        return;
    case PASTE_INVERSE_ALPHA:
        bitRows32Apply(src, srcBit, dst, count, true, [o, c](uint32_t d) { return blendInverseAlphaWord(d, c, o); });
        return;
    case PASTE_ERASE_ALPHA:
        bitRows32Apply(src, srcBit, dst, count, true, [o](uint32_t d) { return bitRows32EraseAlpha(d, o); });
        return;
    case PASTE_ERASE_ALPHA_OUTSIDE:
        bitRows32Apply(src, srcBit, dst, count, false, [o](uint32_t d) { return bitRows32EraseAlpha(d, o); });
        return;
    default:
        break;
    }

    if (ca == 255u && o > 0 && isBlendModeOp(op)) {
        bitRows32Modes(blend, src, srcBit, dst, count);
        return;
    }
    visitBlendMode(op, [&]<class M>() {
        if (!isFullAlphaOp(op)) {
            bitRows32Apply(src, srcBit, dst, count, true, [o, c](uint32_t d) { return blendKeptWord<M>(d, c, o); });
        } else if (op >= PASTE_HUE_ALPHA) {
            // The colour modes have no colour of their own to keep on a transparent pixel.
            bitRows32Apply(src, srcBit, dst, count, true, [o, c](uint32_t d) {
                return pixelAlpha(d) == 0 ? withAlpha(c, o) : blendFullWord<M>(d, c, o);
            });
        } else {
            bitRows32Apply(src, srcBit, dst, count, true, [o, c](uint32_t d) { return blendFullWord<M>(d, c, o); });
        }
    });
}

void blendRow1To32Scaled(const TLayerBlend& blend, const uint8_t* src, uint32_t* dst, int32_t dstIndex, int32_t count,
                         int32_t start, int32_t step)
{
    if (!src || !dst || count <= 0)
        return;
    dst += dstIndex;
    const uint32_t o = blend.opacity;
    const uint32_t c = blend.color;
    // 16.16 positions in unsigned 32-bit arithmetic, wrapping as such: from 2^31 on they are
    // source bits 32768 and beyond, never bits before the row.
    const auto bitAt = [src, start, step](int32_t i) {
        const uint32_t pos = static_cast<uint32_t>(start) + static_cast<uint32_t>(i) * static_cast<uint32_t>(step);
        return bitRows32Test(src, static_cast<int32_t>(pos >> 16));
    };
    switch (blend.op) {
    case PASTE_COPY:
        for (int32_t i = 0; i < count; ++i)
            dst[i] = bitAt(i) ? bitRows32Black : bitRows32White;
        return;
    case PASTE_NORMAL:
        for (int32_t i = 0; i < count; ++i)
            if (bitAt(i))
                dst[i] = blendNormalKeptWord(dst[i], c, o);
        return;
    case PASTE_NORMAL_ALPHA:
        for (int32_t i = 0; i < count; ++i)
            if (bitAt(i))
                dst[i] = blendNormalAlphaWord(dst[i], c, o);
        return;
    default:
        return;
    }
}

} // namespace tolv
