/*
 * Derives the look of the shape preview from a layer, the tool and the paint state, keeping
 * nothing between calls. makeShapePreviewStyle gathers it and gets colour and opacity from the two
 * functions above it.
 */
#include "engine/view/shape_preview_style.h"

#include <cmath>

#include "engine/document/manga_layer.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"

namespace tolv {

namespace {

constexpr int32_t shapeStylePolygonMode = 3;

} // namespace

uint32_t shapePreviewColour(const CMangaLayer& layer, const CMangaRedudState& state)
{
    if (layer.kind == CMangaLayer::kind8) {
        // The layer stores ink: 255 is full ink, shown dark.
        const uint32_t grey = 255u - state.getForeColor8();
        // Ink 255 gives grey 0, and ink 55 gives grey 200, so 0xffc8c8c8.
        return 0xff000000u | grey << 16 | grey << 8 | grey;
    }
    if (layer.kind == CMangaLayer::kind1)
        return 0xff000000u;
    return state.getForeColor();
}

uint8_t shapePreviewOpacity(double opacity)
{
    // The 0.45 makes a fraction round up from 0.55 on: an opacity of 0.5 gives 127.95, which
    // truncates to 127.
    const double v = opacity * 255.0 + 0.45;
    // NaN and out-of-range brush values must not reach the byte conversion.
    if (!(v >= 0.0))
        return 0;
    if (v >= 255.0)
        return 255;
    return uint8_t(std::trunc(v));
}

TShapePreviewStyle makeShapePreviewStyle(const CMangaLayer& layer, const CMangaTool& tool,
                                         const CMangaRedudState& state, double zoom)
{
    // A brush bound to the stroke input goes before the default one, for opacity and width alike.
    const TBrushInfo* bound = state.strokeInput.getBrush();
    const TBrushInfo& brush = bound ? *bound : state.defaultBrush;
    TShapePreviewStyle style;
    style.colour = shapePreviewColour(layer, state);
    style.opacity = shapePreviewOpacity(brush.alpha);
    style.size = zoom * brush.size;
    style.closed = tool.isBrushGroup() && state.shapeMode == shapeStylePolygonMode;
    style.curve = tool.isCurveShapeBrush(state);
    style.polyline = tool.isMultiClickTool(state);
    return style;
}

} // namespace tolv
