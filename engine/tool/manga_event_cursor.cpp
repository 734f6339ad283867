#include <algorithm>
#include <cstdint>

#include "engine/base/edit_busy.h"
#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/document/manga_vector.h"
#include "engine/paint/manga_snap.h"
#include "engine/material/manga_material.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_annotation.h"
#include "engine/view/manga_transform.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"
#include "engine/view/overlay_button.h"

namespace tolv {

namespace {

constexpr uint32_t cursorKeyShift = 16;
constexpr uint32_t cursorKeyCtrl = 17;
constexpr uint32_t cursorKeyAlt = 18;
constexpr uint32_t cursorKeySpace = 32;
constexpr uint32_t cursorKeyA = 'A';
constexpr uint32_t cursorKeyZ = 'Z';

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
        if (material && (material->type == CMangaMaterial::typeRectFrame ||
                         material->type == CMangaMaterial::typePolygonFrame))
            return true;
    }
    return false;
}

bool cursorFixedShape(uint32_t kind)
{
    return kind == CMangaVector::kindRect || kind == CMangaVector::kindEllipse || kind == CMangaVector::kindFrameRect ||
           kind == CMangaVector::kindImage || kind == CMangaVector::kindText || kind == CMangaVector::kindScene3D;
}

bool cursorAnchorPath(uint32_t kind)
{
    return kind == CMangaVector::kindPolygon || kind == CMangaVector::kindFramePolygon ||
           kind == CMangaVector::kindStroke || kind == CMangaVector::kindLine;
}

// The path tool over a vector layer, by what the hover hit test found on the current object:
// an anchor (add with sub-tool 1 or Shift), its outline (drag, delete, bend; 21 where the
// object's kind does not allow it) or a whole object (move).
uint32_t cursorPathCode(const CMangaTool& tool, const CMangaLayer& layer, const TVectorHit& hit, bool onlyCtrl,
                        bool onlyShift, bool altCtrl)
{
    const uint32_t plain = onlyCtrl ? 49 : onlyShift ? 48 : 46;
    const CMangaVector* object = layer.vectors.at(layer.vectors.currentIndex());
    if (!object)
        return plain;
    const uint32_t kind = object->prop.kind;
    if (hit.pointHit) {
        if (cursorFixedShape(kind))
            return 21;
        return tool.isPathSubTool1() || onlyShift ? 53 : 46;
    }
    if (hit.segmentHit) {
        uint32_t f = 46;
        if (tool.isPathSubTool0() || tool.isPathSubTool3())
            f = 52;
        if (tool.isPathSubTool2())
            f = cursorAnchorPath(kind) ? 54 : 21;
        if (tool.isPathSubTool3())
            f = kind == CMangaVector::kindStroke || kind == CMangaVector::kindLine ? 52 : 21;
        if (onlyCtrl)
            f = cursorFixedShape(kind) ? 21 : 54;
        if (altCtrl && kind == CMangaVector::kindStroke)
            f = 50;
        if ((tool.isPathSubTool1() || tool.isPathSubTool2() || tool.isPathSubTool3()) && cursorFixedShape(kind))
            f = 21;
        if (kind == CMangaVector::kindImage || kind == CMangaVector::kindText)
            f = 21;
        return f;
    }
    if (hit.objectHit)
        return 2;
    return plain;
}

// While a free transform runs the handle under the pointer decides: a side handle of the normal
// mode sizes horizontally (55), a top or bottom one vertically (56), any other handle from a
// corner (47); inside moves (2), outside rotates (4), nothing there forbids (21).
uint32_t cursorTransformCode(const CMangaTransform& transform, const TTransformHit& hit)
{
    if (hit.result == 1)
        return 2;
    if (hit.result == 2)
        return 4;
    if (hit.result != 0)
        return 21;
    if (transform.isNormalMode() && (hit.handle == 3 || hit.handle == 7))
        return 55;
    if (transform.isNormalMode() && (hit.handle == 1 || hit.handle == 5))
        return 56;
    return 47;
}

bool cursorRectHolds(const TRect& r, double x, double y)
{
    return r.w > 0 && r.h > 0 && x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

// The curve ruler's control box and handles, in view pixels: the box moves the ruler (2), its
// delete and flip buttons are plain (0) and the part left of them keeps the tool's code, the
// rotate button turns (4); the scale handles are plain; a curve point in reach with Ctrl drags
// (52).
uint32_t cursorCurveRulerCode(const CMangaSnap& snap, double x, double y, uint32_t code, bool nearPoint)
{
    if (cursorRectHolds(snap.titleRect, x, y)) {
        const TRect* buttons[] = {&snap.closeRect, &snap.flipRect, &snap.mirrorRect};
        int32_t buttonsRight = snap.titleRect.x;
        bool onButton = false;
        for (const TRect* button : buttons) {
            onButton = onButton || cursorRectHolds(*button, x, y);
            buttonsRight = std::max(buttonsRight, button->x + button->w);
        }
        if (onButton)
            code = 0;
        else if (cursorRectHolds(snap.rotateRect, x, y))
            code = 4;
        else if (x >= buttonsRight)
            code = 2;
    }
    if (cursorRectHolds(snap.rightHandleRect, x, y) || cursorRectHolds(snap.bottomHandleRect, x, y) ||
        cursorRectHolds(snap.cornerHandleRect, x, y))
        code = 0;
    if (nearPoint)
        code = 52;
    return code;
}

} // namespace

bool CMangaEvent::brushCanPaintActiveLayer() const
{
    const CMangaDocument* document = getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    return layer && layer->isPixelKind() && document->isLayerShown(document->getActiveIndex()) &&
           !document->isLayerLocked(document->getActiveIndex());
}

bool CMangaEvent::rightButtonPicksColour() const
{
    const CMangaDocument* document = getDocument();
    return document && document->settings && document->settings->rightButtonEyedropper != 0;
}

bool CMangaEvent::selectionPaintingOn() const
{
    const CMangaDocument* document = getDocument();
    return document && document->settings && document->settings->selectionPenMode != 0;
}

bool CMangaEvent::canEditActiveLayer() const
{
    const CMangaDocument* document = getDocument();
    if (!document || !document->getActiveLayer() || !canRedud())
        return false;
    const int32_t index = document->getActiveIndex();
    return selectionPaintingOn() || (document->isLayerShown(index) && !document->isLayerLocked(index));
}

bool CMangaEvent::canRedud() const
{
    if ((view && view->floatingTransform.isActive()) || eventTool.button == 4)
        return false;
    // With the right button picking colours, its press neither paints nor edits.
    return !(rightButtonPicksColour() && eventTool.pressAccepted && eventTool.button == 2);
}

uint32_t CMangaEvent::getCursorKind() const
{
    CMangaDocument* document = getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !tool || !redudState)
        return 0;
    const CMangaLayer& L = *layer;
    const CMangaSnap* snap = document->snapState;
    const bool onlyAlt = keyState.isOnlyKeyHeld(cursorKeyAlt);
    const bool onlyCtrl = keyState.isOnlyKeyHeld(cursorKeyCtrl);
    const bool onlyShift = keyState.isOnlyKeyHeld(cursorKeyShift);

    // The brush part.
    uint32_t a = 0;
    bool brushLike = false;
    const bool painting = selectionPaintingOn();
    if (tool->isBrushTool() || tool->isDotTool()) {
        brushLike = true;
        const bool eraserEnd = tabletSample && tabletSample->isTabletActive() && tabletSample->aux < 0.0;
        a = eraserEnd ? 10 : 1;
    } else if (tool->isEraserTool()) {
        brushLike = true;
        a = 10;
    } else if (tool->isCloneBrushTool()) {
        brushLike = true;
        a = redudState->cloneMode == 1 ? 58 : 22 + (onlyAlt ? 1 : 0);
    }
    if (painting) {
        brushLike = true;
        a = document->settings->selectionPenErase ? 10 : 1;
    }
    if (tool->isBrushGroup() || painting) {
        if (keyState.isOnlyKeyHeld(cursorKeyZ) || redudState->penEraser)
            a = 32;
        if (!painting && cursorLayerTakesNoPixels(L))
            a = 21;
    }
    if (brushLike && !(snap && snap->editing)) {
        if (eventTool.pressAccepted && eventTool.button == 2 && a != 21)
            a = 10;
        uint32_t c = snap && snap->mode != CMangaSnap::modeOff && a != 21 ? 29 : a;
        if (!painting && ((keyMode == 10 && a != 21) || redudState->shapeMode != 0))
            c = L.isVectorLayer() ? 21 : 32;
        if (!painting && selectionValueAt() == 0)
            c = 27;
        if (!painting && L.kind == CMangaLayer::kind32 && L.attributes.protectAlpha) {
            const int32_t lx = int32_t(eventTool.moveCanvasX) - L.attributes.ofsx;
            const int32_t ly = int32_t(eventTool.moveCanvasY) - L.attributes.ofsy;
            const bool inside = lx >= 0 && ly >= 0 && lx < L.image32.width() && ly < L.image32.height();
            if (!inside || (L.image32.getPixel32(lx, ly) >> 24) == 0)
                c = 27;
        }
        a = brushCanPaintActiveLayer() ? c : 21;
    }

    // The tool part.
    if (tool->isHandTool() || eventTool.scrollMode)
        a = 3;
    if (tool->isRotateViewTool() || eventTool.rotateMode)
        a = 59;
    uint32_t e = a;
    if (tool->isSpoitTool())
        e = redudState->spoitTarget == 1 && L.kind != CMangaLayer::kind32 ? 21 : 19;
    else if (tool->isViewLineTool())
        e = 20;
    else if (tool->isZoomOutTool())
        e = 7;
    else if (tool->isZoomInTool())
        e = 6;
    if (tool->isMoveTool()) {
        e = 21;
        if (!L.attributes.locked && L.hasMovableContent())
            e = L.isFolder() || L.group >= 0 ? 26 : 2;
        if (!L.isVectorLayer() && isInSelection())
            e = isKeyDown(int(cursorKeyCtrl)) ? 34 : 33;
    } else if (tool->isRotateTool()) {
        bool rotatable = false;
        for (int32_t i = 0; L.isVectorLayer() && i < L.vectors.count(); ++i)
            rotatable = rotatable || L.vectors.isSelected(i);
        e = L.isVectorLayer() && !L.attributes.locked && rotatable ? 4 : 21;
    }
    if (tool->isFillGroup()) {
        uint32_t f = 8;
        if (tool->isBucketTool()) {
            f = 18;
            const uint32_t under = document->getMergedPixel(int32_t(eventTool.moveCanvasX), int32_t(eventTool.moveCanvasY));
            if (redudState->bucketRefusal && !isKeyDown(int(cursorKeyCtrl)) && (under & 0xFFFFFFu) == 0)
                f = 21;
            if (L.isVectorLayer())
                f = 21;
        }
        e = allowsShapeOnLayer() && L.kind != CMangaLayer::kindText && !L.isFolder() ? f : 21;
    }
    if (tool->isGradationTool())
        e = cursorLayerTakesNoPixels(L) ? 21 : 30;
    int32_t textLayer = -1;
    const bool textHit = tool->isTextTool() && findTextLayerAt(textLayer);
    if (tool->isTextTool()) {
        int32_t objectLayer = -1, objectIndex = -1;
        e = textHit || imageObjectAt(objectLayer, objectIndex) ? 2 : 57;
    }
    if (!tool->isCloneBrushTool() && (tool->isBrushGroup() || tool->isFillGroup()) && onlyAlt)
        e = 19;
    if (tool->isPathTool()) {
        if (L.isVectorLayer()) {
            e = cursorPathCode(*tool, L, vectorHit, onlyCtrl, onlyShift,
                               keyState.areExactlyKeysHeld({cursorKeyAlt, cursorKeyCtrl}));
            if (view && view->transform.isRotatedOrMirrored())
                e = 21;
        } else {
            e = 21;
        }
        if (L.isPixelKind() && L.materials.hasMaterials())
            e = findMaterialAtPointer() >= 0 ? 2 : 0;
    }
    if (tool->isDivTool()) {
        if (L.isVectorLayer()) {
            const CMangaVector* object = L.vectors.at(L.vectors.currentIndex());
            const uint32_t kind = object ? object->prop.kind : 0;
            e = kind == CMangaVector::kindFramePolygon || kind == CMangaVector::kindFrameRect ? 62 : 21;
        } else {
            e = cursorLayerHasFrame(L) ? 62 : 21;
        }
    }
    if (tool->isSelectGroup()) {
        const int32_t mode = onlyCtrl ? 2 : onlyShift ? 1 : 0;
        if (tool->isSelectRectTool())
            e = 12 + uint32_t(mode);
        else if (tool->isSelectEllipseTool())
            e = 43 + uint32_t(mode);
        else if (tool->isSelectPolygonTool())
            e = 40 + uint32_t(mode);
        else if (tool->isWandTool())
            e = isPointerOnCanvas() ? 15 + uint32_t(mode) : 21;
        else if (tool->isLassoTool() || tool->isLassoEraserTool())
            e = 37 + uint32_t(mode);
        const bool combining = isKeyDown(int(cursorKeyShift)) || isKeyDown(int(cursorKeyCtrl));
        if (!painting && !combining && isInSelection())
            e = 28;
    }
    if (tool->needsEditableLayer() &&
        !(tool->isTextTool() ? canEditLayerForText(!textHit, textLayer) : canEditActiveLayer()))
        e = 21;
    if (view && view->floatingTransform.isActive())
        e = cursorTransformCode(view->floatingTransform, transformHit);
    if (!tool->isPathTool() && isKeyDown(int(cursorKeyAlt)) && isKeyDown(int(cursorKeyCtrl)))
        e = 8;
    if (keyState.isOnlyKeyHeld(cursorKeyA))
        e = 35;
    else if (!tool->isCloneBrushTool() && onlyAlt)
        e = 19;
    if (snap && !snap->editing && snap->mode == CMangaSnap::modeCurve) {
        double distance = 0.0;
        if (brushLike && brush.nearestCurveRulerPoint(distance) < 0)
            e = 27;
        e = cursorCurveRulerCode(*snap, eventTool.lastViewX, eventTool.lastViewY, e, curvePointNearPointer() >= 0);
    }
    if (keyState.isOnlyKeyHeld(cursorKeySpace))
        e = 3;
    else if (!eventTool.pointerDown && keyState.areExactlyKeysHeld({cursorKeySpace, cursorKeyCtrl}))
        e = 6;
    else if (!eventTool.pointerDown && keyState.areExactlyKeysHeld({cursorKeySpace, cursorKeyCtrl, cursorKeyAlt}))
        e = 7;
    const int32_t vx = int32_t(eventTool.lastViewX);
    const int32_t vy = int32_t(eventTool.lastViewY);
    if (const TOverlayButton* button = view ? view->findOverlayButtonAt(vx, vy) : nullptr)
        e = uint32_t(button->cursorKind);
    else if (view && view->overlay && view->overlay->annotations->enabled &&
             view->overlay->annotations->hitTest(eventTool.lastViewX, eventTool.lastViewY))
        e = 0;
    if (eventTool.pressAccepted && eventTool.button == 2 && shapeInput.clickPoints.empty() &&
        rightButtonPicksColour())
        e = 19;
    if (tool->isMultiClickTool(*redudState) || tool->isCurveShapeBrush(*redudState))
        return shapeInput.hover ? 2 : 32;
    return isEditBusy() ? 36 : e;
}

} // namespace tolv
