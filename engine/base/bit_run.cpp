/*
 * Tests, sets, mirrors, combines and fills bits in 1-bit rows. combineBits and fillBits cut a run
 * at byte boundaries, and their in-byte helpers take masks from bitTables and merge through one
 * shared switch on the kind. Whole bytes of a fill bypass that switch and are handled in bulk. No
 * state is kept between calls.
 */
#include "engine/base/bit_run.h"

#include <cstring>

#include "engine/base/bit_table.h"

namespace tolv {

namespace {

// Applies bits (already masked to mask) to the destination bits under mask.
inline uint32_t bitRunApply(uint32_t d, uint32_t bits, uint32_t mask, int32_t kind)
{
    // OR, AND_NOT and XOR need no mask, since bits is zero outside it. AND must put ones there or
    // it would clear the neighbours: d 0xFF, mask 0x0C, bits 0x04 gives 0xFF & 0xF7 = 0xF7.
    switch (kind) {
    case BIT_COPY:
        return (d & ~mask) | bits;
    case BIT_AND:
        return d & (bits | ~mask);
    case BIT_OR:
        return d | bits;
    case BIT_AND_NOT:
        return d & ~bits;
    case BIT_XOR:
        return d ^ bits;
    default:
        return d;
    }
}

inline bool bitRunKindValid(int32_t kind)
{
    return kind >= BIT_COPY && kind <= BIT_XOR;
}

} // namespace

bool testBit(const uint8_t* bytes, int32_t bit)
{
    return (bytes[bit >> 3] & bitTables()[BIT_TABLE_MASK + (bit & 7)]) != 0;
}

void setBit(uint8_t* bytes, int32_t bit, int32_t value)
{
    const uint8_t mask = static_cast<uint8_t>(bitTables()[BIT_TABLE_MASK + (bit & 7)]);
    uint8_t& b = bytes[bit >> 3];
    b = static_cast<uint8_t>(b & ~mask);
    // Only the low byte counts, so a value of 256 leaves the bit clear.
    if (value & 0xff)
        b = static_cast<uint8_t>(b | mask);
}

void reverseBits(uint8_t& byte)
{
    uint32_t v = byte;
    // Swaps nibbles, then pairs, then neighbours: 0x01 becomes 0x10, 0x40, then 0x80.
    v = ((v & 0x0f) << 4) | ((v >> 4) & 0x0f);
    v = ((v & 0x33) << 2) | ((v >> 2) & 0x33);
    v = ((v & 0x55) << 1) | ((v >> 1) & 0x55);
    byte = static_cast<uint8_t>(v);
}

void combineBitsInByte(uint8_t src, int32_t srcOffset, int32_t count, uint8_t* dst, int32_t dstOffset, int32_t kind)
{
    // The last test also holds count to 8, the highest index of the low masks.
    if (count <= 0 || srcOffset < 0 || dstOffset < 0 || dstOffset > 7 || srcOffset + count > 8)
        return;
    const uint32_t low = static_cast<uint32_t>(bitTables()[BIT_TABLE_LOW_MASK + count]);
    // The mask may run into a second byte: count 5 at dstOffset 6 gives 0x1F << 6 = 0x7C0, so two
    // bits land in dst[0] and three in dst[1].
    const uint32_t mask = low << dstOffset;
    const uint32_t bits = ((static_cast<uint32_t>(src) >> srcOffset) & low) << dstOffset;
    dst[0] = static_cast<uint8_t>(bitRunApply(dst[0], bits & 0xff, mask & 0xff, kind));
    // dst[1] is touched only on a spill, as it may lie past the end of the row.
    if (dstOffset + count > 8)
        dst[1] = static_cast<uint8_t>(bitRunApply(dst[1], bits >> 8, mask >> 8, kind));
}

void combineBits(const uint8_t* src, int32_t srcBit, int32_t count, uint8_t* dst, int32_t dstBit, int32_t kind)
{
    if (!src || !dst || count <= 0 || srcBit < 0 || dstBit < 0 || !bitRunKindValid(kind))
        return;
    const uint8_t* s = src + (srcBit >> 3);
    int32_t srcOffset = srcBit & 7;
    uint8_t* d = dst + (dstBit >> 3);
    int32_t dstOffset = dstBit & 7;

    // Steps follow the source bytes: a partial first byte, whole bytes, a partial last byte.
    while (count > 0) {
        const int32_t n = count < 8 - srcOffset ? count : 8 - srcOffset;
        combineBitsInByte(*s, srcOffset, n, d, dstOffset, kind);
        count -= n;
        ++s;
        srcOffset = 0;
        // The sum is at most 15, so d moves on by one byte at most. With srcOffset 3, dstOffset 6
        // and count 10, the first step takes 5 bits and leaves dstOffset 11, which is the next
        // byte at offset 3.
        dstOffset += n;
        d += dstOffset >> 3;
        dstOffset &= 7;
    }
}

void fillBitsInByte(uint8_t& dst, int32_t offset, int32_t count, int32_t value, int32_t kind)
{
    if (offset < 0 || offset > 7 || count <= 0)
        return;
    if (count > 8 - offset)
        count = 8 - offset;
    const uint32_t mask = static_cast<uint32_t>(bitTables()[BIT_TABLE_LOW_MASK + count]) << offset;
    dst = static_cast<uint8_t>(bitRunApply(dst, (value & 1) ? mask : 0u, mask, kind) & 0xff);
}

void fillBits(uint8_t* dst, int32_t startBit, int32_t count, int32_t value, int32_t kind)
{
    if (!dst || count <= 0 || startBit < 0 || !bitRunKindValid(kind))
        return;
    uint8_t* d = dst + (startBit >> 3);
    const int32_t offset = startBit & 7;
    if (offset != 0) {
        const int32_t n = count < 8 - offset ? count : 8 - offset;
        fillBitsInByte(*d++, offset, n, value, kind);
        // From here the run starts on a byte boundary.
        count -= n;
    }
    const int32_t whole = count >> 3;
    if (whole > 0) {
        const uint8_t full = (value & 1) ? 0xff : 0x00;
        const size_t n = static_cast<size_t>(whole);
        // Zeros under OR, AND_NOT and XOR, and ones under AND, change nothing, so those cases
        // write nothing.
        switch (kind) {
        case BIT_COPY:
            std::memset(d, full, n);
            break;
        case BIT_AND:
            if (!full)
                std::memset(d, 0, n);
            break;
        case BIT_OR:
            if (full)
                std::memset(d, 0xff, n);
            break;
        case BIT_AND_NOT:
            if (full)
                std::memset(d, 0, n);
            break;
        case BIT_XOR:
            if (full)
                for (size_t i = 0; i < n; ++i)
                    d[i] = static_cast<uint8_t>(~d[i]);
            break;
        default:
            break;
        }
        d += whole;
    }
    // Without leftover bits d may point one past the row, so it is not dereferenced then.
    if (count & 7)
        fillBitsInByte(*d, 0, count & 7, value, kind);
}

} // namespace tolv
