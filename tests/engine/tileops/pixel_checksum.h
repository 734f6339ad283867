#pragma once

#include <zlib.h>

#include <cstdint>
#include <vector>

// One CRC-32 over an image's pixels, row by row: 32-bit pixels as their four bytes from the low
// one up, 8-bit and 1-bit pixels as one byte each. pixel(x, y) reads one pixel.
template <class Read>
uint32_t pixelChecksum(int32_t width, int32_t height, int32_t bytesPerPixel, Read&& pixel)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(size_t(width) * size_t(height) * size_t(bytesPerPixel));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t value = pixel(x, y);
            for (int32_t i = 0; i < bytesPerPixel; ++i)
                bytes.push_back(uint8_t(value >> (8 * i)));
        }
    }
    return uint32_t(crc32(0, bytes.data(), uInt(bytes.size())));
}
