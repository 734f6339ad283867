#pragma once

#include <cstdint>

namespace tolv {

class CMangaLayer;
class CMangaRedudState;
class CMangaTool;

// How the shape a brush tool is entering shows over the view: in the colour the active layer
// would receive, at the brush's opacity and width.
struct TShapePreviewStyle {
    // 0xAARRGGBB.
    uint32_t colour = 0xff000000u;
    uint8_t opacity = 255;
    // Line width in view pixels.
    double size = 1.0;
    // The polygon mode joins the last point back to the first.
    bool closed = false;
    bool curve = false;
    bool polyline = false;
};

// 32-bit layers (and every kind without a depth of its own) take the foreground colour,
// 8-bit layers its grey ink value, 1-bit layers black.
uint32_t shapePreviewColour(const CMangaLayer& layer, const CMangaRedudState& state);
// A brush opacity of 0..1 as 0..255, values outside kept to that range.
uint8_t shapePreviewOpacity(double opacity);
TShapePreviewStyle makeShapePreviewStyle(const CMangaLayer& layer, const CMangaTool& tool,
                                         const CMangaRedudState& state, double zoom);

} // namespace tolv
