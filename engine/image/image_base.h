#pragma once

#include <cstdint>

namespace tolv {

// Geometry shared by every image: size, row stride and the address of row 0.
struct CImageBase {
    int32_t width = 1;
    int32_t height = 1;
    int32_t stride = 1;
    uint8_t powerOfTwo = 1; // square with a power-of-two side
    int32_t wrapMask = 0;   // width - 1 for any square, else 0
    uint8_t* pixels = nullptr;

    // Stores the size and derives the stride (whole bytes per row) and the square flags.
    // Allocates nothing.
    void setGeometry(int32_t w, int32_t h, double bytesPerPixel);

    // True when the rectangle overlaps the image.
    bool intersects(int32_t x, int32_t y, int32_t w, int32_t h) const;

    // Bytes a buffer of w x h pixels takes, or 0 when the product cannot be a real buffer.
    static uint64_t bufferBytes(int32_t w, int32_t h, double bytesPerPixel);

    bool inside(int32_t x, int32_t y) const
    {
        return static_cast<uint32_t>(x) < static_cast<uint32_t>(width)
            && static_cast<uint32_t>(y) < static_cast<uint32_t>(height);
    }
    bool rowInside(int32_t y) const { return static_cast<uint32_t>(y) < static_cast<uint32_t>(height); }
};

} // namespace tolv
