#include "engine/image/image32.h"
#include "engine/pixel/pixel_bytes.h"

#include <algorithm>

#include "engine/base/numeric.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/pixel_value.h"

namespace tolv {

namespace {
TRowFill image32FillRecord(FillOp op, uint8_t opacity, uint32_t colour)
{
    TRowFill f;
    f.op = op;
    f.opacity = opacity;
    f.value = colour;
    return f;
}

// Colour of the checkerboard at (px, py); ox and oy are the phase already reduced mod cell.
uint32_t image32CheckerAt(int32_t px, int32_t py, int32_t cell, int32_t ox, int32_t oy, uint32_t c1, uint32_t c2)
{
    const bool rowHalf = ((cell - 1) & (py - oy)) < cell / 2;
    const bool colHalf = ((cell - 1) & (px - ox)) < cell / 2;
    return rowHalf != colHalf ? c2 : c1;
}

uint32_t image32Flatten(uint32_t p, uint32_t background)
{
    const uint32_t a = p >> 24;
    if (a == 255)
        return p;
    if (a == 0)
        return background;
    uint32_t out = 0xff000000;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t t = ((p >> shift) & 0xff) * a + ((background >> shift) & 0xff) * (255 - a) + 1;
        out |= ((t + (t >> 8)) >> 8) << shift;
    }
    return out;
}

template <class PixelFn>
bool image32ForEachInRect(CImage32& image, int32_t x, int32_t y, int32_t w, int32_t h, PixelFn fn)
{
    TRect r(x, y, w, h);
    if (!clipRect(image.width, image.height, r))
        return false;
    for (int32_t py = r.y; py < r.y + r.h; ++py) {
        uint32_t* row = image.rowWrite(py);
        if (!row)
            continue;
        for (int32_t px = r.x; px < r.x + r.w; ++px)
            row[px] = fn(row[px], px, py);
    }
    return true;
}
} // namespace

bool CImage32::fillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour)
{
    return fillRect(image32FillRecord(FillOp::copy, 255, colour), x, y, w, h);
}

bool CImage32::blendRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, uint8_t opacity)
{
    return fillRect(image32FillRecord(FillOp::normalKeepAlpha, opacity, colour), x, y, w, h);
}

bool CImage32::blendAll(uint32_t colour, uint8_t opacity)
{
    return blendRect(0, 0, width, height, colour, opacity);
}

void CImage32::fillVerticalGradient(uint32_t top, uint32_t bottom)
{
    for (int32_t y = 0; y < height; ++y) {
        uint32_t c = top;
        tolv::blendPixelNormal(pixelBytes(&c), pixelBytes(&bottom), uint8_t(255 * y / height));
        if (uint32_t* row = rowWrite(y))
            fillPixels32(row, size_t(stride), c);
    }
}

bool CImage32::fillCheckerRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour1, uint32_t colour2,
                               int32_t cell, int32_t offsetX, int32_t offsetY)
{
    if (cell <= 0)
        return false;
    const int32_t ox = floorMod(offsetX, cell);
    const int32_t oy = floorMod(offsetY, cell);
    return image32ForEachInRect(*this, x, y, w, h, [&](uint32_t, int32_t px, int32_t py) {
        return image32CheckerAt(px, py, cell, ox, oy, colour1, colour2);
    });
}

bool CImage32::fillChecker(uint32_t colour1, uint32_t colour2, int32_t cell, int32_t offsetX, int32_t offsetY)
{
    return fillCheckerRect(0, 0, width, height, colour1, colour2, cell, offsetX, offsetY);
}

bool CImage32::flattenOnCheckerRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour1, uint32_t colour2,
                                    int32_t cell, int32_t offsetX, int32_t offsetY)
{
    if (cell <= 0)
        return false;
    const int32_t ox = floorMod(offsetX, cell);
    const int32_t oy = floorMod(offsetY, cell);
    return image32ForEachInRect(*this, x, y, w, h, [&](uint32_t p, int32_t px, int32_t py) {
        return image32Flatten(p, image32CheckerAt(px, py, cell, ox, oy, colour1, colour2));
    });
}

bool CImage32::flattenOnChecker(uint32_t colour1, uint32_t colour2, int32_t cell, int32_t offsetX, int32_t offsetY)
{
    return flattenOnCheckerRect(0, 0, width, height, colour1, colour2, cell, offsetX, offsetY);
}

bool CImage32::flattenOnColourRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour)
{
    return image32ForEachInRect(*this, x, y, w, h,
                                [&](uint32_t p, int32_t, int32_t) { return image32Flatten(p, colour); });
}

bool CImage32::flattenOnColour(uint32_t colour)
{
    return flattenOnColourRect(0, 0, width, height, colour);
}

bool CImage32::bitOpRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind, uint32_t value)
{
    if (kind < 0 || kind > 6) {
        TRect r(x, y, w, h);
        return clipRect(width, height, r);
    }
    return image32ForEachInRect(*this, x, y, w, h, [&](uint32_t p, int32_t, int32_t) -> uint32_t {
        switch (kind) {
        case 0:
            return p & value;
        case 1:
            return p | value;
        case 2:
            return p ^ value;
        case 3:
            return ~p;
        case 4: {
            uint32_t over = value;
            tolv::blendPixelNormal(pixelBytes(&over), pixelBytes(&p), 255);
            return over;
        }
        case 5: {
            const uint32_t alpha = ((255 - uint32_t(luminance(&p))) * ((p >> 24) + 1)) >> 8;
            return (value & 0x00ffffff) | (alpha << 24);
        }
        default: {
            const uint32_t grey = luminance(&p);
            return (p & 0xff000000) | (grey << 16) | (grey << 8) | grey;
        }
        }
    });
}

bool CImage32::bitOp(int32_t kind, uint32_t value)
{
    return bitOpRect(0, 0, width, height, kind, value);
}

void CImage32::premultiply()
{
    image32ForEachInRect(*this, 0, 0, width, height, [](uint32_t p, int32_t, int32_t) {
        const uint32_t a = p >> 24;
        if (a == 0 || a == 255)
            return p;
        uint32_t out = p & 0xff000000;
        for (int shift = 0; shift < 24; shift += 8)
            out |= (((p >> shift) & 0xff) * a / 255) << shift;
        return out;
    });
}

void CImage32::unpremultiply()
{
    image32ForEachInRect(*this, 0, 0, width, height, [](uint32_t p, int32_t, int32_t) {
        const uint32_t a = p >> 24;
        if (a == 0 || a == 255)
            return p;
        const float scale = float(a) / 255.0f;
        uint32_t out = p & 0xff000000;
        for (int shift = 0; shift < 24; shift += 8) {
            const float c = float((p >> shift) & 0xff) / scale;
            out |= std::min(255u, uint32_t(c)) << shift;
        }
        return out;
    });
}

bool CImage32::hasTranslucentPixel() const
{
    const uint32_t* p = rowRead(0);
    const size_t n = size_t(width) * size_t(height);
    for (size_t i = 0; p && i < n; ++i)
        if ((p[i] >> 24) != 255)
            return true;
    return false;
}

bool CImage32::isTransparent() const
{
    const uint32_t* p = rowRead(0);
    const size_t n = size_t(width) * size_t(height);
    for (size_t i = 0; p && i < n; ++i)
        if ((p[i] >> 24) != 0)
            return false;
    return p != nullptr;
}

} // namespace tolv
