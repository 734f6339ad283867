#pragma once

#include <cstdint>

#include "engine/image/image1.h"
#include "engine/image/image16.h"
#include "engine/image/image32.h"
#include "engine/image/image64.h"
#include "engine/image/image8.h"
#include "engine/rows/pixel_traits.h"

namespace tolv {

// Side of a square tile of a tiled image, and its power of two.
inline constexpr int32_t tileSide = 128;
inline constexpr int32_t tileShift = 7;
inline constexpr int32_t tileMask = tileSide - 1;

// What a tiled image needs of the image type of its tiles: the pixel format, reused from the
// image template, and the bytes one 128-pixel tile row takes.
template <class TileImage>
struct TTileTraits;

template <>
struct TTileTraits<CImage32> {
    using PixelTraits = TPixel32Traits;
    static constexpr int32_t rowBytes = 512;
};

template <>
struct TTileTraits<CImage8> {
    using PixelTraits = TPixel8Traits;
    static constexpr int32_t rowBytes = 128;
};

// The stroke buffers' depths: 16-bit coverage and 64-bit colour.
template <>
struct TTileTraits<CImage16> {
    using PixelTraits = TPixel16Traits;
    static constexpr int32_t rowBytes = 256;
};

template <>
struct TTileTraits<CImage64> {
    using PixelTraits = TPixel64Traits;
    static constexpr int32_t rowBytes = 1024;
};

template <>
struct TTileTraits<CImage1> {
    using PixelTraits = TPixel1Traits;
    static constexpr int32_t rowBytes = 16;
};

} // namespace tolv
