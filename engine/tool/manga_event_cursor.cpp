/*
 * Picks the cursor for the pointer, and answers whether the active layer can be painted or edited.
 * getCursorKind runs the brush part, hands its code to the tool part, and then lets the free
 * transform, held keys, curve ruler, overlay buttons and right button replace the result in turn.
 * The order of the rules is their priority: a later assignment wins, so moving a rule changes
 * which cursor is shown. The methods read the shared event state (pointer position, buttons, keys,
 * hover hits), which must be current when they run.
 */
#include <algorithm>
#include <cstdint>

#include "engine/base/edit_busy.h"
#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/gesture/cursor_kind.h"
#include "engine/material/manga_material.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_cursor.h"
#include "engine/tool/manga_event_state.h"
#include "engine/vector/manga_vector.h"
#include "engine/view/manga_annotation.h"
#include "engine/view/manga_transform.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"
#include "engine/view/overlay_button.h"

namespace tolv {

namespace {

// These follow the Windows virtual-key numbering, where a letter key has the code of its
// upper-case ASCII letter.
constexpr uint32_t cursorKeyShift = 16;
constexpr uint32_t cursorKeyCtrl = 17;
constexpr uint32_t cursorKeyAlt = 18;
constexpr uint32_t cursorKeySpace = 32;
constexpr uint32_t cursorKeyA = 'A';
constexpr uint32_t cursorKeyZ = 'Z';

// Brush-group tools and the gradation tool show the forbidden cursor on these layers.
bool cursorLayerTakesNoPixels(const CMangaLayer& layer)
{
    return layer.isVectorLayer() || layer.kind == CMangaLayer::kindText || layer.isFolder();
}

// The layer holds a placed material of one of the frame types.
bool cursorLayerHasFrame(const CMangaLayer& layer)
{
    const CMangaMaterialList& list = layer.materials.list;
    for (int32_t i = 0; i < list.count(); ++i) {
        const CMangaMaterial* material = list.at(i);
        if (material
            && (material->type == CMangaMaterial::typeRectFrame || material->type == CMangaMaterial::typePolygonFrame))
            return true;
    }
    return false;
}

// Kinds whose anchors the path tool may not touch; most outline edits are refused for them as
// well.
bool cursorFixedShape(uint32_t kind)
{
    return kind == CMangaVector::kindRect || kind == CMangaVector::kindEllipse || kind == CMangaVector::kindFrameRect
        || kind == CMangaVector::kindImage || kind == CMangaVector::kindText || kind == CMangaVector::kindScene3D;
}

// Kinds whose outline path sub-tool 2 may act on with the delete cursor; for other kinds that
// sub-tool forbids.
bool cursorAnchorPath(uint32_t kind)
{
    return kind == CMangaVector::kindPolygon || kind == CMangaVector::kindFramePolygon
        || kind == CMangaVector::kindStroke || kind == CMangaVector::kindLine;
}

// The path tool over a vector layer, by what the hover hit test found on the current object:
// an anchor (add with sub-tool 1 or Shift), its outline (drag, delete, bend; forbidden where the
// object's kind does not allow it) or a whole object (move).
CursorKind cursorPathCode(const CMangaTool& tool, const CMangaLayer& layer, const TVectorHit& hit, bool onlyCtrl,
                          bool onlyShift, bool altCtrl)
{
    // The fallback when there is no current object or nothing was hit, so a held Ctrl or Shift
    // still shows in empty space.
    const CursorKind plain = onlyCtrl ? CursorKind::pathCtrl
        : onlyShift                   ? CursorKind::pathShift
                                      : CursorKind::pathPlain;
    const CMangaVector* object = layer.vectors.at(layer.vectors.currentIndex());
    if (!object)
        return plain;
    const uint32_t kind = object->prop.kind;
    // An anchor is tested before the outline and the outline before the whole object, so the most
    // precise hit decides where they overlap.
    if (hit.pointHit) {
        if (cursorFixedShape(kind))
            return CursorKind::forbidden;
        return tool.isPathSubTool1() || onlyShift ? CursorKind::pathAdd : CursorKind::pathPlain;
    }
    // The outline rules overwrite one another, the last match winning. A rectangle under sub-tool
    // 0 without Ctrl becomes dragHandle and passes the later tests unchanged, while an image under
    // the same sub-tool ends as forbidden at the last one.
    if (hit.segmentHit) {
        CursorKind outline = CursorKind::pathPlain;
        if (tool.isPathSubTool0() || tool.isPathSubTool3())
            outline = CursorKind::dragHandle;
        if (tool.isPathSubTool2())
            outline = cursorAnchorPath(kind) ? CursorKind::pathDelete : CursorKind::forbidden;
        if (tool.isPathSubTool3())
            outline = kind == CMangaVector::kindStroke || kind == CMangaVector::kindLine ? CursorKind::dragHandle
                                                                                         : CursorKind::forbidden;
        // Ctrl alone acts as a temporary delete whatever the sub-tool, so this has to come after
        // the sub-tool rules.
        if (onlyCtrl)
            outline = cursorFixedShape(kind) ? CursorKind::forbidden : CursorKind::pathDelete;
        if (altCtrl && kind == CMangaVector::kindStroke)
            outline = CursorKind::pathBend;
        // Overrides the Ctrl and sub-tool results for fixed shapes; sub-tool 0 is left out so that
        // their outline can still be dragged.
        if ((tool.isPathSubTool1() || tool.isPathSubTool2() || tool.isPathSubTool3()) && cursorFixedShape(kind))
            outline = CursorKind::forbidden;
        // Images and text refuse outline edits in every sub-tool, sub-tool 0 included.
        if (kind == CMangaVector::kindImage || kind == CMangaVector::kindText)
            outline = CursorKind::forbidden;
        return outline;
    }
    if (hit.objectHit)
        return CursorKind::move;
    return plain;
}

// While a free transform runs the handle under the pointer decides: a side handle of the normal
// mode sizes horizontally, a top or bottom one vertically, any other handle from a corner;
// inside moves, outside rotates, nothing there forbids.
CursorKind cursorTransformCode(const CMangaTransform& transform, const TTransformHit& hit)
{
    if (hit.result == 1)
        return CursorKind::move;
    if (hit.result == 2)
        return CursorKind::rotate;
    // Past this test the result is 0, the one value for which the handle number is looked at.
    if (hit.result != 0)
        return CursorKind::forbidden;
    if (transform.isNormalMode() && (hit.handle == 3 || hit.handle == 7))
        return CursorKind::sizeSide;
    if (transform.isNormalMode() && (hit.handle == 1 || hit.handle == 5))
        return CursorKind::sizeTopBottom;
    return CursorKind::sizeCorner;
}

// The left and top edges belong to the rectangle, the right and bottom ones do not: with x 10 and
// w 20 it holds 10 and 29.5 but not 30. A rectangle without width or height holds nothing, so an
// unset one is never hit.
bool cursorRectHolds(const TRect& r, double x, double y)
{
    return r.w > 0 && r.h > 0 && x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

// The curve ruler's control box and handles, in view pixels: the box moves the ruler, its
// delete and flip buttons are plain and the part left of them keeps the tool's code, the rotate
// button turns; the scale handles are plain; a curve point in reach with Ctrl drags.
CursorKind cursorCurveRulerCode(const CMangaSnap& snap, double x, double y, CursorKind code, bool nearPoint)
{
    if (cursorRectHolds(snap.titleRect, x, y)) {
        const TRect* buttons[] = {&snap.closeRect, &snap.flipRect, &snap.mirrorRect};
        // Starts at the box's left edge and grows to the furthest right edge of the three buttons.
        // With a box at 100 and buttons ending at 120, 140 and 160, a pointer at 160 or beyond
        // moves the ruler unless it is on the rotate button.
        int32_t buttonsRight = snap.titleRect.x;
        bool onButton = false;
        for (const TRect* button : buttons) {
            onButton = onButton || cursorRectHolds(*button, x, y);
            buttonsRight = std::max(buttonsRight, button->x + button->w);
        }
        if (onButton)
            code = CursorKind::arrow;
        else if (cursorRectHolds(snap.rotateRect, x, y))
            code = CursorKind::rotate;
        else if (x >= buttonsRight)
            code = CursorKind::move;
    }
    // Tested outside the box's branch, so a handle overlapping the box wins over the box's own
    // code.
    if (cursorRectHolds(snap.rightHandleRect, x, y) || cursorRectHolds(snap.bottomHandleRect, x, y)
        || cursorRectHolds(snap.cornerHandleRect, x, y))
        code = CursorKind::arrow;
    // Comes last, so a curve point in reach wins over the box and the handles.
    if (nearPoint)
        code = CursorKind::dragHandle;
    return code;
}

} // namespace

// True when the active layer is a pixel layer that is shown and unlocked; the brush part turns its
// code into forbidden otherwise.
bool TMangaEventState::brushCanPaintActiveLayer() const
{
    const CMangaDocument* document = face.getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    // Without a document the layer is null too, so the test stops before the document is used.
    return layer && layer->isPixelKind() && document->isLayerShown(document->getActiveIndex())
        && !document->isLayerLocked(document->getActiveIndex());
}

// False without a document or settings. canRedud uses it to refuse the right press, and
// getCursorKind to show the eyedropper for it.
bool TMangaEventState::rightButtonPicksColour() const
{
    const CMangaDocument* document = face.getDocument();
    return document && document->settings && document->settings->rightButtonEyedropper != 0;
}

// The engine settings' selection-painting mode.
bool CMangaEvent::selectionPaintingOn() const
{
    const CMangaDocument* document = getDocument();
    return document && document->settings && document->settings->selectionPenMode != 0;
}

// The active layer is shown and unlocked, no free transform runs and the middle button is
// not the one pressed.
bool CMangaEvent::canEditActiveLayer() const
{
    const CMangaDocument* document = getDocument();
    if (!document || !document->getActiveLayer() || !canRedud())
        return false;
    const int32_t index = document->getActiveIndex();
    // Selection painting passes here even on a hidden or locked layer, but the transform and
    // button tests in canRedud have already applied to it.
    return selectionPaintingOn() || (document->isLayerShown(index) && !document->isLayerLocked(index));
}

// No free transform runs and the middle button is not the one pressed.
bool CMangaEvent::canRedud() const
{
    if ((impl->view && impl->view->floatingTransform.isActive()) || impl->eventTool.button == 4)
        return false;
    // With the right button picking colours, its press neither paints nor edits.
    return !(impl->rightButtonPicksColour() && impl->eventTool.pressAccepted && impl->eventTool.button == 2);
}

// Works in two stages: first the tool, selection painting and held keys choose a code, then the
// ruler, shape input, selection and pixel under the pointer refine it. brushLike stays true even
// when the code ends as forbidden, since the curve ruler test in getCursorKind depends on it.
CMangaEventCursor::TBrushCursor CMangaEventCursor::brushCursorKind(CMangaDocument& document,
                                                                   const CMangaLayer& layer) const
{
    const CMangaSnap* snap = document.snapState;
    const bool onlyAlt = state_.keyGesture.table().isOnlyKeyHeld(cursorKeyAlt);
    CursorKind brushCode = CursorKind::arrow;
    bool brushLike = false;
    const bool painting = owner_.selectionPaintingOn();
    if (state_.tool->isBrushTool() || state_.tool->isDotTool()) {
        brushLike = true;
        const TTabletSample* sample = state_.strokeInput.latestTabletSample();
        // A negative aux on an active tablet sample is taken as the eraser end of the pen; with no
        // sample the plain brush is shown.
        const bool eraserEnd = sample && sample->isTabletActive() && sample->aux < 0.0;
        brushCode = eraserEnd ? CursorKind::eraser : CursorKind::brush;
    } else if (state_.tool->isEraserTool()) {
        brushLike = true;
        brushCode = CursorKind::eraser;
    } else if (state_.tool->isCloneBrushTool()) {
        brushLike = true;
        // Clone mode 1 is tested first, so Alt shows the set-source cursor only in the other
        // modes.
        brushCode = state_.redudState->cloneMode == 1 ? CursorKind::cloneMode1
            : onlyAlt                                 ? CursorKind::cloneSetSource
                                                      : CursorKind::clone;
    }
    // Selection painting makes any tool brush-like and replaces its code. The settings pointer
    // needs no test here because selectionPaintingOn is true only when settings exist.
    if (painting) {
        brushLike = true;
        brushCode = document.settings->selectionPenErase ? CursorKind::eraser : CursorKind::brush;
    }
    if (state_.tool->isBrushGroup() || painting) {
        if (state_.keyGesture.table().isOnlyKeyHeld(cursorKeyZ) || state_.redudState->penEraser)
            brushCode = CursorKind::brushStraight;
        // Comes after the straight-line rule so that a layer without pixels still refuses.
        // Selection painting is exempt.
        if (!painting && cursorLayerTakesNoPixels(layer))
            brushCode = CursorKind::forbidden;
    }
    // While the ruler itself is being edited, none of the stroke refinements below apply and the
    // code chosen so far is returned.
    if (brushLike && !(snap && snap->editing)) {
        const bool forbidden = brushCode == CursorKind::forbidden;
        // A right press shows the eraser, but an active ruler still replaces it in the next step.
        if (state_.eventTool.pressAccepted && state_.eventTool.button == 2 && !forbidden)
            brushCode = CursorKind::eraser;
        CursorKind strokeCode =
            snap && snap->mode != CMangaSnap::modeOff && !forbidden ? CursorKind::brushRuler : brushCode;
        if (!painting
            && ((state_.keyGesture.mode() == KeyMode::straightLine && !forbidden) || state_.redudState->shapeMode != 0))
            strokeCode = layer.isVectorLayer() ? CursorKind::forbidden : CursorKind::brushStraight;
        // A selection value of 0 under the pointer replaces the ruler and straight-line cursors
        // with the refusal.
        if (!painting && owner_.selectionValueAt() == 0)
            strokeCode = CursorKind::brushRefused;
        if (!painting && layer.kind == CMangaLayer::kind32 && layer.attributes.protectAlpha) {
            // Canvas position to layer pixel: a pointer at 120, 80 on a layer offset by 100, 50
            // reads pixel 20, 30.
            const int32_t lx = int32_t(state_.eventTool.moveCanvasX) - layer.attributes.ofsx;
            const int32_t ly = int32_t(state_.eventTool.moveCanvasY) - layer.attributes.ofsy;
            const bool inside = lx >= 0 && ly >= 0 && lx < layer.image32.width() && ly < layer.image32.height();
            // The bounds test comes first so that no pixel is read outside the image. Alpha is the
            // top byte: 0x00FFFFFF is refused, while 0x01000000 counts as paintable because any
            // alpha above zero will do.
            if (!inside || (layer.image32.getPixel32(lx, ly) >> 24) == 0)
                strokeCode = CursorKind::brushRefused;
        }
        // The layer check has the last word: on a hidden, locked or non-pixel layer the refined
        // code is dropped.
        brushCode = state_.brushCanPaintActiveLayer() ? strokeCode : CursorKind::forbidden;
    }
    return {brushCode, brushLike};
}

// The tool part: each rule that applies replaces what the rules before it gave, starting from the
// brush part's code.
CursorKind CMangaEventCursor::toolCursorKind(CMangaDocument& document, const CMangaLayer& layer,
                                             CursorKind brushCode) const
{
    const bool onlyAlt = state_.keyGesture.table().isOnlyKeyHeld(cursorKeyAlt);
    const bool onlyCtrl = state_.keyGesture.table().isOnlyKeyHeld(cursorKeyCtrl);
    const bool onlyShift = state_.keyGesture.table().isOnlyKeyHeld(cursorKeyShift);
    const bool painting = owner_.selectionPaintingOn();
    // Scrolling and view rotation change the starting code only, so the branches for specific
    // tools below can still replace them. When both apply, rotation wins.
    if (state_.tool->isHandTool() || state_.eventTool.scrollMode)
        brushCode = CursorKind::scroll;
    if (state_.tool->isRotateViewTool() || state_.eventTool.rotateMode)
        brushCode = CursorKind::rotateView;
    CursorKind code = brushCode;
    // With spoitTarget 1 the eyedropper needs a kind32 layer; other targets accept any layer.
    if (state_.tool->isSpoitTool())
        code = state_.redudState->spoitTarget == 1 && layer.kind != CMangaLayer::kind32 ? CursorKind::forbidden
                                                                                        : CursorKind::eyedropper;
    else if (state_.tool->isViewLineTool())
        code = CursorKind::viewLine;
    else if (state_.tool->isZoomOutTool())
        code = CursorKind::zoomOut;
    else if (state_.tool->isZoomInTool())
        code = CursorKind::zoomIn;
    if (state_.tool->isMoveTool()) {
        code = CursorKind::forbidden;
        // A locked layer or one with nothing to move stays forbidden. A folder, or a layer with a
        // group index of 0 or more, gets the grouped cursor.
        if (!layer.attributes.locked && layer.hasMovableContent())
            code = layer.isFolder() || layer.group >= 0 ? CursorKind::moveGrouped : CursorKind::move;
        // Inside the selection the selected pixels are what moves, so this replaces the layer
        // result above; Ctrl makes it a copy. Vector layers keep the layer result.
        if (!layer.isVectorLayer() && owner_.isInSelection())
            code = isKeyDown(int(cursorKeyCtrl)) ? CursorKind::copySelected : CursorKind::moveSelected;
    } else if (state_.tool->isRotateTool()) {
        bool rotatable = false;
        // The layer test sits in the loop condition, so other layers skip the loop. One selected
        // object is enough.
        for (int32_t i = 0; layer.isVectorLayer() && i < layer.vectors.count(); ++i)
            rotatable = rotatable || layer.vectors.isSelected(i);
        code =
            layer.isVectorLayer() && !layer.attributes.locked && rotatable ? CursorKind::rotate : CursorKind::forbidden;
    }
    if (state_.tool->isFillGroup()) {
        CursorKind fillCode = CursorKind::shapeFill;
        if (state_.tool->isBucketTool()) {
            fillCode = CursorKind::bucket;
            const uint32_t under =
                document.getMergedPixel(int32_t(state_.eventTool.moveCanvasX), int32_t(state_.eventTool.moveCanvasY));
            // With bucketRefusal on, a merged pixel whose colour bits are all zero refuses the
            // fill unless Ctrl is down. The mask drops alpha: 0xFF000000 gives 0 and is refused,
            // 0xFF000001 is not.
            if (state_.redudState->bucketRefusal && !isKeyDown(int(cursorKeyCtrl)) && (under & 0xFFFFFFu) == 0)
                fillCode = CursorKind::forbidden;
            if (layer.isVectorLayer())
                fillCode = CursorKind::forbidden;
        }
        // The layer test covers the whole fill group, so it can still turn an allowed bucket or
        // shape into forbidden.
        code = owner_.allowsShapeOnLayer() && layer.kind != CMangaLayer::kindText && !layer.isFolder()
            ? fillCode
            : CursorKind::forbidden;
    }
    if (state_.tool->isGradationTool())
        code = cursorLayerTakesNoPixels(layer) ? CursorKind::forbidden : CursorKind::gradation;
    int32_t textLayer = -1;
    // The hit test runs for the text tool only; its result and layer index are used again by the
    // editable-layer test at the end.
    const bool textHit = state_.tool->isTextTool() && state_.textGesture.findTextLayerAt(textLayer);
    if (state_.tool->isTextTool()) {
        int32_t objectLayer = -1, objectIndex = -1;
        code = textHit || state_.textGesture.imageObjectAt(objectLayer, objectIndex) ? CursorKind::move
                                                                                     : CursorKind::textBeam;
    }
    // Alt picks a colour for brush and fill tools. The clone brush is left out because Alt sets
    // its source.
    if (!state_.tool->isCloneBrushTool() && (state_.tool->isBrushGroup() || state_.tool->isFillGroup()) && onlyAlt)
        code = CursorKind::eyedropper;
    if (state_.tool->isPathTool()) {
        if (layer.isVectorLayer()) {
            code = cursorPathCode(*state_.tool, layer, state_.vectorGesture.hit(), onlyCtrl, onlyShift,
                                  state_.keyGesture.table().areExactlyKeysHeld({cursorKeyAlt, cursorKeyCtrl}));
            // Vector paths cannot be edited in a rotated or mirrored view, whatever was hit.
            if (state_.view && state_.view->transform.isRotatedOrMirrored())
                code = CursorKind::forbidden;
        } else {
            code = CursorKind::forbidden;
        }
        // On a pixel layer with placed materials the path tool handles those instead, so this
        // replaces the forbidden code set just above.
        if (layer.isPixelKind() && layer.materials.hasMaterials())
            code = owner_.findMaterialAtPointer() >= 0 ? CursorKind::move : CursorKind::arrow;
    }
    if (state_.tool->isDivTool()) {
        if (layer.isVectorLayer()) {
            const CMangaVector* object = layer.vectors.at(layer.vectors.currentIndex());
            // Without a current object the kind falls back to 0.
            const uint32_t kind = object ? object->prop.kind : 0;
            code = kind == CMangaVector::kindFramePolygon || kind == CMangaVector::kindFrameRect
                ? CursorKind::divideFrame
                : CursorKind::forbidden;
        } else {
            code = cursorLayerHasFrame(layer) ? CursorKind::divideFrame : CursorKind::forbidden;
        }
    }
    if (state_.tool->isSelectGroup()) {
        // Ctrl alone subtracts and Shift alone adds; both together count as neither and give the
        // replace cursor.
        const SelectCombine combine = onlyCtrl ? SelectCombine::subtract
            : onlyShift                        ? SelectCombine::add
                                               : SelectCombine::replace;
        if (state_.tool->isSelectRectTool())
            code = combinedCursor(CursorKind::selectRect, combine);
        else if (state_.tool->isSelectEllipseTool())
            code = combinedCursor(CursorKind::selectEllipse, combine);
        else if (state_.tool->isSelectPolygonTool())
            code = combinedCursor(CursorKind::selectPolygon, combine);
        else if (state_.tool->isWandTool())
            code = owner_.isPointerOnCanvas() ? combinedCursor(CursorKind::wand, combine) : CursorKind::forbidden;
        else if (state_.tool->isLassoTool() || state_.tool->isLassoEraserTool())
            code = combinedCursor(CursorKind::lasso, combine);
        // Looks at each key by itself, unlike the combine choice: with Ctrl and Shift both down
        // the shape cursor stays, and moving the selection is not offered.
        const bool combining = isKeyDown(int(cursorKeyShift)) || isKeyDown(int(cursorKeyCtrl));
        if (!painting && !combining && owner_.isInSelection())
            code = CursorKind::moveSelection;
    }
    // Last rule of the tool part, so an uneditable layer overrides even the Alt eyedropper. The
    // text tool asks its own gesture, passing whether the pointer missed existing text and which
    // layer was found.
    if (state_.tool->needsEditableLayer()
        && !(state_.tool->isTextTool() ? state_.textGesture.canEditLayerForText(!textHit, textLayer)
                                       : owner_.canEditActiveLayer()))
        code = CursorKind::forbidden;
    return code;
}

// Each step below may replace the code of the steps before it, and only the multi-click test and a
// busy edit decide after all of them.
CursorKind CMangaEventCursor::getCursorKind() const
{
    CMangaDocument* document = owner_.getDocument();
    const CMangaLayer* active = document ? document->getActiveLayer() : nullptr;
    // The brush and tool parts use the tool and redudState without testing them, so this return
    // has to stay ahead of both calls.
    if (!active || !state_.tool || !state_.redudState)
        return CursorKind::arrow;
    const CMangaSnap* snap = document->snapState;
    const bool onlyAlt = state_.keyGesture.table().isOnlyKeyHeld(cursorKeyAlt);
    const TBrushCursor brushPart = brushCursorKind(*document, *active);
    CursorKind code = toolCursorKind(*document, *active, brushPart.code);
    if (state_.view && state_.view->floatingTransform.isActive())
        code = cursorTransformCode(state_.view->floatingTransform, state_.transformGesture.hit());
    // The path tool is left out because it uses Alt with Ctrl to bend a stroke's outline.
    if (!state_.tool->isPathTool() && isKeyDown(int(cursorKeyAlt)) && isKeyDown(int(cursorKeyCtrl)))
        code = CursorKind::shapeFill;
    if (state_.keyGesture.table().isOnlyKeyHeld(cursorKeyA))
        code = CursorKind::pickLayer;
    else if (!state_.tool->isCloneBrushTool() && onlyAlt)
        code = CursorKind::eyedropper;
    if (snap && !snap->editing && snap->mode == CMangaSnap::modeCurve) {
        double distance = 0.0;
        // A negative index means no curve point was found for the brush. The refusal is set before
        // the ruler's box is tested, so the box and handles still show their own cursors away from
        // the curve.
        if (brushPart.brushLike && state_.brush.nearestCurveRulerPoint(distance) < 0)
            code = CursorKind::brushRefused;
        code = cursorCurveRulerCode(*snap, state_.eventTool.lastViewX, state_.eventTool.lastViewY, code,
                                    owner_.curvePointNearPointer() >= 0);
    }
    // Space alone scrolls even during a press, while the two zoom combinations need the pointer
    // up. They come after the Alt and Ctrl rules, which would otherwise claim the same keys.
    if (state_.keyGesture.table().isOnlyKeyHeld(cursorKeySpace))
        code = CursorKind::scroll;
    else if (!state_.eventTool.pointerDown
             && state_.keyGesture.table().areExactlyKeysHeld({cursorKeySpace, cursorKeyCtrl}))
        code = CursorKind::zoomIn;
    else if (!state_.eventTool.pointerDown
             && state_.keyGesture.table().areExactlyKeysHeld({cursorKeySpace, cursorKeyCtrl, cursorKeyAlt}))
        code = CursorKind::zoomOut;
    const int32_t vx = int32_t(state_.eventTool.lastViewX);
    const int32_t vy = int32_t(state_.eventTool.lastViewY);
    // An overlay button brings its own cursor code and wins over an annotation beneath it. Both
    // lie over the canvas, so they also win over the tool and the held keys.
    if (const TOverlayButton* button = state_.view ? state_.view->findOverlayButtonAt(vx, vy) : nullptr)
        code = CursorKind(button->cursorKind);
    else if (state_.view && state_.view->overlay && state_.view->overlay->annotations->enabled
             && state_.view->overlay->annotations->hitTest(state_.eventTool.lastViewX, state_.eventTool.lastViewY))
        code = CursorKind::arrow;
    // Applies only while no click points are collected, so a right press during multi-click input
    // does not show the eyedropper.
    if (state_.eventTool.pressAccepted && state_.eventTool.button == 2
        && state_.multiClickGesture.shape().clickPoints.empty() && state_.rightButtonPicksColour())
        code = CursorKind::eyedropper;
    // Returns ahead of the busy test, so these tools show only their hover or drawing cursor and
    // drop everything computed above.
    if (state_.tool->isMultiClickTool(*state_.redudState) || state_.tool->isCurveShapeBrush(*state_.redudState))
        return state_.multiClickGesture.shape().hover ? CursorKind::move : CursorKind::brushStraight;
    return isEditBusy() ? CursorKind::editBusy : code;
}

} // namespace tolv
