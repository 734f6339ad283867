#include "engine/rows/fill_row32.h"

#include <algorithm>

#include "engine/pixel/aa_span.h"
#include "engine/pixel/blend_pixel_word.h"

namespace tolv {

void fillRowWithColor(const TRowFill& fill, uint32_t* dst, int32_t index, int32_t count)
{
    if (!dst || count <= 0)
        return;
    dst += index;
    const uint32_t c = fill.value;
    const uint32_t o = fill.opacity;
    switch (fill.op) {
    case 0:
        for (int32_t i = 0; i < count; ++i)
            dst[i] = c;
        return;
    case 1:
        for (int32_t i = 0; i < count; ++i)
            dst[i] = blendNormalKeptWord(dst[i], c, o);
        return;
    case 2:
        // An opaque colour at full strength covers whatever lies below: a plain store.
        if (pixelAlpha(c) == 255u && o == 255u) {
            std::fill_n(dst, count, c);
            return;
        }
        for (int32_t i = 0; i < count; ++i)
            dst[i] = blendColourOverWord(dst[i], c, o);
        return;
    default:
        return;
    }
}

void fillRowAA(const TRowFill& fill, uint32_t* row, int32_t length, double x1, double x2)
{
    TAASpan span;
    if (!row || !aaSpan(x1, x2, length, fill.opacity, span))
        return;
    const uint32_t c = fill.value;
    // A span within one pixel composes with full alpha whatever the pixel; a longer one keeps
    // the alpha of its opaque pixels.
    if (span.first == span.last) {
        row[span.first] = blendNormalAlphaWord(row[span.first], c, span.firstOpacity);
        return;
    }
    for (int32_t i = span.first; i <= span.last; ++i) {
        const uint32_t o = i == span.first ? span.firstOpacity : i == span.last ? span.lastOpacity : fill.opacity;
        const uint32_t d = row[i];
        row[i] = pixelAlpha(d) == 255u ? blendNormalKeptWord(d, c, o) : blendNormalAlphaWord(d, c, o);
    }
}

} // namespace tolv
