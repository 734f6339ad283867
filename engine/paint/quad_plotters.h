#pragma once

#include <cstdint>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/resample_param.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Per-pixel writes of the quadrilateral drawings: each covered pixel (x, y) gets the source value
// sampled there, through its coverage 0..255 where the drawing is anti-aliased. Of the parameters
// only colour and opacity are read. The plain forms are the coverage forms at full coverage.
// Products are divided by 255 as ((v + 1) + ((v + 1) >> 8)) >> 8.

// Sets the bit when it is 1 and the coverage at least 128; never clears one.
void plotQuadBit(CImageTile<CImage1>& target, int32_t x, int32_t y, uint8_t bit, uint8_t coverage,
                 const TResampleParam& param);
// Blends the pixel at opacity x coverage / 255.
void plotQuadPixel(CImageTile<CImage32>& target, int32_t x, int32_t y, uint32_t pixel, uint8_t coverage,
                   const TResampleParam& param);
// Blends full ink at v' x coverage / 255, v' being v x opacity / 255 (v itself at opacity 255).
void plotQuadInk(CImageTile<CImage8>& target, int32_t x, int32_t y, uint8_t value, uint8_t coverage,
                 const TResampleParam& param);
// Above half coverage, the colour with alpha 255 for a set bit and 0 for a clear one, at
// opacity x coverage / 255.
void plotQuadBit(CImage32& target, int32_t x, int32_t y, uint8_t bit, uint8_t coverage, const TResampleParam& param);
void plotQuadPixel(CImage32& target, int32_t x, int32_t y, uint32_t pixel, uint8_t coverage,
                   const TResampleParam& param);
// The colour with alpha v at opacity x coverage / 255.
void plotQuadInk(CImage32& target, int32_t x, int32_t y, uint8_t value, uint8_t coverage, const TResampleParam& param);

template <class Target>
void plotQuadBitPlain(Target& target, int32_t x, int32_t y, uint8_t bit, const TResampleParam& param)
{
    plotQuadBit(target, x, y, bit, 255, param);
}

template <class Target>
void plotQuadPixelPlain(Target& target, int32_t x, int32_t y, uint32_t pixel, const TResampleParam& param)
{
    plotQuadPixel(target, x, y, pixel, 255, param);
}

template <class Target>
void plotQuadInkPlain(Target& target, int32_t x, int32_t y, uint8_t value, const TResampleParam& param)
{
    plotQuadInk(target, x, y, value, 255, param);
}

} // namespace tolv
