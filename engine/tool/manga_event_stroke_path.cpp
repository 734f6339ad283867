/*
 * Strokes a ready-made list of points through the same smoother and brush engine that live strokes
 * use. strokePath sets the engine up from the active layer, fills the smoother with the whole
 * path, binds the image that matches the layer's kind and draws everything as one span, from which
 * the undo entry and the redraw area follow. As the smoother is shared, it is reset before the
 * path goes in and again at the end.
 */
#include <cmath>

#include "engine/base/edit_busy.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/gesture/shape_stroke_points.h"
#include "engine/history/manga_undo.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "engine/selection/selection_in_force.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// One body serves the three pixel depths; if constexpr compiles only the undo call that fits the
// image type. The tiles are collapsed after the entry is recorded, and only inside the changed
// area.
template <class TileImage>
void shapeStrokeRecord(CMangaUndo& undo, CImageTile<TileImage>& beforeEdit, CImageTile<TileImage>& image,
                       const TRect& rect, int32_t index)
{
    if constexpr (CImageTile<TileImage>::isDepth32)
        undo.pushRegion32(beforeEdit, rect, index, "Brush (Shape)");
    else if constexpr (CImageTile<TileImage>::isDepth8)
        undo.pushRegion8(beforeEdit, rect, index, "Brush (Shape)");
    else
        undo.pushRegion1(beforeEdit, rect, index, "Brush (Shape)");
    image.collapseUniformTilesIn(rect);
}

} // namespace

// "Brush (Shape)": the current brush stroked along the canvas points at once on the active
// pixel layer, inside the selection in force; spline strokes the smooth curve through them
// (closed as asked), taper ramps the pressure over the first and last 40 % of the points
// (a tapered two-point stroke is cut into half-pixel steps). One entry over the area the
// brush drew. Nothing while busy, for fewer than two points, on a hidden or locked layer or
// without a brush.
void CMangaEvent::strokePath(const TPointList& points, bool taper, bool spline, bool closed)
{
    CMangaDocument* document = getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (isEditBusy() || points.size() < 2 || !layer || !undo || !view || !redudState)
        return;
    if (!layer->attributes.visible || layer->attributes.locked)
        return;
    CMangaSelection* selection = document->activeSelectionMask();
    // A null mask means the stroke is not limited by a selection.
    CImageTile<CImage8>* mask = isSelectionLimiting(selection) ? &selection->mask : nullptr;
    StrokeSmoother& smoother = redudState->strokeInput;
    TBrushInfo* brushInfo = smoother.getBrush();
    if (!brushInfo)
        return;
    CMangaBrushEngine& engine = brush.engine();
    const int32_t ofsx = layer->attributes.ofsx;
    const int32_t ofsy = layer->attributes.ofsy;
    engine.setTool(tool);
    engine.setBufferOffset(ofsx, ofsy);
    engine.setProtectAlpha(layer->attributes.protectAlpha != 0);
    engine.setCanvasInfo(document->width, document->height, double(document->getDpi()), view->transform.angle);
    brush.prepareStrokeInput(true);
    // The path gets its final shape from shapeStrokePoints, so the smoother is put in straight
    // mode with no window. This comes after prepareStrokeInput so that these are the values in
    // force when the points are added.
    smoother.windowSize = 0;
    smoother.curveMode = StrokeSmoother::curveStraight;
    smoother.reset();
    engine.markStrokeStart();

    const TPointList path = shapeStrokePoints(points, taper, spline, closed);
    const int32_t n = int32_t(path.size());
    // A path that still has just two points is stroked without the ramp.
    const bool ramp = taper && points.size() >= 2 && path.size() > 2;
    TStrokePoint first;
    for (int32_t i = 0; i < n; ++i) {
        TStrokePoint p;
        // Points are moved from canvas to layer coordinates: with a layer offset of 20, canvas x
        // 120 becomes 100.
        p.x = path[i].x - ofsx;
        p.y = path[i].y - ofsy;
        p.pressure = shapeStrokePressure(i, n, ramp);
        // Kept because the engine mode is prepared from the first point, after the whole path has
        // been added.
        if (i == 0)
            first = p;
        smoother.addPoint(p, 1.0, true, false);
    }
    const TStrokeParam param = brush.strokeParam();
    if (tool)
        tool->beginStroke(document->strokeBuffers, *brushInfo);
    const int32_t index = document->getActiveIndex();
    TRect changed;
    // Generic because each layer kind has its own image type. The target must be bound before this
    // runs.
    const auto drawInto = [&](auto& image, auto& beforeEdit) {
        if (brush.prepareEngineMode(first) && smoother.pointCount() > 0) {
            engine.drawSegmentAligned(smoother, changed, param, 0, smoother.pointCount() - 1);
            // A script brush gets a closing call at the last point; the area it drew is joined to
            // the changed one so that undo and redraw cover it too.
            if (brushInfo->kind == kBrushScript && (!tool || tool->isStrokeTool())) {
                const TStrokePoint last = smoother.lastRawPoint();
                engine.callScriptLast(smoother, param, last.x, last.y, last.pressure);
                changed.unite(engine.scriptRect());
            }
        }
        // Recorded after drawing, since the changed area is known only then; the earlier pixels
        // come from the document's undo image.
        shapeStrokeRecord(*undo, beforeEdit, image, changed, index);
    };
    bool drawn = true;
    if (layer->kind == CMangaLayer::kind32) {
        engine.bindTarget32(&layer->image32, &document->getUndoImage32(), &document->strokeBuffers, mask);
        drawInto(layer->image32, document->getUndoImage32());
    } else if (layer->kind == CMangaLayer::kind8) {
        engine.bindTarget8(&layer->image8, &document->getUndoImage8(), &document->strokeBuffers, mask);
        drawInto(layer->image8, document->getUndoImage8());
    } else if (layer->kind == CMangaLayer::kind1) {
        engine.bindTarget1(&layer->image1, &document->getUndoImage1(), &document->strokeBuffers, mask);
        drawInto(layer->image1, document->getUndoImage1());
    } else {
        drawn = false;
    }
    if (drawn) {
        view->notifyLayerChanged(*layer, changed);
        // The changed area is in layer coordinates, so the offset is added back for the document:
        // x 100 with an offset of 20 is canvas x 120.
        document->addDirtyRect(changed.x + ofsx, changed.y + ofsy, changed.w, changed.h);
        if (tool)
            tool->endStroke(document->strokeBuffers);
        document->setModified();
    }
    engine.setFirstDab();
    // Points left here would make tabletInput, which reads a non-zero point count as a stroke in
    // progress, take its next sample for a continuation.
    smoother.reset();
}

} // namespace tolv
