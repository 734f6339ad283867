/*
 * Draws the feedback that follows the pointer before a tool commits anything: a rectangle,
 * ellipse, line or polyline outline, or a text readout. The cases are tested in a fixed order and
 * nearly each one returns once it has matched, so an earlier case hides the later ones. Pointer
 * data comes from the shared event state, which this code only reads.
 */
#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr int livePreviewKeySpace = 32;

} // namespace

void CMangaEvent::livePreview(TPaintContext* target)
{
    CMangaDocument* document = getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!tool || !redudState || !view || !layer)
        return;
    const CMangaEventTool& t = eventTool;
    // Rotating the view, sizing the brush or holding Space shows no outline; the positions are
    // kept all the same.
    const bool allowed = !t.rotateMode && !t.brushSizeDrag && !isKeyDown(livePreviewKeySpace);
    const bool keysOk = keysAllowPreview();
    const bool pressed = t.pressAccepted != 0;
    const bool canEdit = canEditActiveLayer();
    const bool canSelect = canRedud();
    // Fill tools take either button here; the other shape tools need button 1.
    const bool buttonOk = tool->isFillGroup() || t.button == 1;
    const bool multiClick = tool->isMultiClickTool(*redudState);
    const bool curve = tool->isCurveShapeBrush(*redudState);

    // The path tool counts as a rectangle tool only while no vector drag is running and the view
    // is neither turned nor mirrored.
    const bool rectangleTool = tool->isFillRectTool() || tool->isFillRectFrameTool() || tool->isSelectRectTool()
        || (tool->isPathTool() && !vectorGesture.drag().active() && !view->transform.isRotatedOrMirrored());
    const bool ellipseTool = tool->isFillEllipseTool() || tool->isSelectEllipseTool();
    // On a pixel layer the path tool is turned away here and goes on to the later cases.
    if ((rectangleTool || ellipseTool) && canSelect && keysOk && pressed && buttonOk
        && !(tool->isPathTool() && layer->isPixelKind())) {
        if (allowed && rectangleTool)
            drawRectanglePreview(target);
        else if (allowed)
            drawEllipsePreview(target);
        // The text is outside the test of allowed, so it still appears while the outline is held
        // back.
        if (t.selectionOutlineDrag)
            showMoveOffset();
        else
            showRectangleText();
        return;
    }
    if (tool->isDivTool() && canEdit && keysOk && pressed) {
        drawLinePreview(target);
        return;
    }
    if (tool->isBrushGroup() && canEdit && !layer->isVectorLayer() && allowed) {
        const int32_t mode = redudState->shapeMode;
        if (mode == 0 && keyGesture.mode() == KeyMode::straightLine)
            drawShiftLinePreview(target);
        else if (pressed && mode == 1)
            drawLinePreview(target);
        else if (pressed && mode == 4)
            drawRectanglePreview(target);
        else if (pressed && mode == 5)
            drawEllipsePreview(target);
        // Modes 2, 3 and 6 go on to the cases below; the others end here even if nothing was
        // drawn, as with mode 1 before the button is pressed.
        if (mode != 2 && mode != 3 && mode != 6)
            return;
    }
    if (tool->isExtraTool(0) && canEdit && pressed) {
        drawLinePreview(target);
        return;
    }
    const bool lasso = tool->isLassoTool() || tool->isLassoEraserTool();
    // Wand and polygon have no shape to draw while the outline is dragged, so the clean screen is
    // put back and presented before the offset is shown.
    if (t.selectionOutlineDrag && (tool->isWandTool() || tool->isSelectPolygonTool())) {
        view->restoreClean();
        view->presentScreen();
        showMoveOffset();
        return;
    }
    if (lasso && canSelect && pressed && keysOk) {
        if (allowed)
            drawPolylinePreview(target, false);
        if (t.selectionOutlineDrag && tool->isLassoTool())
            showMoveOffset();
        return;
    }
    // Needs no pressed button: the points clicked so far are enough to draw from.
    if (multiClick && !tool->isBrushGroup() && canSelect && !multiClickGesture.shape().clickPoints.empty() && allowed) {
        drawPolylinePreview(target, false);
        return;
    }
    if ((tool->isGradationTool() && canEdit && pressed && keysOk && !t.spaceAtPress && !layer->isVectorLayer())
        || (tool->isViewLineTool() && canEdit && pressed && keysOk)) {
        if (allowed)
            drawLinePreview(target);
        // Runs even when the line itself is held back.
        clearStatusText();
        return;
    }
    const bool picking = tool->isSpoitTool() || (keyGesture.mode() == KeyMode::eyedropper && !tool->isCloneBrushTool());
    // Brushes in modes 2, 3 and 6 can reach this point, so multi-click and curve shapes are kept
    // from showing a colour.
    if (picking && !multiClick && !curve)
        showColourText();
}

} // namespace tolv
