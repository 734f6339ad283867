/*
 * Blends the sides without their end pixels and then the corners, so that no pixel is blended
 * twice, even in a rectangle one pixel wide or high.
 */
#include "engine/draw/soft_frame.h"

namespace tolv {

void drawSoftFrame(CImage32& image, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, uint8_t opacity)
{
    if (w <= 0 || h <= 0)
        return;
    const int32_t right = x + w - 1;
    const int32_t bottom = y + h - 1;
    const auto blend = [&](int32_t px, int32_t py, uint8_t a) {
        if (image.inside(px, py))
            image.blendPixelNormal(px, py, colour, a);
    };
    for (int32_t i = x + 1; i < right; ++i) {
        blend(i, y, opacity);
        if (bottom != y)
            blend(i, bottom, opacity);
    }
    for (int32_t j = y + 1; j < bottom; ++j) {
        blend(x, j, opacity);
        if (right != x)
            blend(right, j, opacity);
    }
    // Opacity 200 gives corners of 100, and 255 gives 127.
    const uint8_t corner = uint8_t((opacity / 2) & 0x7f);
    blend(x, y, corner);
    if (right != x)
        blend(right, y, corner);
    if (bottom != y) {
        blend(x, bottom, corner);
        if (right != x)
            blend(right, bottom, corner);
    }
}

} // namespace tolv
