/*
 * Carries a brush stroke from its first point to its undo entry. Points enter through addPoint,
 * which filters them, makes them layer-relative and feeds the paint state's shared smoother; once
 * a segment is ready, drawReady binds the engine to the layer or selection mask and paints it.
 * During the stroke the document's undo image stays as it was before, so that penUp can record the
 * old pixels and endStroke can put them back. penUp then levels that image with the layer and
 * resets the smoother, changed tiles and active flag for the next stroke.
 */
#include "engine/tool/manga_event_brush.h"

#include <algorithm>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/gesture/key_chords.h"
#include "engine/history/manga_undo.h"
#include "engine/image/dither_threshold.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// The paint state's clone mode that paints its pattern images, and the clone option that dithers.
constexpr int32_t kCloneModePattern = 1;
constexpr int64_t kCloneOptionDither = 2;
// The widths in pixels an edge effect is drawn with.
constexpr int32_t kEdgeRingMin = 1;
constexpr int32_t kEdgeRingMax = 10;

// Gives the bits per pixel that canRedudDepth is asked about; a layer kind without pixels of its
// own here gives 0.
int32_t brushLayerDepth(const CMangaLayer& layer)
{
    switch (layer.kind) {
    case CMangaLayer::kind1:
        return 1;
    case CMangaLayer::kind8:
        return 8;
    case CMangaLayer::kind32:
        return 32;
    default:
        return 0;
    }
}

// Brings the copy from before the stroke level with the layer: over the changed tiles' rectangles
// when given, else over the whole rectangle.
template <class Image>
void brushCopyToUndo(Image& undo, Image& layer, const TRect& rect, CChangedTileRects* changed)
{
    if (!changed) {
        undo.copyRect(rect.x, rect.y, layer, rect.x, rect.y, rect.w, rect.h);
        return;
    }
    for (const auto& [key, entry] : changed->entries()) {
        const TRect& r = entry.rect;
        undo.copyRect(r.x, r.y, layer, r.x, r.y, r.w, r.h);
    }
}

} // namespace

// The result points into the paint state and is not owned by the caller; it is null without a
// paint state and may be null when the smoother has no brush. Without a tool the smoother's brush
// is used.
TBrushInfo* CMangaEventBrush::strokeBrush() const
{
    CMangaRedudState* state = controller_ ? controller_->getRedudState() : nullptr;
    if (!state)
        return nullptr;
    const CMangaTool* tool = controller_->getTool();
    if (tool && tool->isEraserTool())
        return &state->eraserBrush;
    if (tool && tool->isCloneBrushTool())
        return &state->cloneBrush;
    return state->strokeInput.getBrush();
}

bool CMangaEventBrush::canRedudActiveLayer() const
{
    CMangaDocument* document = controller_ ? controller_->getDocument() : nullptr;
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    const TBrushInfo* brush = strokeBrush();
    if (!layer || !brush)
        return false;
    // The selection mask is painted as an 8-bit target, so the active layer's own depth does not
    // matter here.
    if (paintsSelection())
        return CMangaBrushEngine::canRedudDepth(int32_t(brush->kind), 8);
    // Tools outside the brush group skip the depth question; bindActiveLayer still refuses layer
    // kinds it has no target for.
    if (controller_->getTool() && !controller_->getTool()->isBrushTool())
        return true;
    return CMangaBrushEngine::canRedudDepth(int32_t(brush->kind), brushLayerDepth(*layer));
}

// Runs for each accepted point, not just the first, so a changed correction, ruler or curve option
// takes effect in the middle of a stroke.
void CMangaEventBrush::prepareStrokeInput(bool precise)
{
    CMangaRedudState* state = controller_->getRedudState();
    StrokeSmoother& smoother = state->strokeInput;
    smoother.thinningDistance = precise ? 0.0 : 1.0;
    smoother.thinningTime = precise ? 0 : 25;
    smoother.keepDuplicates = true;
    if (controller_->getTool() && controller_->getTool()->isDotTool()) {
        smoother.keepDuplicates = false;
        smoother.thinningTime = 0;
    }
    const TBrushInfo* brush = strokeBrush();
    // A brush correction of 0 or more wins over the general one. With a brush value of -1 and a
    // general value of 55 the window is 40; with a brush value of 12 it is 12.
    smoother.windowSize =
        brush && brush->correction >= 0 ? brush->correction : std::clamp(state->strokeCorrection, 0, 40);
    smoother.pointSmoothing = !isRulerActive();
    // A ruler overrides even the brush's own correction, so the guided points are not smoothed.
    if (isRulerActive())
        smoother.windowSize = 0;
    // Other option values leave the curve mode as it stands. Setting it here also undoes the
    // spline mode that redrawTapered leaves behind when the option is 0.
    if (state->curveOption == 0)
        smoother.curveMode = StrokeSmoother::curveStraight;
    else if (state->curveOption == 1)
        smoother.curveMode = StrokeSmoother::curveSpline;
}

// Called once per stroke, with its first point already layer-relative. The selection case is
// decided first and leaves before the tool is looked at; false means that no mode fits and the
// point is not added.
bool CMangaEventBrush::prepareEngineMode(const TStrokePoint& first)
{
    const CMangaTool* tool = controller_->getTool();
    CMangaRedudState* state = controller_->getRedudState();
    const TBrushInfo* brush = strokeBrush();
    // The engine outlives a stroke, so pattern images and the erase flag of the previous one must
    // be cleared before a mode is chosen.
    engine_.setPatternImages(nullptr, nullptr, nullptr);
    engine_.setErase(false);
    int32_t mode = -1;
    if (paintsSelection()) {
        if (!brush)
            return false;
        dabMode = int32_t(brush->kind);
        engine_.setErase(erasesSelection());
        engine_.setKind(dabMode);
        return true;
    }
    const bool clone = tool && tool->isCloneBrushTool();
    if (tool && tool->isEraserTool()) {
        mode = kBrushEraser;
    } else if ((!tool || tool->isBrushTool() || tool->isExtraTool(0)) && brush) {
        mode = int32_t(brush->kind);
    } else if (clone && state->cloneMode == kCloneModePattern) {
        // The clone brush paints the pattern images, read wrapped, in place of copying.
        mode = kBrushPattern;
        // The three images match the three layer depths, so the pattern can be painted whichever
        // kind is bound later.
        engine_.setPatternImages(state->clonePattern32, state->clonePattern8, state->clonePattern1);
    } else if (clone) {
        mode = CMangaBrushEngine::modeOffsetCopy;
    } else if (tool && tool->isDotTool()) {
        mode = CMangaBrushEngine::modeSquareLine;
    }
    // The mode is still -1 when no branch matched, for instance with the brush tool and no brush
    // chosen.
    if (mode < 0)
        return false;
    if (tool && tool->isDotTool() && brush)
        strokeBrush()->lineOption = state->dotSize;
    // Decided from the first point for the whole layer stroke: a negative aux, the transparent
    // colour, the pen's eraser end, Z alone or an erasing right button. Pressing Z later in the
    // stroke does not change it.
    const bool erasing = first.aux < 0 || state->transparentColorSelected || state->penEraser
        || keysOnlyZ(controller_->keyTable()) || rightButtonErases();
    if (!(tool && tool->isEraserTool()) && erasing) {
        engine_.setErase(true);
        // Cloning, blurring and smudging are replaced by the plain eraser mode, while other brush
        // kinds keep their own mode with the erase flag set.
        if (clone || mode == kBrushBlur || mode == kBrushSmudge)
            mode = kBrushEraser;
    }
    dabMode = mode;
    engine_.setKind(mode);
    return true;
}

// Built anew for each segment, so colours and switches are read as they stand at that moment.
TStrokeParam CMangaEventBrush::strokeParam() const
{
    TStrokeParam param;
    const CMangaRedudState* state = controller_->getRedudState();
    const TBrushInfo* brush = strokeBrush();
    if (brush) {
        param.size = brush->getSizeAtPressure(1.0);
        param.opacity = brush->alpha;
    }
    // Forces the top byte to full: 0x00123456 becomes 0xff123456. The stroke's opacity travels
    // separately in param.opacity.
    param.foreground = state->getForeColor() | 0xff000000u;
    param.background = state->getBackColor() | 0xff000000u;
    param.pressureGamma = state->pressureGamma;
    param.antialias = state->brushAntialias;
    param.dither =
        controller_->getTool() && controller_->getTool()->isEraserTool() ? state->eraserDither : state->brushDither;
    // Replaces the dither value chosen just above, since the clone tool follows its own option.
    if (controller_->getTool() && controller_->getTool()->isCloneBrushTool())
        param.dither = state->cloneOption == kCloneOptionDither ? 1 : 0;
    if (paintsSelection()) {
        // White erases from the mask and black adds to it. Unlike the layer's erase flag, Z is
        // looked at here for each segment.
        param.foreground = erasesSelection() || keysOnlyZ(controller_->keyTable()) ? 0xffffffffu : 0xff000000u;
        param.antialias = state->selectPenAntialias;
    }
    return param;
}

// Takes canvas coordinates and works layer-relative from the subtraction of the offset on. penUp
// calls it with force set for its closing points. The checks come before the smoother is touched,
// so a refused point neither opens a stroke nor adds to one.
void CMangaEventBrush::addPoint(TPaintContext*, TStrokePoint point, bool force)
{
    if (!controller_ || !controller_->getRedudState())
        return;
    CMangaDocument* document = controller_->getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    const CMangaTool* tool = controller_->getTool();
    const bool selection = paintsSelection();
    if (!layer || !passesStrokeGates(force))
        return;
    // A selection stroke needs a mask to paint on; a layer stroke needs a layer with pixels.
    if (selection ? !document->activeSelectionMask() : !layer->isPixelKind())
        return;
    TBrushInfo* brush = strokeBrush();
    if (!brush || !canRedudActiveLayer())
        return;
    StrokeSmoother& smoother = controller_->getRedudState()->strokeInput;
    // The stroke input is the engine's, shared by every canvas: points of a stroke that never
    // reached its release (its canvas closed, the release taken by a box) must not lead this one.
    if (!strokeActive && smoother.pointCount() > 0)
        smoother.reset();
    if (smoother.getBrush() != brush)
        smoother.setBrush(brush);
    prepareStrokeInput(false);
    // An empty smoother marks the start of a stroke, which is why leftover points had to be
    // dropped before this test.
    const bool first = smoother.pointCount() == 0;
    if (first) {
        strokeActive = 1;
        rulerDirectionFixed = 0;
        strokeTiles_.clear();
        engine_.setTool(controller_->getTool());
        beginToolStroke(*document, *brush);
        engine_.markStrokeStart();
    }
    // With a layer offset of 30, a canvas x of 100 becomes 70. While the selection is painted the
    // offsets are 0, as the mask lies in document pixels.
    point.x -= strokeOffsetX(*layer);
    point.y -= strokeOffsetY(*layer);
    if (first && !prepareEngineMode(point))
        return;
    // The first two points of a tapered stroke start at no pressure, so the line opens thin even
    // before penUp redraws it.
    if (smoother.pointCount() < 2 && taperApplies())
        point.pressure = 0.0;
    // Weakens only the opening point of a native pressure stroke: 0.8 becomes 0.28. When the taper
    // has already set it to 0, this changes nothing.
    if (controller_->getRedudState()->nativePressureSeen && smoother.pointCount() == 0)
        point.pressure *= 0.35;
    // Recorded in canvas pixels and before guidePoint runs, so this is the pointer's own place and
    // not the one moved onto the ruler.
    controller_->toolState().lastStrokePointX = point.x + strokeOffsetX(*layer);
    controller_->toolState().lastStrokePointY = point.y + strokeOffsetY(*layer);
    guidePoint(point, *layer);
    // What a script reads of the canvas: the base point placed with Ctrl, the canvas's size and
    // resolution and the view's turn.
    if (const CMangaSnap* snap = document->snapState) {
        engine_.scriptState().baseX = snap->scriptOriginX;
        engine_.scriptState().baseY = snap->scriptOriginY;
    }
    const double zoom = controller_->getView() ? controller_->getView()->transform.zoom : 1.0;
    const double angle = controller_->getView() ? controller_->getView()->transform.angle : 0.0;
    engine_.setCanvasInfo(document->width, document->height, double(document->getDpi()), angle);
    // The smoother may hold a point back; drawing waits until it reports that there is something
    // to do.
    if (!smoother.addPoint(point, zoom, force, tool && tool->isDotTool()))
        return;
    drawReady();
}

// Repeated before each segment, as the active layer's image, offset and alpha protection are read
// afresh. The engine gets the live pixels together with the undo image from before the stroke.
bool CMangaEventBrush::bindActiveLayer()
{
    CMangaDocument* document = controller_->getDocument();
    CMangaLayer* layer = document->getActiveLayer();
    CMangaSelection* selection = document->activeSelectionMask();
    if (paintsSelection()) {
        if (!selection)
            return false;
        // Offset and alpha protection may still hold a layer's values from an earlier stroke and
        // do not apply to the mask.
        engine_.setBufferOffset(0, 0);
        engine_.setProtectAlpha(false);
        engine_.bindTarget8(&selection->mask, &document->getUndoSelection(), &document->strokeBuffers, nullptr);
        return true;
    }
    // A selection without tiles counts as no mask at all and is handed on as null.
    CImageTile<CImage8>* mask = selection && selection->mask.hasTiles() ? &selection->mask : nullptr;
    engine_.setBufferOffset(layer->attributes.ofsx, layer->attributes.ofsy);
    engine_.setProtectAlpha(layer->attributes.protectAlpha != 0);
    switch (layer->kind) {
    case CMangaLayer::kind32:
        engine_.bindTarget32(&layer->image32, &document->getUndoImage32(), &document->strokeBuffers, mask);
        break;
    case CMangaLayer::kind8:
        engine_.bindTarget8(&layer->image8, &document->getUndoImage8(), &document->strokeBuffers, mask);
        break;
    case CMangaLayer::kind1:
        engine_.bindTarget1(&layer->image1, &document->getUndoImage1(), &document->strokeBuffers, mask);
        break;
    default:
        return false;
    }
    return true;
}

// Relies on addPoint having checked the paint state, the document and the active layer. The
// rectangle that comes back is in layer pixels.
void CMangaEventBrush::drawReady()
{
    CMangaDocument* document = controller_->getDocument();
    CMangaLayer* layer = document->getActiveLayer();
    StrokeSmoother& smoother = controller_->getRedudState()->strokeInput;
    if (!bindActiveLayer())
        return;
    TRect out;
    const TStrokeParam param = strokeParam();
    if (engine_.drawNextSegment(smoother, out, param, true) && !out.isNull())
        refreshLayerRect(*document, *layer, out, ELayerRefresh::segment);
}

void CMangaEventBrush::refreshLayerRect(CMangaDocument& document, CMangaLayer& layer, const TRect& rect,
                                        ELayerRefresh refresh)
{
    if (paintsSelection()) {
        if (CMangaSelection* selection = document.activeSelectionMask())
            selection->updateRect(rect.x, rect.y, rect.w, rect.h);
        document.addDirtyRect(rect.x, rect.y, rect.w, rect.h);
        return;
    }
    // The copy from before the stroke must stay as it is until pen-up: only the display levels,
    // the composite and the dirty area follow the pixels here. The thumbnail waits for the
    // stroke's end, which covers every segment's rectangle.
    switch (refresh) {
    case ELayerRefresh::segment: {
        layer.updateStrokeRect(rect.x, rect.y, rect.w, rect.h);
        TRect changed;
        // Only the part inside the layer is remembered, so a segment reaching from x -5 to 15 adds
        // 0 to 15. penUp later copies by these rectangles.
        intersectRect(changed, rect, TRect(0, 0, layer.getWidth(), layer.getHeight()));
        strokeTiles_.add(changed);
        break;
    }
    case ELayerRefresh::strokeEnd:
        layer.finishStrokeRect(rect.x, rect.y, rect.w, rect.h);
        break;
    case ELayerRefresh::whole:
        layer.updatePyramidRect(rect.x, rect.y, rect.w, rect.h);
        break;
    }
    // An edge effect tints a ring around the paint, as wide as the effect and one pixel more:
    // the screen shows it with the pixels only when the composite is redone over the ring too.
    TRect shown = rect;
    if (layer.kind == CMangaLayer::kind32 && layer.hasEdgeEffect()) {
        // An edge width of 4 gives a ring of 5. The clamp keeps the ring between 2 and 11,
        // whatever the attribute holds.
        const int32_t ring = std::clamp(layer.attributes.wcEdgePx, kEdgeRingMin, kEdgeRingMax) + 1;
        shown.inflate(ring, ring);
    }
    // The composite and the dirty area are kept in canvas pixels, so the layer offset comes back
    // here.
    const int32_t cx = shown.x + layer.attributes.ofsx;
    const int32_t cy = shown.y + layer.attributes.ofsy;
    document.invalidateCompositeRect(cx, cy, shown.w, shown.h);
    document.addDirtyRect(cx, cy, shown.w, shown.h);
}

// The order matters: settle the ruler, add the closing points, let a script finish, redraw a
// taper, record the undo entry, and only then reset the shared stroke state. With no stroke in
// progress it changes nothing and returns NONE.
RefreshFlags CMangaEventBrush::penUp(TPaintContext* context, double x, double y, double pressure)
{
    if (!controller_ || !controller_->getRedudState() || !strokeActive || !canRedudActiveLayer())
        return RefreshFlag::NONE;
    CMangaDocument* document = controller_->getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    StrokeSmoother& smoother = controller_->getRedudState()->strokeInput;
    // A layer hidden or locked during the stroke: the stroke is abandoned as endStroke does, so
    // that no pixels stay without an undo entry and the stroke does not stay open.
    const bool selection = paintsSelection();
    if (!layer || (!selection && (!layer->attributes.visible || layer->attributes.locked))) {
        endStroke(context);
        smoother.reset();
        engine_.setFirstDab();
        return RefreshFlag::NONE;
    }
    // A guided stroke that never left its start settles its direction now.
    if (isRulerActive() && !rulerDirectionFixed) {
        const CMangaSnap* snap = document->snapState;
        const int32_t mode = snap ? snap->getMode() : CMangaSnap::modeOff;
        if (mode == CMangaSnap::modeParallel || mode == CMangaSnap::modeVerticalHorizontal
            || mode == CMangaSnap::mode3D) {
            // Settled ahead of the closing points, as these pass through guidePoint too.
            redrawAlongRuler(context);
            rulerDirectionFixed = 1;
        }
    }
    // Closing points up to the release.
    const double lx = x - strokeOffsetX(*layer);
    const double ly = y - strokeOffsetY(*layer);
    // Strokes of four points or fewer get no closing points, nor does one released exactly on its
    // first point.
    if (smoother.pointCount() > 4) {
        const TStrokePoint firstPoint = smoother.pointClamped(0);
        if (firstPoint.x != lx || firstPoint.y != ly) {
            TStrokePoint closing = smoother.lastRawPoint();
            // The raw point is layer-relative and addPoint subtracts the offset again, so it is
            // added back first.
            closing.x += strokeOffsetX(*layer);
            closing.y += strokeOffsetY(*layer);
            // A pen leaves the tablet at no pressure, so its stroke closes thinning out; the mouse
            // closes at the pressure of the release.
            const bool penLifted =
                controller_->hasSeenTabletInput() || controller_->getRedudState()->nativePressureSeen;
            // A release pressure of 0.4 is kept, while 0 or anything from 1 up becomes 1.0.
            closing.pressure = pressure > 0 && pressure < 1 ? pressure : 1.0;
            if (penLifted)
                closing.pressure = 0.0;
            // Repeating the last raw point lets the smoothed line catch up with it: a window of 10
            // gives 13 repeats. Force lets them past the press test, which no longer holds at
            // release.
            for (int32_t i = 0; i < smoother.windowSize + 3; ++i)
                addPoint(context, closing, true);
        }
    }
    TBrushInfo* brush = strokeBrush();
    if (brush && brush->kind == kBrushScript && smoother.pointCount() > 0) {
        const TStrokePoint last = smoother.lastRawPoint();
        engine_.callScriptLast(smoother, strokeParam(), last.x - layer->attributes.ofsx,
                               last.y - layer->attributes.ofsy, last.pressure);
        const TRect scriptRect = engine_.scriptRect();
        // United with the stroke's rectangle so that the undo entry also covers what the script's
        // last call drew.
        smoother.dirtyRect().unite(scriptRect);
        // What the script's last call drew, like every segment's pixels.
        if (!scriptRect.isNull())
            refreshLayerRect(*document, *layer, scriptRect, ELayerRefresh::segment);
    }
    TRect rect = smoother.dirtyRect();
    // Leaves a margin of 8 pixels on each side, taken into the undo entry and the taper's redraw.
    rect.inflate(8, 8);
    // A tapered stroke is drawn again whole with the pressures of the taper; when that draws
    // nothing the stroke is gone and nothing is recorded.
    bool redrawn = false;
    if (!rect.isNull() && !selection && taperApplies()) {
        redrawn = redrawTapered(*document, *layer, rect);
        if (!redrawn)
            rect = TRect();
    }
    // The levels the segments left owed are settled whatever is recorded: the thumbnail below
    // and every later reader see the stroke's end.
    if (!selection)
        layer->settleStrokeLevels(CMipmapTile::levelCount - 1);
    RefreshFlags flags;
    if (selection) {
        flags = commitSelectionStroke(*document, rect);
    } else if (!rect.isNull() && controller_->getUndo()) {
        const int32_t index = document->getActiveIndex();
        // A redrawn stroke changed pixels anywhere in its rectangle; else only its segments did.
        CChangedTileRects* changed = redrawn ? nullptr : &strokeTiles_;
        switch (layer->kind) {
        case CMangaLayer::kind32:
            // The entry must be pushed before the copy below. The undo image still holds the
            // pixels from before the stroke; copying first would record the new pixels and undo
            // would change nothing. The same order holds for the other two kinds.
            controller_->getUndo()->pushRegion32(document->getUndoImage32(), rect, index, "");
            brushCopyToUndo(document->getUndoImage32(), layer->image32, rect, changed);
            break;
        case CMangaLayer::kind8:
            controller_->getUndo()->pushRegion8(document->getUndoImage8(), rect, index, "");
            brushCopyToUndo(document->getUndoImage8(), layer->image8, rect, changed);
            break;
        case CMangaLayer::kind1:
            controller_->getUndo()->pushRegion1(document->getUndoImage1(), rect, index, "");
            brushCopyToUndo(document->getUndoImage1(), layer->image1, rect, changed);
            break;
        default:
            break;
        }
        // After a taper redraw the derived images do not match the pixels anywhere in the
        // rectangle, so all are refreshed; otherwise the segments have already done part of the
        // work.
        refreshLayerRect(*document, *layer, rect, redrawn ? ELayerRefresh::whole : ELayerRefresh::strokeEnd);
        document->setModified();
        layer->setModified();
    } else if (!rect.isNull()) {
        layer->updateThumbnailRect(rect.x, rect.y, rect.w, rect.h);
    }
    if (!rect.isNull() && reseedsDither(*layer))
        seedDitherTexture();
    endToolStroke(*document);
    // Comes after the last use of the smoother's points and rectangle; addPoint takes the empty
    // smoother as the start of the next stroke.
    smoother.reset();
    strokeTiles_.clear();
    strokeActive = 0;
    engine_.setFirstDab();
    // The next stroke may start anywhere on a curve ruler: its search is not held near this end.
    if (CMangaSnap* snap = document->snapState)
        snap->lastNearestIndex = -1;
    return flags;
}

// Works like the layer branch of penUp: the old mask goes into the undo entry before anything
// brings its copy level. An empty rectangle records nothing.
RefreshFlags CMangaEventBrush::commitSelectionStroke(CMangaDocument& document, const TRect& rect)
{
    CMangaSelection* selection = document.activeSelectionMask();
    if (!selection || rect.isNull())
        return RefreshFlag::NONE;
    if (controller_->getUndo())
        controller_->getUndo()->pushSelection(document.getUndoSelection(), rect, document.selections.currentIndex(),
                                              CMangaSelection::stateOther,
                                              erasesSelection() ? "SelectErase" : "SelectPen");
    if (controller_->getView())
        controller_->getView()->notifySelectionChanged(*selection, rect.x, rect.y, rect.w, rect.h);
    else
        document.getUndoSelection().copyRect(rect.x, rect.y, selection->mask, rect.x, rect.y, rect.w, rect.h);
    selection->selectState = CMangaSelection::stateOther;
    document.setModified();
    const CMangaLayer* layer = document.getActiveLayer();
    return layer && layer->isVectorLayer() ? RefreshFlag::VECTOR | RefreshFlag::LAYER_IMAGE : RefreshFlag::NONE;
}

void CMangaEventBrush::beginToolStroke(CMangaDocument& document, const TBrushInfo& brush)
{
    if (controller_->getTool())
        controller_->getTool()->beginStroke(document.strokeBuffers, brush);
}

void CMangaEventBrush::endToolStroke(CMangaDocument& document)
{
    // The tool keeps an edge brush's masks while Ctrl holds them; the blurred copies of the
    // layer go with every stroke, since the next one blurs from its own copy before the stroke.
    if (controller_->getTool()) {
        controller_->getTool()->endStroke(document.strokeBuffers);
        document.strokeBuffers.clearLayerPair();
    } else {
        document.clearStrokeBuffers();
    }
}

// The eraser and clone tools answer by their own option alone. Any other tool outside the brush
// group, and having no tool, gives false.
bool CMangaEventBrush::reseedsDither(const CMangaLayer& layer) const
{
    const CMangaTool* tool = controller_->getTool();
    const CMangaRedudState* state = controller_->getRedudState();
    if (!tool)
        return false;
    if (tool->isEraserTool())
        return state->eraserDither != 0;
    if (tool->isCloneBrushTool())
        return state->cloneOption == kCloneOptionDither;
    if (!tool->isBrushTool())
        return false;
    const TBrushInfo* brush = state->strokeInput.getBrush();
    // These two kinds count as dithering on a 1-bit layer even with the brush's dither option off.
    const bool softOnBits =
        layer.kind == CMangaLayer::kind1 && brush && (brush->kind == kBrushAir || brush->kind == kBrushWaterColor);
    return state->brushDither != 0 || softOnBits;
}

bool CMangaEventBrush::paintsSelection() const
{
    return controller_ && controller_->selectionPaintingOn();
}

bool CMangaEventBrush::erasesSelection() const
{
    const CMangaDocument* document = controller_ ? controller_->getDocument() : nullptr;
    return document && document->settings && document->settings->selectionPenErase == 1;
}

int32_t CMangaEventBrush::strokeOffsetX(const CMangaLayer& layer) const
{
    return paintsSelection() ? 0 : layer.attributes.ofsx;
}

int32_t CMangaEventBrush::strokeOffsetY(const CMangaLayer& layer) const
{
    return paintsSelection() ? 0 : layer.attributes.ofsy;
}

// Clears the flag first, so a second call returns at once. The smoother keeps its points; penUp
// resets it itself, and otherwise addPoint drops them when the next stroke begins.
void CMangaEventBrush::endStroke(TPaintContext*)
{
    if (!strokeActive || !controller_ || !controller_->getRedudState())
        return;
    strokeActive = 0;
    CMangaDocument* document = controller_->getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    const TRect rect = controller_->getRedudState()->strokeInput.dirtyRect();
    if (layer && !rect.isNull()) {
        // The old pixels must be back before the refresh, which derives the display levels and the
        // composite from them.
        putBackFromUndoCopy(*document, *layer, rect);
        refreshLayerRect(*document, *layer, rect, ELayerRefresh::whole);
    }
    // Levels owed outside the stroke's rectangle (none unless a ruler redraw reached further).
    if (layer && !paintsSelection())
        layer->settleStrokeLevels(CMipmapTile::levelCount - 1);
    strokeTiles_.clear();
    if (document)
        document->clearStrokeBuffers();
}

// The reverse of the copy made at pen-up. It moves pixels only, so callers refresh the display
// themselves.
bool CMangaEventBrush::putBackFromUndoCopy(CMangaDocument& document, CMangaLayer& layer, const TRect& rect)
{
    if (paintsSelection()) {
        CMangaSelection* selection = document.activeSelectionMask();
        return selection
            && selection->mask.copyRect(rect.x, rect.y, document.getUndoSelection(), rect.x, rect.y, rect.w, rect.h);
    }
    switch (layer.kind) {
    case CMangaLayer::kind32:
        return layer.image32.copyRect(rect.x, rect.y, document.getUndoImage32(), rect.x, rect.y, rect.w, rect.h);
    case CMangaLayer::kind8:
        return layer.image8.copyRect(rect.x, rect.y, document.getUndoImage8(), rect.x, rect.y, rect.w, rect.h);
    case CMangaLayer::kind1:
        return layer.image1.copyRect(rect.x, rect.y, document.getUndoImage1(), rect.x, rect.y, rect.w, rect.h);
    default:
        return false;
    }
}

// No tool counts as the brush tool here, as it does in prepareEngineMode.
bool CMangaEventBrush::taperApplies() const
{
    const CMangaTool* tool = controller_->getTool();
    return controller_->getRedudState() && controller_->getRedudState()->isTaperOn() && (!tool || tool->isBrushTool())
        && !(tool && tool->isShapeBrush());
}

// Reads the smoother's brush, not strokeBrush, so the eraser's and clone tool's own brushes have
// no effect on the flag.
void CMangaEventBrush::syncTaperFlag()
{
    CMangaRedudState* state = controller_ ? controller_->getRedudState() : nullptr;
    if (!state)
        return;
    const TBrushInfo* brush = state->strokeInput.getBrush();
    state->taperFlag = brush && brush->kind == kBrushPen && brush->iriNuki ? 1 : 0;
}

// Draws the stroke a second time from the smoother's stored points. The spline mode replaces the
// chosen curve option, and the stroke buffers are emptied so that the first drawing leaves nothing
// in them.
bool CMangaEventBrush::redrawTapered(CMangaDocument& document, CMangaLayer& layer, TRect& rect)
{
    StrokeSmoother& smoother = controller_->getRedudState()->strokeInput;
    smoother.applyTaperByLength(controller_->getRedudState()->taper);
    smoother.curveMode = StrokeSmoother::curveSpline;
    TStrokeParam param = strokeParam();
    param.wholeStroke = 1;
    document.clearStrokeBuffers();
    // Without this the thin tapered ends would be painted over the full-width pixels of the first
    // drawing and stay hidden.
    putBackFromUndoCopy(document, layer, rect);
    TRect drawn;
    if (!bindActiveLayer() || !engine_.drawSegment(smoother, drawn, param, 0, smoother.pointCount())
        || drawn.isNull()) {
        // The layer already shows its old pixels here, so the screen has to follow; penUp then
        // empties its rectangle and records nothing.
        refreshLayerRect(document, layer, rect, ELayerRefresh::segment);
        return false;
    }
    // Keeps the old rectangle as well as the new one, since pixels changed in both and the undo
    // entry must cover them.
    rect.unite(drawn);
    return true;
}

} // namespace tolv
