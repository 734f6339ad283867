/*
 * Writes one byte value into a row, either over a whole run or over a span with fractional ends.
 * Both functions update the row in place and use memset where full opacity makes the old bytes
 * irrelevant.
 */
#include "engine/rows/row_fill8.h"

#include <cstring>

#include "engine/pixel/aa_span.h"
#include "engine/pixel/blend_byte.h"
#include "engine/pixel/div255.h"

namespace tolv {

void fillRow8(const TRowFill& fill, uint8_t* dst, int32_t index, int32_t count)
{
    if (!dst || count <= 0)
        return;
    uint8_t* d = dst + index;
    const uint32_t f = fill.value & 0xffu;
    const uint32_t o = fill.opacity;

    switch (fill.op) {
    case FillOp::copy:
        std::memset(d, static_cast<int>(f), static_cast<size_t>(count));
        break;
    case FillOp::maximum: {
        // The opacity lowers the floor itself, not the result: f = 200 at o = 128 gives 100, so a
        // byte of 90 rises to 100 and one of 150 stays.
        const uint32_t least = o == 255 ? f : div255Round(o * f);
        for (int32_t i = 0; i < count; ++i)
            if (d[i] < least)
                d[i] = static_cast<uint8_t>(least);
        break;
    }
    // Both codes share one blend, since a byte has no separate alpha to keep.
    case FillOp::normalKeepAlpha:
    case FillOp::normal:
        if (o == 255) {
            std::memset(d, static_cast<int>(f), static_cast<size_t>(count));
            break;
        }
        for (int32_t i = 0; i < count; ++i) {
            d[i] = static_cast<uint8_t>(div255Round(d[i] * (255 - o) + o * f));
        }
        break;
    default:
        break;
    }
}

void fillRowAA8(const TRowFill& fill, uint8_t* row, int32_t length, double x1, double x2)
{
    TAASpan span;
    if (!row || !aaSpan(x1, x2, length, fill.opacity, span))
        return;
    const uint8_t f = static_cast<uint8_t>(fill.value);
    blendByteNormal(row[span.first], f, span.firstOpacity);
    // A span within one pixel is finished after the first blend; going on would blend the same
    // byte twice.
    if (span.last == span.first)
        return;
    // At full opacity the inner pixels simply take the value.
    if (fill.opacity == 255 && span.last > span.first + 1)
        std::memset(row + span.first + 1, f, size_t(span.last - span.first - 1));
    else
        for (int32_t i = span.first + 1; i < span.last; ++i)
            blendByteNormal(row[i], f, fill.opacity);
    blendByteNormal(row[span.last], f, span.lastOpacity);
}

} // namespace tolv
