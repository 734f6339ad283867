#pragma once

#include <cstdint>

#include "engine/image/image32.h"

namespace tolv {

// A one-pixel frame blended into the edge of the rectangle (x, y, w, h): the colour at the opacity
// along its sides, and at half of it, held below 128, in its four corners, which soften it.
// Pixels outside the image are skipped.
void drawSoftFrame(CImage32& image, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, uint8_t opacity);
// The frame around the whole image.
inline void drawSoftFrame(CImage32& image, uint32_t colour, uint8_t opacity)
{
    drawSoftFrame(image, 0, 0, image.width, image.height, colour, opacity);
}

} // namespace tolv
