#pragma once

#include <cstdint>

#include "engine/image/stroke_image_t.h"
#include "engine/rows/stroke_pixel_traits.h"

namespace tolv {

// Stroke colour buffer: four 16-bit channels per pixel, 0xAAAARRRRGGGGBBBB, straight alpha,
// 0xffff opaque. Blits composite with blendRow64 (ops 0, 6 and 40).
class CImage64 : public CStrokeImageT<CImage64, TPixel64Traits> {
public:
    CImage64() = default;
    CImage64(int32_t w, int32_t h) { CImage64::resize(w, h); }
    CImage64(const CImage64& other) : CStrokeImageT() { copyFrom(other); }
    CImage64& operator=(const CImage64& other)
    {
        if (this != &other)
            copyFrom(other);
        return *this;
    }

    // Normal blend of one colour at a 16-bit opacity, keeping the pixel's alpha; nothing outside.
    void blendPixelNormal(int32_t x, int32_t y, uint64_t colour, uint16_t opacity);
    // The same with full alpha handling.
    void blendPixelNormalAlpha(int32_t x, int32_t y, uint64_t colour, uint16_t opacity);
};

} // namespace tolv
