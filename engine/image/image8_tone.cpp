// Tone changes of 8-bit images, plain and through a selection mask.
#include "engine/image/image8.h"

#include "engine/pixel/invert_pixel.h"

namespace tolv {

void CImage8::invert()
{
    for (int32_t y = 0; y < height; ++y)
        if (uint8_t* row = rowWrite(y))
            for (int32_t x = 0; x < width; ++x)
                invertValue(row[x], true);
}

bool CImage8::invertMasked(const CImage8& mask)
{
    // Equal sizes let one x index both rows below; this must come before any row is touched.
    if (mask.width != width || mask.height != height)
        return false;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = rowWrite(y);
        const uint8_t* maskRow = mask.rowRead(y);
        // A row without an address in either image is skipped, and the call still succeeds.
        if (!row || !maskRow)
            continue;
        for (int32_t x = 0; x < width; ++x)
            invertValue(row[x], maskRow[x] != 0);
    }
    return true;
}

// Maps bytes in place, each read once before it is overwritten; the table must hold 256 entries,
// as any byte value can index it.
bool CImage8::applyTable(const uint8_t* table)
{
    if (!table)
        return false;
    for (int32_t y = 0; y < height; ++y)
        if (uint8_t* row = rowWrite(y))
            for (int32_t x = 0; x < width; ++x)
                row[x] = table[row[x]];
    return true;
}

bool CImage8::applyTableMasked(const CImage8& mask, const uint8_t* table)
{
    if (!table || mask.width != width || mask.height != height)
        return false;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* maskRow = mask.rowRead(y);
        const uint8_t* row = rowRead(y);
        if (!row || !maskRow)
            continue;
        for (int32_t x = 0; x < width; ++x)
            if (maskRow[x] != 0)
                blendPixel(x, y, table[row[x]], maskRow[x]);
    }
    return true;
}

} // namespace tolv
