#include "engine/document/manga_document.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"
#include "engine/view/shape_preview_style.h"
#include "engine/view/view_event_controller.h"

namespace tolv {

namespace {

constexpr int32_t toolPreviewPolyline = 2;
constexpr int32_t toolPreviewPolygon = 3;
constexpr int32_t toolPreviewCurve = 6;

} // namespace

void CMangaView::drawToolPreview()
{
    IViewEventController* events = eventController;
    if (!document || !events || !events->viewTool() || !events->viewPaintState())
        return;
    const CMangaTool& tool = *events->viewTool();
    const CMangaRedudState& state = *events->viewPaintState();
    if (!tool.isBrushTool())
        return;
    const int32_t mode = state.shapeMode;
    if (tool.getToolOption() != 0) {
        // Points entered as a polyline stay when the polygon mode is chosen and back; a change
        // to or from the curve mode, and every other mode, starts the input afresh.
        const uint8_t polyMode = mode == toolPreviewPolyline || mode == toolPreviewPolygon ? 1 : 0;
        const uint8_t curveMode = mode == toolPreviewCurve ? 1 : 0;
        const bool kept = (polyMode && previewModeMemory[0]) || (curveMode && previewModeMemory[1]);
        if (!kept)
            events->viewShapeInput().clearPoints();
        previewModeMemory[0] = polyMode;
        previewModeMemory[1] = curveMode;
    }
    const CMangaLayer* layer = document->getActiveLayer();
    if (!layer)
        return;
    if (!tool.isCurveShapeBrush(state) && !tool.isMultiClickTool(state))
        return;
    if (!events->keysAllowPreview())
        return;
    const double zoom = transform.zoom;
    const TShapePreviewStyle style = makeShapePreviewStyle(*layer, tool, state, zoom);
    events->noteCurveOption(state.curveOption);
    drawShapePreview(events->viewShapeInput(), style.polyline, style.curve, style.closed, style.colour, style.opacity,
                     style.size, zoom);
}

void CMangaView::drawShapePreview(TShapeInput& input, bool polyline, bool curve, bool closed, uint32_t colour,
                                  uint8_t opacity, double size, double zoom)
{
    // Drawn afresh over the clean render, so that the rubber band leaves no trail. Without a
    // window-sized clean copy (the overlay buffer is off) the view is rendered again unshown.
    if (cleanImage.width == screenImage.width && cleanImage.height == screenImage.height) {
        screenImage.copy(0, 0, cleanImage);
    } else {
        TViewUpdateOptions options;
        options.present = 0;
        redrawRect(0, 0, 0, 0, options);
    }
    if (curve)
        overlay->drawCurvePreview(screenImage, input, colour, opacity, size, zoom);
    if (polyline)
        overlay->drawPolylinePreview(screenImage, input, closed, colour, opacity, size, zoom);
    overlay->drawPathPoints(screenImage, input);
    present(&screenImage);
}

} // namespace tolv
