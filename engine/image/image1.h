#pragma once

#include <cstdint>

#include "engine/geometry/disk_param.h"
#include "engine/image/image_t.h"
#include "engine/rows/pixel_traits.h"

namespace tolv {

// 1-bit image: selection masks and 1-bit layer tiles. A set bit is ink.
class CImage1 : public CImageT<CImage1, TPixel1Traits> {
public:
    CImage1() = default;
    CImage1(int32_t w, int32_t h) { resize(w, h); }
    CImage1(const CImage1& other) { copyFrom(other); }
    CImage1& operator=(const CImage1& other)
    {
        if (this != &other)
            copyFrom(other);
        return *this;
    }
    ~CImage1() { release(); }

    bool resize(int32_t w, int32_t h) { return resizeStorage(w, h); }
    void release() { releaseStorage(); }

    // Sets the rectangle's bits to 1 when the flag equals 1, else to 0.
    bool fillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t flag);
    using CImageT::fillRect;

    uint8_t* rowPtr(int32_t y) { return rowWrite(y); }
    uint8_t* bytePtr(int32_t x, int32_t y);
    uint8_t* bytePtrAndBit(int32_t x, int32_t y, int32_t& bit);
    uint8_t getByte(int32_t x, int32_t y) const;
    void setByte(int32_t x, int32_t y, uint8_t byte);

    uint8_t* setPixelReturningByte(int32_t x, int32_t y, uint8_t bit);
    void setBitIfSet(int32_t x, int32_t y, uint8_t bit);
    void clearBitIfClear(int32_t x, int32_t y, uint8_t bit);
    void plotIfCovered(int32_t x, int32_t y, uint8_t bit, uint8_t coverage);

    // Coverage of the 2 x 2 block at (x, y) as 0, 64, 128, 192 or 255. The pair of bits
    // is taken from one byte: callers pass even x.
    uint8_t average2x2(int32_t x, int32_t y) const;
    uint8_t average2x2Unchecked(int32_t x, int32_t y) const;

    // Filled disk of radius r about (cx, cy): pixels well inside are set outright, pixels on the
    // rim are set when at least half of their sub-samples fall inside. False, drawing nothing,
    // for a radius outside 0 < r <= 1000, a centre far off any image, or a disk missing this one.
    bool drawDisk(double cx, double cy, double r, const TDiskParam& param);
};

} // namespace tolv
