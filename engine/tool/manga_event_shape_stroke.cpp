/*
 * Turns entered points and finished drags into brush strokes that are drawn in one go. The
 * handlers only decide whether their shape mode applies, build a list of canvas points and pick
 * the taper, spline and closed options; strokePath then does all the drawing. It sets up the brush
 * engine, feeds the points through the paint state's own stroke smoother, draws into the layer,
 * records the history entry and reports the changed area. Engine and smoother are shared with
 * other brush work, so the order of set-up, points, target binding and drawing matters.
 */
#include <cmath>

#include "engine/base/edit_busy.h"
#include "engine/base/key_state.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/polygon.h"
#include "engine/geometry/rotate_points.h"
#include "engine/gesture/shape_stroke_points.h"
#include "engine/history/manga_undo.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "engine/selection/selection_in_force.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_shape_stroke.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr int shapeStrokeKeyShift = 16;

// Half away from zero, then moved onto the pixel's middle.
double shapeStrokeDotEdge(double v)
{
    // For example 2.3 gives 2.5, 2.5 gives 3.5 and -2.5 gives -2.5.
    return std::round(v) + 0.5;
}

// The constexpr branches compile only the push that fits the tile type, so one template serves the
// three depths. The region is pushed before uniform tiles are collapsed, while the image still
// holds the stroke as drawn.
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

// Maps the shape mode to strokePath's options; other modes draw nothing.
void CMangaEventShapeStroke::strokeShapePath(TPointList& points)
{
    if (!state_.redudState || points.empty())
        return;
    const bool taper = state_.redudState->isTaperOn();
    switch (state_.redudState->shapeMode) {
    case 2:
        strokePath(points, taper, false, false);
        break;
    case 3:
        // The polygon is closed by repeating its first point, since strokePath gets closed =
        // false: A B C becomes A B C A. This lengthens the caller's own list.
        points.push_back(points.front());
        strokePath(points, false, false, false);
        break;
    case 6:
        strokePath(points, taper, true, state_.redudState->closedCurve != 0);
        break;
    default:
        break;
    }
}

void CMangaEventShapeStroke::shiftLinePress(TPaintContext* target, double fromX, double fromY)
{
    // The line is drawn only in shape mode 0 with a brush-group tool, while the key gesture
    // reports its straight-line mode and no ruler is being edited.
    const CMangaDocument* document = owner_.getDocument();
    const bool editingRuler = document && document->snapState && document->snapState->editing;
    if (!state_.tool || !state_.redudState || !state_.tool->isBrushGroup()
        || state_.keyGesture.mode() != KeyMode::straightLine || state_.redudState->shapeMode != 0 || editingRuler)
        return;
    {
        // The wait cursor's scope ends with this block, before the view is redrawn.
        CWaitCursorScope wait;
        strokePath({{fromX, fromY}, {state_.eventTool.pressCanvasX, state_.eventTool.pressCanvasY}},
                   state_.redudState->isTaperOn(), true, false);
    }
    if (state_.view)
        state_.view->update(target);
    // The press becomes the last stroke point, so a following line can start there: after a press
    // at (10, 0), a press at (10, 10) can continue from (10, 0). This happens whatever strokePath
    // returned.
    state_.eventTool.lastStrokePointX = state_.eventTool.pressCanvasX;
    state_.eventTool.lastStrokePointY = state_.eventTool.pressCanvasY;
}

void CMangaEventShapeStroke::shapeBrushRelease(TPaintContext* target)
{
    if (!state_.tool || !state_.redudState || !state_.view || !owner_.canEditActiveLayer()
        || !state_.brush.canRedudActiveLayer())
        return;
    const int32_t mode = state_.redudState->shapeMode;
    // Extra tool 0 makes a line in any shape mode; brush-group tools only in mode 1. Of the rest,
    // only modes 4 and 5 of the brush group go on.
    const bool line = (state_.tool->isBrushGroup() && mode == 1) || state_.tool->isExtraTool(0);
    if (!line && !(state_.tool->isBrushGroup() && (mode == 4 || mode == 5)))
        return;
    TPointList path;
    if (line) {
        // Local copies, so holding the end to 45 degrees leaves the stored move position as it is.
        double bx = state_.eventTool.moveCanvasX, by = state_.eventTool.moveCanvasY;
        if (isKeyDown(shapeStrokeKeyShift))
            snapLineTo45(state_.eventTool.pressCanvasX, state_.eventTool.pressCanvasY, bx, by);
        strokePath({{state_.eventTool.pressCanvasX, state_.eventTool.pressCanvasY}, {bx, by}},
                   state_.redudState->isTaperOn(), true, false);
        state_.view->update(target);
        return;
    }
    double x = 0, y = 0, w = 0, h = 0;
    state_.eventTool.shapeRect(x, y, w, h);
    const double angle = state_.view->transform.angle;
    if (mode == 4) {
        if (state_.tool->isDotTool()) {
            // The dot pen's rectangle lies on whole pixels, its far edges inside by the dot.
            const double left = shapeStrokeDotEdge(x), top = shapeStrokeDotEdge(y);
            // With x = 10.2, w = 20 and dotSize 1 the edges become 10.5 and 30.5, and the right
            // one is drawn in to 29.5: pixel middles 10 to 29, which is 20 pixels. If either side
            // rounds to no length, neither edge is drawn in, so a flat box is not turned inside
            // out.
            double right = shapeStrokeDotEdge(x + w), bottom = shapeStrokeDotEdge(y + h);
            if (right != left && bottom != top) {
                right -= state_.redudState->dotSize;
                bottom -= state_.redudState->dotSize;
            }
            x = left;
            y = top;
            w = right - left;
            h = bottom - top;
        }
        // The fifth point repeats the first to close the outline. The turn below uses the adjusted
        // x, y, w and h, so a dot pen's box turns about its own new middle.
        path = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
        if (angle != 0.0)
            rotatePointsAround(path, x + w / 2.0, y + h / 2.0, angle);
    } else {
        TPolygon ellipse;
        ellipse.setEllipse(x + w / 2.0, y + h / 2.0, w, h, angle);
        path = ellipse.points;
        // front() needs a non-empty list; an empty path goes on and is turned away by strokePath's
        // two-point check.
        if (!path.empty())
            path.push_back(path.front());
        state_.brush.strokeActive = 0;
    }
    strokePath(path, false, false, false);
    state_.view->update(target);
}

RefreshFlags CMangaEventShapeStroke::strokePath(const TPointList& points, bool taper, bool spline, bool closed)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    // These checks come before the engine or smoother is touched, so a refused stroke leaves both
    // as they were.
    if (isEditBusy() || points.size() < 2 || !layer || !state_.undo || !state_.view || !state_.redudState)
        return RefreshFlag::NONE;
    if (!layer->attributes.visible || layer->attributes.locked)
        return RefreshFlag::NONE;
    CMangaSelection* selection = document->activeSelectionMask();
    // A null mask means that no selection limits the stroke.
    CImageTile<CImage8>* mask = isSelectionLimiting(selection) ? &selection->mask : nullptr;
    StrokeSmoother& smoother = state_.redudState->strokeInput;
    TBrushInfo* brushInfo = smoother.getBrush();
    if (!brushInfo)
        return RefreshFlag::NONE;
    CMangaBrushEngine& engine = state_.brush.engine();
    const int32_t ofsx = layer->attributes.ofsx;
    const int32_t ofsy = layer->attributes.ofsy;
    engine.setTool(state_.tool);
    // The engine works in layer pixels: the offset links them to the canvas, and the points below
    // are shifted by the same amount.
    engine.setBufferOffset(ofsx, ofsy);
    engine.setProtectAlpha(layer->attributes.protectAlpha != 0);
    engine.setCanvasInfo(document->width, document->height, double(document->getDpi()), state_.view->transform.angle);
    state_.brush.prepareStrokeInput(true);
    // Set after prepareStrokeInput so that these values are the ones in force. The curve is
    // already worked out in the points from shapeStrokePoints, so the smoother joins them with
    // straight pieces. The reset drops points of an earlier stroke, which would otherwise join
    // this one.
    smoother.windowSize = 0;
    smoother.curveMode = StrokeSmoother::curveStraight;
    smoother.reset();
    engine.markStrokeStart();

    const TPointList path = shapeStrokePoints(points, taper, spline, closed);
    const int32_t n = int32_t(path.size());
    // A path of two points has no inner point to carry a ramp, so it is stroked without one even
    // when taper is asked for.
    const bool ramp = taper && points.size() >= 2 && path.size() > 2;
    TStrokePoint first;
    for (int32_t i = 0; i < n; ++i) {
        TStrokePoint p;
        // Canvas to layer: with ofsx = 20, a canvas x of 120 becomes 100.
        p.x = path[i].x - ofsx;
        p.y = path[i].y - ofsy;
        p.pressure = shapeStrokePressure(i, n, ramp);
        if (i == 0)
            first = p;
        smoother.addPoint(p, 1.0, true, false);
    }
    const TStrokeParam param = state_.brush.strokeParam();
    if (state_.tool)
        state_.tool->beginStroke(document->strokeBuffers, *brushInfo);
    const int32_t index = document->getActiveIndex();
    TRect changed;
    // Generic over the image type, so the three depths share it. The engine must already be bound
    // to the same image, since drawing goes through the engine and not through this argument.
    const auto drawInto = [&](auto& image, auto& beforeEdit) {
        if (state_.brush.prepareEngineMode(first) && smoother.pointCount() > 0) {
            engine.drawSegmentAligned(smoother, changed, param, 0, smoother.pointCount() - 1);
            // A script brush gets a closing call at the last point. Its area is united with
            // changed before recording, so the history entry covers what the script drew too.
            if (brushInfo->kind == kBrushScript && (!state_.tool || state_.tool->isStrokeTool())) {
                const TStrokePoint last = smoother.lastRawPoint();
                engine.callScriptLast(smoother, param, last.x, last.y, last.pressure);
                changed.unite(engine.scriptRect());
            }
        }
        shapeStrokeRecord(*state_.undo, beforeEdit, image, changed, index);
    };
    bool drawn = true;
    // Each branch binds its target first and then draws; a layer of another kind is left undrawn.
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
        // The view is told the area in layer pixels, the document in canvas pixels, hence the
        // offset added back: 95 with ofsx = 20 becomes 115.
        state_.view->notifyLayerChanged(*layer, changed);
        document->addDirtyRect(changed.x + ofsx, changed.y + ofsy, changed.w, changed.h);
        if (state_.tool)
            state_.tool->endStroke(document->strokeBuffers);
        document->setModified();
    }
    // Runs for undrawn layer kinds as well, so this stroke's points do not linger in the shared
    // smoother.
    engine.setFirstDab();
    smoother.reset();
    // The history keeps no entry of an empty area: then nothing changed either.
    return drawn && !changed.isNull() ? RefreshFlag::afterLayerMenu : RefreshFlag::NONE;
}

} // namespace tolv
