/*
 * Blends and fills 1-bit rows by two main routes. Where source and destination are both 1-bit, or
 * a run is filled, the op is translated into a combine kind and the run goes to combineBits or
 * fillBits. For 8-bit and 32-bit sources, bitRowsWrite asks a small function about each pixel, and
 * the answer sets, clears or keeps the destination bit. Those functions take 128 as the threshold
 * for mask bytes, alpha and brightness.
 */
#include "engine/rows/bit_rows.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/bit_run.h"
#include "engine/base/bit_table.h"

namespace tolv {

namespace {

inline uint8_t bitRowsMask(int32_t bit)
{
    return static_cast<uint8_t>(bitTables()[BIT_TABLE_MASK + (bit & 7)]);
}

// Walks count destination bits from dstBit, handing each with its position k to visit,
// which returns whether to set (1), clear (0) or keep (-1) the bit.
template <typename Visit>
void bitRowsWrite(uint8_t* dst, int32_t dstBit, int32_t count, Visit visit)
{
    for (int32_t k = 0; k < count; ++k) {
        const int32_t what = visit(k);
        if (what < 0)
            continue;
        // The run may start inside a byte: bit 13 is place 5 of byte 1, and the byte's other bits
        // keep their values.
        const int32_t bit = dstBit + k;
        uint8_t& b = dst[bit >> 3];
        b = what ? static_cast<uint8_t>(b | bitRowsMask(bit)) : static_cast<uint8_t>(b & ~bitRowsMask(bit));
    }
}

} // namespace

void blendRow1(const TBlendParam& param, const uint8_t* src, int32_t srcBit, uint8_t* dst, int32_t dstBit,
               int32_t count)
{
    int32_t kind;
    // On single bits the minimum equals AND and the maximum equals OR, so those ops share a kind.
    switch (param.op) {
    case PASTE_COPY:
        kind = BIT_COPY;
        break;
    case PASTE_AND:
    case PASTE_MIN:
        kind = BIT_AND;
        break;
    case PASTE_OR:
    case PASTE_MAX:
        kind = BIT_OR;
        break;
    case PASTE_XOR:
        kind = BIT_XOR;
        break;
    case PASTE_ERASE:
        kind = BIT_AND_NOT;
        break;
    default:
        return;
    }
    combineBits(src, srcBit, count, dst, dstBit, kind);
}

void blendRow1To8(const TBlendParam& param, const uint8_t* src, int32_t srcBit, uint8_t* dst, int32_t dstIndex,
                  int32_t count)
{
    if (!src || !dst || count <= 0 || srcBit < 0)
        return;
    uint8_t* d = dst + dstIndex;
    switch (param.op) {
    case PASTE_COPY:
        for (int32_t i = 0; i < count; ++i)
            d[i] = testBit(src, srcBit + i) ? 255 : 0;
        break;
    case PASTE_OR:
        for (int32_t i = 0; i < count; ++i)
            if (testBit(src, srcBit + i))
                d[i] = 255;
        break;
    default:
        break;
    }
}

void blendRow32To1(const TBlendParam& param, const uint32_t* src, int32_t srcIndex, uint8_t* dst, int32_t dstBit,
                   int32_t count)
{
    if (!src || !dst || count <= 0 || dstBit < 0)
        return;
    const uint32_t* s = src + srcIndex;
    // -1 for a pixel under half alpha, else whether its average of B, G, R is dark.
    const auto dark = [s](int32_t k) -> int32_t {
        const uint32_t p = s[k];
        if ((p >> 24) < 128)
            return -1;
        // The unweighted average is cut to a whole number: a channel sum of 383 gives 127 and is
        // dark, 384 gives 128 and is light.
        return ((p & 0xff) + ((p >> 8) & 0xff) + ((p >> 16) & 0xff)) / 3 < 128 ? 1 : 0;
    };
    switch (param.op) {
    case PASTE_NORMAL:
        bitRowsWrite(dst, dstBit, count, dark);
        break;
    case PASTE_ERASE:
        // Compares with 1 because dark also returns -1, which would count as true and clear the
        // bit under a transparent pixel.
        bitRowsWrite(dst, dstBit, count, [&dark](int32_t k) { return dark(k) == 1 ? 0 : -1; });
        break;
    default:
        break;
    }
}

void blendRow8To1(const TBlendParam& param, const uint8_t* src, int32_t srcIndex, uint8_t* dst, int32_t dstBit,
                  int32_t count)
{
    if (!src || !dst || count <= 0 || dstBit < 0)
        return;
    const uint8_t* s = src + srcIndex;
    switch (param.op) {
    case PASTE_OR:
        bitRowsWrite(dst, dstBit, count, [s](int32_t k) { return s[k] >= 128 ? 1 : -1; });
        break;
    case PASTE_ERASE:
        bitRowsWrite(dst, dstBit, count, [s](int32_t k) { return s[k] >= 128 ? 0 : -1; });
        break;
    case PASTE_ERASE_OUTSIDE:
        // Bits inside the mask are kept, not set, so this op can shrink a shape but not add to it.
        bitRowsWrite(dst, dstBit, count, [s](int32_t k) { return s[k] < 128 ? 0 : -1; });
        break;
    default:
        break;
    }
}

void blendRow8PairTo1(const TBlendParam& param, const uint8_t* first, int32_t index, uint8_t* dst, int32_t dstBit,
                      int32_t count, const uint8_t* second)
{
    if (!first || !second || !dst || count <= 0 || dstBit < 0)
        return;
    const uint8_t* a = first + index;
    const uint8_t* b = second + index;
    // The rows are tested separately, so 255 with 100 does not count.
    const auto both = [a, b](int32_t k) { return a[k] >= 128 && b[k] >= 128; };
    switch (param.op) {
    case PASTE_OR:
        bitRowsWrite(dst, dstBit, count, [&both](int32_t k) { return both(k) ? 1 : -1; });
        break;
    case PASTE_ERASE:
        bitRowsWrite(dst, dstBit, count, [&both](int32_t k) { return both(k) ? 0 : -1; });
        break;
    default:
        break;
    }
}

void fillRow1(const TRowFill& fill, uint8_t* dst, int32_t startBit, int32_t count)
{
    int32_t kind;
    switch (fill.op) {
    case 0:
    case 2:
        kind = BIT_COPY;
        break;
    case 3:
        kind = BIT_AND;
        break;
    case 4:
        kind = BIT_OR;
        break;
    case 5:
        kind = BIT_XOR;
        break;
    default:
        return;
    }
    // ANDing with 1, or ORing or XORing with 0, leaves the run as it was.
    fillBits(dst, startBit, count, static_cast<int32_t>(fill.value & 1), kind);
}

void fillRow1Span(const TRowFill& fill, uint8_t* dst, double x1, double x2)
{
    // NaN has to be refused here: it would pass the comparisons below, and converting it to an
    // integer is undefined.
    if (!dst || !std::isfinite(x1) || !std::isfinite(x2))
        return;
    if (x1 > x2)
        std::swap(x1, x2);
    // Whole numbers in doubles stay exact far beyond any row, so clip before converting.
    double start = std::trunc(x1);
    // The length comes from the untruncated ends, before clipping: 2.7 to 5.2 gives start 2 and
    // length 3, so bits 2 to 4, while -3.5 to 2 gives start -3 and length 6, clipped to bits 0 to
    // 2.
    const double end = start + std::trunc(x2 - x1 + 1.0);
    if (start < 0.0)
        start = 0.0;
    // Drops spans that lie wholly before the row, and ends too large for the 32-bit conversion
    // below.
    if (end <= start || end > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return;
    fillBits(dst, static_cast<int32_t>(start), static_cast<int32_t>(end - start), static_cast<int32_t>(fill.value & 1),
             BIT_COPY);
}

} // namespace tolv
