#pragma once

#include <cstdint>

namespace tolv {

class CImage32;

// Bitmaps of the colour panel's picker. scale is the user-interface scale factor by which the
// picker's fixed pixel sizes grow.

// Saturation/value square of the image's size for a hue colour: white at the top-left, the hue
// at the top-right, black along the bottom.
void renderSvSquare(uint32_t hue, CImage32& image);
// Saturation/value triangle for a hue colour, its apex (the pure hue) pointing right, white at
// the top-left and black at the bottom-left; transparent outside. Centred in the image with the
// size the smaller side allows. An image of 4 pixels or less on a side is left untouched.
void renderSvTriangle(uint32_t hue, CImage32& image, double scale);

} // namespace tolv
