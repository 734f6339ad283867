/*
 * Blends, stretches and tiles one CImage32 onto another. The stretching calls fill in defaults and
 * pass on until they reach stretchBlitRect, which steps through the source in 16.16 fixed point
 * and hands each row to blendRowScaled32. blendImage goes through blit instead, and tileFrom
 * repeats copy.
 */
#include "engine/image/image32.h"

#include "engine/rows/blend_row32.h"

namespace tolv {

namespace {
// Positions are 16.16 fixed point in 32 bits; a source reaching past 32767 would wrap.
constexpr double kStretchMaxFixed = 2147483647.0 / 65536.0;
} // namespace

bool CImage32::blendImage(int32_t x, int32_t y, const CImage32& source, uint8_t opacity)
{
    return blendImage(x, y, source, 0, 0, source.width, source.height, opacity);
}

bool CImage32::blendImage(int32_t x, int32_t y, const CImage32& source, int32_t sx, int32_t sy, int32_t w, int32_t h,
                          uint8_t opacity)
{
    TLayerBlend params;
    params.op = PASTE_NORMAL;
    params.opacity = opacity;
    return blit(params, x, y, source, sx, sy, w, h);
}

bool CImage32::stretch(int32_t x, int32_t y, int32_t w, int32_t h, const CImage32& source)
{
    return stretchBlit(TLayerBlend(), x, y, w, h, source);
}

bool CImage32::stretchAll(const CImage32& source)
{
    return stretch(0, 0, width, height, source);
}

void CImage32::tileFrom(const CImage32& source)
{
    // The source size is the step of both loops, so a size of 0 would keep them from ever ending.
    if (source.width <= 0 || source.height <= 0)
        return;
    for (int32_t y = 0; y < height; y += source.height)
        for (int32_t x = 0; x < width; x += source.width)
            copy(x, y, source);
}

bool CImage32::stretchBlit(const TLayerBlend& params, int32_t x, int32_t y, int32_t w, int32_t h,
                           const CImage32& source)
{
    return stretchBlitRect(params, x, y, w, h, source, 0, 0, source.width, source.height);
}

bool CImage32::stretchBlitRect(const TLayerBlend& params, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                               const CImage32& source, int32_t sx, int32_t sy, int32_t sw, int32_t sh)
{
    TStretchRect s{double(sx), double(sy), double(sw), double(sh), double(dx),
                   double(dy), double(dw), double(dh), 0,          0};
    // s goes in with both steps at 0. From here on, positions, sizes and steps are read from s,
    // not from the parameters, which still describe the unclipped rectangles.
    if (!clipStretch(source.width, source.height, width, height, s))
        return false;
    // Measured one step past the last pixel, because posY16 is advanced once more after the final
    // row.
    if (s.sx + s.dw * s.stepX > kStretchMaxFixed || s.sy + s.dh * s.stepY > kStretchMaxFixed)
        return false;
    const int32_t stepX16 = int32_t(s.stepX * 65536);
    // Source distance per target row: 100 rows stretched to 200 give 0.5, stored as 32768, so from
    // the top the source rows run 0, 0, 1, 1.
    const int32_t stepY16 = int32_t(s.stepY * 65536);
    const int32_t startX16 = int32_t(s.sx * 65536);
    int32_t posY16 = int32_t(s.sy * 65536);
    const int32_t count = int32_t(s.dw);
    const int32_t column = int32_t(s.dx);
    const int32_t rowEnd = int32_t(s.dy + s.dh);
    for (int32_t yd = int32_t(s.dy); yd < rowEnd; ++yd) {
        // Both row pointers start at column 0; the horizontal offsets travel separately in
        // startX16 and column.
        const uint32_t* src = source.pixelPtr(0, posY16 / 65536);
        uint32_t* dst = pixelPtr(0, yd);
        if (src && dst)
            blendRowScaled32(params, src, dst, column, count, startX16, stepX16);
        // Advanced even when a row was skipped for a null pointer, so the rows after it keep their
        // place in the source.
        posY16 += stepY16;
    }
    return true;
}

} // namespace tolv
