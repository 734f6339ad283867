#pragma once

#include <cstdint>

#include "engine/geometry/quad.h"
#include "engine/image/image32.h"

namespace tolv {

// Where a whole picture lands when drawn into another: centred on (x, y) in destination
// pixels, scaled, then turned by angle radians (positive turns clockwise on screen, y pointing
// down), optionally mirrored left to right first, blended at opacity, sampled bilinearly when
// smooth is set, else from the nearest pixel.
struct TImageTransform {
    int32_t x = 0;
    int32_t y = 0;
    double angle = 0.0;
    double scale = 1.0;
    uint8_t opacity = 255;
    uint8_t smooth = 0;
    uint8_t mirror = 0;
};

// Draws all of source into destination as placed; the result of fillTexturedQuad on its four
// corners, so true.
bool drawTransformedImage(CImage32& destination, const CImage32& source, const TImageTransform& transform);

// Fills the quadrilateral (destination positions, source texture coordinates) with the source,
// row by row through the shared quad walker, blending each sample by normal-with-alpha at the
// opacity. Nearest sampling skips destination pixels whose position falls outside the source;
// bilinear sampling reads outside pixels as transparent, so the border fades out. False, with
// nothing drawn, for fewer than 3 vertices; true otherwise, also when nothing is inside.
bool fillTexturedQuad(CImage32& destination, const CImage32& source, const TQuad& quad, uint8_t opacity, bool smooth);

} // namespace tolv
