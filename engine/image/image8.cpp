/*
 * Fills, bit operations, single-pixel blends and 2 x 2 averages on an image of one byte per pixel.
 * Whole-area work is either described in a TRowFill and passed to the general fills, or clipped
 * and looped over here. The single-pixel writers go through pixelPtr, so a position outside the
 * image changes nothing.
 */
#include "engine/image/image8.h"

#include "engine/pixel/averaging.h"
#include "engine/pixel/blend_byte.h"

namespace tolv {

bool CImage8::fillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t value)
{
    TRowFill f;
    f.op = FillOp::copy;
    f.opacity = 255;
    f.value = value;
    return fillRect(f, x, y, w, h);
}

bool CImage8::blendAll(uint8_t value, uint8_t opacity)
{
    TRowFill f;
    f.op = FillOp::normalKeepAlpha;
    f.opacity = opacity;
    f.value = value;
    return fillAll(f);
}

bool CImage8::bitOpRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind, uint32_t value)
{
    TRect r(x, y, w, h);
    if (!clipRect(width, height, r))
        return false;
    // Only the low 8 bits take part: 0x1ff acts as 0xff.
    const uint8_t v = uint8_t(value);
    for (int32_t yy = r.y; yy < r.y + r.h; ++yy) {
        uint8_t* p = rowWrite(yy) + r.x;
        for (int32_t i = 0; i < r.w; ++i) {
            switch (kind) {
            case 0:
                p[i] &= v;
                break;
            case 1:
                p[i] |= v;
                break;
            case 2:
                p[i] ^= v;
                break;
            // Inversion ignores value.
            case 3:
                p[i] = uint8_t(~p[i]);
                break;
            default:
                // An unknown kind stops at the first pixel with the image unchanged; the result is
                // still true, as false is kept for a failed clip.
                return true;
            }
        }
    }
    return true;
}

TRect CImage8::contentBounds() const
{
    // Stays a default TRect when every pixel is 0.
    TRect bounds;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = rowRead(y);
        for (int32_t x = 0; x < width; ++x)
            if (row[x])
                bounds.unitePoint(x, y);
    }
    return bounds;
}

uint8_t* CImage8::pixelPtr(int32_t x, int32_t y)
{
    if (!inside(x, y))
        return nullptr;
    uint8_t* row = rowWrite(y);
    // Adding x to a null row could give a pointer that passes the callers' null checks.
    return row ? row + x : nullptr;
}

const uint8_t* pixelPtr(const CImage8& image, int32_t x, int32_t y)
{
    if (!image.inside(x, y))
        return nullptr;
    const uint8_t* row = image.rowRead(y);
    return row ? row + x : nullptr;
}

void CImage8::blendPixel(int32_t x, int32_t y, uint8_t value, uint8_t opacity)
{
    uint8_t* p = pixelPtr(x, y);
    if (!p)
        return;
    // Full opacity just stores the value. Otherwise the two are weighted and rounded down: 200
    // over 100 at opacity 128 gives (127 * 100 + 200 * 128) / 255 = 150.
    if (opacity == 255)
        *p = value;
    else
        *p = uint8_t(((255 - opacity) * *p + value * opacity) / 255);
}

void CImage8::blendPixelNormal(int32_t x, int32_t y, uint8_t value, uint8_t opacity)
{
    if (uint8_t* p = pixelPtr(x, y))
        blendByteNormal(*p, value, opacity);
}

void CImage8::maxPixel(int32_t x, int32_t y, uint8_t value)
{
    uint8_t* p = pixelPtr(x, y);
    if (p && value >= *p)
        *p = value;
}

void CImage8::minPixel(int32_t x, int32_t y, uint8_t value)
{
    uint8_t* p = pixelPtr(x, y);
    if (p && *p >= value)
        *p = value;
}

uint8_t CImage8::average2x2(int32_t x, int32_t y) const
{
    // The block needs a neighbour to the right and one below, so positions in the last column or
    // row give 0 as well.
    if (x < 0 || y < 0 || x + 1 >= width || y + 1 >= height)
        return 0;
    return average2x2Unchecked(x, y);
}

uint8_t CImage8::average2x2Unchecked(int32_t x, int32_t y) const
{
    // The caller must keep the whole block inside the image. The row is widened before the
    // multiply so that a large image cannot overflow the offset.
    return average2x2Byte(pixels + static_cast<ptrdiff_t>(y) * stride + x, stride);
}

} // namespace tolv
