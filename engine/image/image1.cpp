/*
 * Gives pixel and byte access to rows packed eight pixels to the byte, with pixel x in bit x & 7
 * of byte x >> 3, lowest bit first. The checked byte accessors turn a position outside the image
 * into a null pointer, a zero read or a skipped write. The 2 x 2 averages read one byte from each
 * of two rows and share one bit-counting helper.
 */
#include "engine/image/image1.h"

#include "engine/base/bit_run.h"
#include "engine/base/bit_table.h"

namespace tolv {

namespace {
uint8_t image1Coverage(uint8_t c, uint8_t d, int32_t x)
{
    if (c == 0 && d == 0)
        return 0;
    if (c == 255 && d == 255)
        return 255;
    const int32_t* t = bitTables();
    const int32_t shift = x & 7;
    // Bits past 7 count as clear: the shift drops them.
    const int32_t n = t[BIT_TABLE_COUNT2 + ((c >> shift) & 3)] + t[BIT_TABLE_COUNT2 + ((d >> shift) & 3)];
    // Four set bits would give 256, which wraps to 0 in a byte, so a full block is mapped to 255.
    return n == 4 ? 255 : uint8_t(n * 64);
}
} // namespace

bool CImage1::fillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t flag)
{
    TRect r(x, y, w, h);
    // Clipping shrinks r in place, which keeps the row loop in bounds.
    if (!clipRect(width, height, r))
        return false;
    const uint8_t bit = flag == 1 ? 1 : 0;
    for (int32_t yy = r.y; yy < r.y + r.h; ++yy)
        fillBits(rowWrite(yy), r.x, r.w, bit, BIT_COPY);
    return true;
}

uint8_t* CImage1::bytePtr(int32_t x, int32_t y)
{
    if (!inside(x, y))
        return nullptr;
    uint8_t* row = rowWrite(y);
    return row ? row + (x >> 3) : nullptr;
}

uint8_t* CImage1::bytePtrAndBit(int32_t x, int32_t y, int32_t& bit)
{
    // The bit index is set even when the returned pointer is null.
    bit = x & 7;
    return bytePtr(x, y);
}

uint8_t CImage1::getByte(int32_t x, int32_t y) const
{
    if (!inside(x, y))
        return 0;
    const uint8_t* row = rowRead(y);
    return row ? row[x >> 3] : 0;
}

void CImage1::setByte(int32_t x, int32_t y, uint8_t byte)
{
    if (uint8_t* p = bytePtr(x, y))
        *p = byte;
}

uint8_t* CImage1::setPixelReturningByte(int32_t x, int32_t y, uint8_t bit)
{
    int32_t index = 0;
    uint8_t* p = bytePtrAndBit(x, y, index);
    if (p)
        *p = (bit & 1) ? uint8_t(*p | (1u << index)) : uint8_t(*p & ~(1u << index));
    return p;
}

void CImage1::setBitIfSet(int32_t x, int32_t y, uint8_t bit)
{
    if (bit & 1)
        setPixel(x, y, 1);
}

void CImage1::clearBitIfClear(int32_t x, int32_t y, uint8_t bit)
{
    if (!(bit & 1))
        setPixel(x, y, 0);
}

void CImage1::plotIfCovered(int32_t x, int32_t y, uint8_t bit, uint8_t coverage)
{
    if (coverage & 0x80)
        setPixel(x, y, bit);
}

uint8_t CImage1::average2x2(int32_t x, int32_t y) const
{
    // Below the last row getByte reads 0, so a block there reaches at most 128.
    return image1Coverage(getByte(x, y), getByte(x, y + 1), x);
}

uint8_t CImage1::average2x2Unchecked(int32_t x, int32_t y) const
{
    // Row y + 1 is read too, so it must exist.
    const uint8_t* p = pixels + static_cast<ptrdiff_t>(y) * stride + (x >> 3);
    return image1Coverage(p[0], p[stride], x);
}

} // namespace tolv
