/*
 * Draws markers, colour swatches and frames by combining other CImage32 drawing calls. Within each
 * method the order of calls matters, since later shapes are painted over earlier ones. Apart from
 * the pixel that drawMarker reads to choose its grey, the methods depend only on their arguments
 * and the image size.
 */
#include <algorithm>

#include "engine/image/image32.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/pixel_bytes.h"
#include "engine/pixel/pixel_value.h"

namespace tolv {

void CImage32::drawMarker(int32_t x, int32_t y, double scale)
{
    const uint32_t under = getPixel(x, y);
    const int lum = luminance(&under);
    uint32_t ring = 0xffd0d0d0u;
    // Over a bright pixel the ring darkens so that it still stands out: the weight of the darker
    // grey runs from 0 at luminance 160 to 255 at 255, and luminance 200 gives 40 * 255 / 95 =
    // 107.
    if (lum >= 160) {
        const uint32_t dark = 0xff808080u;
        tolv::blendPixelNormal(pixelBytes(&ring), pixelBytes(&dark), uint8_t((lum - 160) * 255 / 95));
    }
    TDiscParam param;
    param.opacity = 255;
    param.antialias = 1;
    param.samples = 5;
    param.blend = 1;
    param.color = ring;
    drawRingAA(x, y, 7 * scale, 2 * scale, param);
    param.color = 0xffffffffu;
    drawRingAA(x, y, 6 * scale, scale, param);
}

void CImage32::drawColorPair(uint32_t front, uint32_t back, int32_t n, int32_t d, bool selected)
{
    // The back patch ends at (n, n) and is drawn first, so the front patch at the origin covers
    // any overlap: with n = 32 and d = 20 they share columns and rows 12 to 19.
    blendRect(n - d, n - d, d, d, back, 255);
    drawRectOutline(n - d, n - d, d, d, 0xff000000u, 128);
    fillRect(0, 0, d, d, front);
    if (selected)
        drawDoubleRect(0, 0, d, d, 0xffff0000u, 255);
    else
        drawRectOutline(0, 0, d, d, 0xff000000u, 128);
}

void CImage32::drawTransparentSwatch(int32_t margin, bool selected, int32_t cell)
{
    const int32_t w = width - 2 * margin;
    const int32_t h = height - 2 * margin;
    fillCheckerRect(margin, margin, w, h, 0xffffffffu, 0xffe0e0e0u, cell, margin, margin);
    drawRectOutline(margin, margin, w, h, 0xff808080u, 255);
    // The selection frame follows the border of the whole image, not the margin.
    if (selected)
        drawFrame(0xffff0000u, 255);
}

void CImage32::drawDoubleRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, uint8_t opacity)
{
    drawRectOutline(x, y, w, h, colour, opacity);
    // One pixel further in on each side, hence 2 less in each size: a 10-wide outline at 0 gets an
    // inner one 8 wide at 1.
    drawRectOutline(x + 1, y + 1, w - 2, h - 2, colour, opacity);
}

void CImage32::drawFrame(uint32_t colour, uint8_t opacity)
{
    drawDoubleRect(0, 0, width, height, colour, opacity);
}

} // namespace tolv
