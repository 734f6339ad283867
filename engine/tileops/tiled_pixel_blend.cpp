/*
 * Blends one colour into one pixel, in place where ownPixelAndFill gives a pointer, otherwise on a
 * copy of the fill.
 */
#include "engine/tileops/tiled_pixel_blend.h"

#include "engine/pixel/blend_pixel.h"

namespace tolv {

void blendPixelNormalAt32(CImageTile<CImage32>& image, int32_t x, int32_t y, uint32_t colour, uint8_t opacity)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    const auto* source = reinterpret_cast<const uint8_t*>(&colour);
    uint32_t fill = 0;
    if (uint32_t* pixel = image.ownPixelAndFill(x, y, fill)) {
        blendPixelNormal(reinterpret_cast<uint8_t*>(pixel), source, opacity);
        return;
    }
    // Working on a copy leaves fill intact for the comparison that decides whether setPixel runs.
    uint32_t blended = fill;
    blendPixelNormal(reinterpret_cast<uint8_t*>(&blended), source, opacity);
    if (blended != fill)
        image.setPixel(x, y, blended);
}

} // namespace tolv
