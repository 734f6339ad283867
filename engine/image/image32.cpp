/*
 * Reads, blends and averages individual pixels of the 32-bit image. Checked access goes through
 * the virtual pixelPtr, whose null result makes the blends skip a pixel outside the image. The
 * blending methods differ mainly in how they treat a transparent or translucent destination, and
 * the bilinear splat is built from four of those blends.
 */
#include "engine/image/image32.h"
#include "engine/pixel/pixel_bytes.h"

#include "engine/pixel/averaging.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/pixel_value.h"

namespace tolv {

const uint32_t* CImage32::pixelPtr(int32_t x, int32_t y) const
{
    if (!inside(x, y) || !pixels)
        return nullptr;
    return reinterpret_cast<const uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * stride) + x;
}

uint32_t* CImage32::pixelPtr(int32_t x, int32_t y)
{
    // The call is virtual, so a subclass's override of the const form also decides what this one
    // returns.
    return const_cast<uint32_t*>(static_cast<const CImage32*>(this)->pixelPtr(x, y));
}

const uint32_t* CImage32::pixelPtrUnchecked(int32_t x, int32_t y) const
{
    return reinterpret_cast<const uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * stride) + x;
}

uint32_t* CImage32::pixelPtrUnchecked(int32_t x, int32_t y)
{
    return reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * stride) + x;
}

uint32_t CImage32::getPixelTransparentAsZero(int32_t x, int32_t y) const
{
    const uint32_t p = getPixel(x, y);
    // Colour left behind in a fully transparent pixel is dropped, so all such pixels compare
    // equal.
    return (p >> 24) == 0 ? 0 : p;
}

bool CImage32::get2x2(int32_t x, int32_t y, uint32_t& p00, uint32_t& p10, uint32_t& p01, uint32_t& p11) const
{
    // A start of -1 is allowed because the block's second column or row still touches the image.
    // On false the outputs are left unwritten.
    if (x < -1 || y < -1 || x >= width || y >= height)
        return false;
    p00 = getPixel(x, y);
    p10 = getPixel(x + 1, y);
    p01 = getPixel(x, y + 1);
    p11 = getPixel(x + 1, y + 1);
    return true;
}

void CImage32::get2x2Unchecked(int32_t x, int32_t y, uint32_t& p00, uint32_t& p10, uint32_t& p01, uint32_t& p11) const
{
    const uint32_t* top = pixelPtrUnchecked(x, y);
    const uint32_t* below = pixelPtrUnchecked(x, y + 1);
    p00 = top[0];
    p10 = top[1];
    p01 = below[0];
    p11 = below[1];
}

uint8_t CImage32::luminanceAt(int32_t x, int32_t y) const
{
    const uint32_t* p = pixelPtr(x, y);
    return p ? uint8_t(luminance(p)) : 0;
}

void CImage32::blendPixelNormal(int32_t x, int32_t y, uint32_t colour, uint8_t opacity)
{
    // The tolv:: qualifier is needed because this member hides the free function of the same name.
    if (uint32_t* p = pixelPtr(x, y))
        tolv::blendPixelNormal(pixelBytes(p), pixelBytes(&colour), opacity);
}

void CImage32::blendPixel(int32_t x, int32_t y, uint32_t colour, uint8_t opacity)
{
    if (uint32_t* p = pixelPtr(x, y))
        blendPixelAt(*p, colour, opacity);
}

void CImage32::blendPixelAt(uint32_t& pixel, uint32_t colour, uint8_t opacity)
{
    uint32_t* p = &pixel;
    const uint32_t colourAlpha = colour >> 24;
    // A transparent pixel has no colour worth mixing, so it takes the new one with its alpha
    // scaled by the opacity. Alpha 255 at opacity 128 gives (129 * 255) >> 8 = 128.
    if ((*p >> 24) == 0) {
        *p = colour;
        if (opacity != 255)
            *p = (colour & 0x00ffffff) | ((((opacity + 1u) * colourAlpha) >> 8) << 24);
    } else if (colourAlpha == 255 && opacity == 255) {
        *p = colour;
    } else if ((*p >> 24) == 255) {
        tolv::blendPixelNormal(pixelBytes(p), pixelBytes(&colour), opacity);
    } else {
        blendPixelNormalAlpha(pixelBytes(p), pixelBytes(&colour), opacity);
    }
}

void CImage32::blendPixelOnPainted(int32_t x, int32_t y, uint32_t colour, uint8_t opacity)
{
    uint32_t* p = pixelPtr(x, y);
    // Transparent pixels are skipped, so paint stays within what is already painted.
    if (p && (*p >> 24) != 0)
        tolv::blendPixelNormal(pixelBytes(p), pixelBytes(&colour), opacity);
}

void CImage32::addPixel(int32_t x, int32_t y, uint32_t colour, uint8_t opacity)
{
    if (uint32_t* p = pixelPtr(x, y))
        blendPixelAdd(pixelBytes(p), pixelBytes(&colour), opacity);
}

void CImage32::splatBilinear(int32_t x16, int32_t y16, uint32_t colour)
{
    // The shift rounds down, so a position of -0x8000 is pixel -1 with fraction 128 and its right
    // half still lands in column 0.
    const int32_t px = x16 >> 16;
    const int32_t py = y16 >> 16;
    const int32_t fx = (x16 >> 8) & 0xff;
    const int32_t fy = (y16 >> 8) & 0xff;
    // The four weights are products of the fractions, each rounded down, so their sum can fall
    // just short of 255: fx 64 and fy 128 give 95, 31, 95 and 32.
    blendPixelNormal(px, py, colour, uint8_t((255 - fx) * (255 - fy) / 255));
    blendPixelNormal(px + 1, py, colour, uint8_t((255 - fy) * fx / 255));
    blendPixelNormal(px, py + 1, colour, uint8_t((255 - fx) * fy / 255));
    blendPixelNormal(px + 1, py + 1, colour, uint8_t(fx * fy / 255));
}

uint32_t CImage32::average2x2(int32_t x, int32_t y) const
{
    // Unlike get2x2, the whole block must lie inside; a block crossing an edge gives 0.
    if (x < 0 || y < 0 || x + 1 >= width || y + 1 >= height)
        return 0;
    return average2x2Pixel(pixelPtr(x, y), width);
}

uint32_t CImage32::average2x2Unchecked(int32_t x, int32_t y) const
{
    return average2x2Pixel(reinterpret_cast<const uint32_t*>(pixels) + static_cast<ptrdiff_t>(y) * width + x, width);
}

} // namespace tolv
