#pragma once

#include <cstdint>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/tile_traits.h"

namespace tolv {

// Memory estimates in bytes, all formed in 64 bits so that large pages never wrap.

// One 128 x 128 tile of 16-bit stroke coverage and of 64-bit stroke colour.
constexpr int64_t tileBytes16()
{
    return int64_t(TTileTraits<CImage16>::rowBytes) * tileSide;
}
constexpr int64_t tileBytes64()
{
    return int64_t(TTileTraits<CImage64>::rowBytes) * tileSide;
}

// The pixels of a plain image: an eighth of a byte, one byte or four bytes per pixel, the
// product truncated (a 1-bit image of 3 x 3 counts 1 byte).
int64_t imageBytes1(const CImage1& image);
int64_t imageBytes8(const CImage8& image);
int64_t imageBytes32(const CImage32& image);

} // namespace tolv
