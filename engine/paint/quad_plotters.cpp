/*
 * Turns one sampled source value into one write on the target, overloaded by target type so that
 * the plain templates serve tiles and 32-bit images alike. Except on 1-bit tiles, opacity and
 * coverage are folded into one byte before blendPixel is called. No state is kept between calls.
 */
#include "engine/paint/quad_plotters.h"

namespace tolv {

namespace {

// Rounds v / 255 down without a division for products of two bytes: 255 x 255 = 65025 gives 255,
// and 254 gives 0. From v = 65280 on the result no longer fits the byte.
uint8_t plotterDiv255(uint32_t v)
{
    return uint8_t(((v + 1) + ((v + 1) >> 8)) >> 8);
}

uint8_t plotterOpacity(const TResampleParam& param, uint8_t coverage)
{
    return plotterDiv255(uint32_t(param.opacity) * coverage);
}

uint32_t plotterColourWithAlpha(uint32_t colour, uint8_t alpha)
{
    return (colour & 0x00ffffffu) | (uint32_t(alpha) << 24);
}

} // namespace

void plotQuadBit(CImageTile<CImage1>& target, int32_t x, int32_t y, uint8_t bit, uint8_t coverage,
                 const TResampleParam&)
{
    if (bit == 1 && coverage >= 128)
        target.setPixel(x, y, 1);
}

void plotQuadPixel(CImageTile<CImage32>& target, int32_t x, int32_t y, uint32_t pixel, uint8_t coverage,
                   const TResampleParam& param)
{
    target.blendPixel(x, y, pixel, plotterOpacity(param, coverage));
}

void plotQuadInk(CImageTile<CImage8>& target, int32_t x, int32_t y, uint8_t value, uint8_t coverage,
                 const TResampleParam& param)
{
    // The two products round down in turn: value 200 at opacity 128 gives 100, then coverage 128
    // gives 50.
    const uint8_t v = param.opacity == 255 ? value : plotterDiv255(uint32_t(value) * param.opacity);
    const uint8_t o = coverage == 255 ? v : plotterDiv255(uint32_t(v) * coverage);
    target.blendPixel(x, y, 255, o);
}

void plotQuadBit(CImage32& target, int32_t x, int32_t y, uint8_t bit, uint8_t coverage, const TResampleParam& param)
{
    // A clear bit is blended too, with alpha 0, where the 1-bit tile form skips it.
    if (coverage > 127)
        target.blendPixel(x, y, plotterColourWithAlpha(param.colour, bit == 1 ? 255 : 0),
                          plotterOpacity(param, coverage));
}

void plotQuadPixel(CImage32& target, int32_t x, int32_t y, uint32_t pixel, uint8_t coverage,
                   const TResampleParam& param)
{
    target.blendPixel(x, y, pixel, plotterOpacity(param, coverage));
}

void plotQuadInk(CImage32& target, int32_t x, int32_t y, uint8_t value, uint8_t coverage, const TResampleParam& param)
{
    target.blendPixel(x, y, plotterColourWithAlpha(param.colour, value), plotterOpacity(param, coverage));
}

} // namespace tolv
