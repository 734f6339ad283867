#pragma once

#include <cstdint>

#include "engine/image/stroke_image_t.h"
#include "engine/rows/stroke_pixel_traits.h"

namespace tolv {

// Stroke coverage buffer: one 16-bit value per pixel, 0 none, 0xffff full; its high byte is the
// 8-bit coverage when the stroke is committed. Only PASTE_COPY blits and fill mode 0 act on it;
// blendImage and blendRect exist for symmetry with CImage64 and change nothing.
class CImage16 : public CStrokeImageT<CImage16, TPixel16Traits> {
public:
    CImage16() = default;
    CImage16(int32_t w, int32_t h) { CImage16::resize(w, h); }
    CImage16(const CImage16& other) : CStrokeImageT() { copyFrom(other); }
    CImage16& operator=(const CImage16& other)
    {
        if (this != &other)
            copyFrom(other);
        return *this;
    }

    // Nothing outside; opacity 0 keeps the pixel, 0xffff stores the value, anything between
    // mixes ((65535 - opacity) d + opacity value) >> 16.
    void blendPixel(int32_t x, int32_t y, uint16_t value, uint16_t opacity);
};

} // namespace tolv
