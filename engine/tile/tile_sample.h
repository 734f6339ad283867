#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/pixel/area_sample.h"
#include "engine/pixel/bilinear_mix.h"
#include "engine/tile/image_tile.h"
#include "engine/tile/tile_reader.h"

namespace tolv {

// Samples of a tiled image at 16.16 positions through a reader, shared by the image's own sampling
// members and the turns and stretches that read many samples through one reader.

// Whether the bilinear block at (x, y) touches the image: x >> 16 and y >> 16 from -1 up to the size.
template <class Reader>
bool readerBilinearInside(const Reader& reader, int64_t x, int64_t y)
{
    const int64_t xi = x >> 16;
    const int64_t yi = y >> 16;
    return xi >= -1 && yi >= -1 && xi < reader.width() && yi < reader.height();
}

// The bilinear sample of an 8-bit image (a byte) or a 32-bit one (a pixel); false and 0 off the image.
// A 32-bit pixel counts with c = alpha x weight: colour channels sum(c channel) / sum(c), alpha
// sum(c) / 255, and 0 when no alpha is covered.
template <class Reader, class Sample>
bool readerBilinear(Reader& reader, int64_t x, int64_t y, Sample& out)
{
    static_assert(std::is_same_v<Sample, uint8_t> || std::is_same_v<Sample, uint32_t>);
    out = 0;
    if (!readerBilinearInside(reader, x, y))
        return false;
    Sample p[4];
    reader.block2x2(x >> 16, y >> 16, p);
    if constexpr (std::is_same_v<Sample, uint8_t>)
        out = bilinearMixBytes(p, x, y);
    else
        out = bilinearMixPixels(p, x, y);
    return true;
}

// The area sample of a tiled source at a 16.16 footprint start, in the depth's form: a byte for
// 8-bit and 1-bit sources, a pixel for 32-bit ones.
template <class TileImage>
auto readerAreaSample(TTileReader<TileImage>& reader, int64_t sx0, int64_t sy0, int64_t stepX, int64_t stepY)
{
    if constexpr (CImageTile<TileImage>::isDepth32)
        return sampleAreaPixel(reader, sx0, sy0, stepX, stepY);
    else if constexpr (CImageTile<TileImage>::isDepth1)
        return sampleAreaByte(reader, sx0, sy0, stepX, stepY, byteOfBit);
    else
        return sampleAreaByte(reader, sx0, sy0, stepX, stepY, byteOfByte);
}

} // namespace tolv
