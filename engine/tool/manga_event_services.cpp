#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/base/key_state.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/gesture/key_chords.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr uint32_t serviceKeyCtrl = 17;
constexpr RefreshFlags serviceLayerPickFlags =
    RefreshFlag::CONTENT | RefreshFlag::CHILD_R | RefreshFlag::LAYER_R | RefreshFlag::MU_LAYERACTIVE;
constexpr RefreshFlags serviceApplyFlags =
    RefreshFlag::LAYER | RefreshFlag::CONTENT | RefreshFlag::NAVI | RefreshFlag::VECTOR;
// View pixels within which Ctrl grabs a point of the curve ruler.
constexpr double serviceCurvePointReach = 8.0;

bool serviceMaskHasTiles(const CImageTile<CImage8>& mask)
{
    return mask.allocatedTileCount() > 0;
}

} // namespace

// Services of the tool handlers; the pointer is the last move's canvas position.
bool CMangaEventServices::isPointerOnCanvas() const
{
    const CMangaDocument* document = owner_.getDocument();
    const double x = state_.eventTool.moveCanvasX;
    const double y = state_.eventTool.moveCanvasY;
    return document && x >= 0.0 && y >= 0.0 && x < double(document->width) && y < double(document->height);
}

// False only for the rectangle, ellipse and rectangle-frame fills on an active vector layer
// seen through a turned or mirrored view.
bool CMangaEventServices::allowsShapeOnLayer() const
{
    const CMangaDocument* document = owner_.getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!state_.tool || !state_.view || !layer || !layer->isVectorLayer()
        || !state_.view->transform.isRotatedOrMirrored())
        return true;
    return !(state_.tool->isFillRectTool() || state_.tool->isFillEllipseTool() || state_.tool->isFillRectFrameTool());
}

// No key held, only Shift, only Ctrl, or exactly Shift and Ctrl.
bool CMangaEventServices::keysAllowTool() const
{
    return keysNoneOrShiftCtrl(state_.keyGesture.table());
}

bool CMangaEventServices::isNoKeyHeld() const
{
    return state_.keyGesture.table().isNoKeyHeld();
}

bool CMangaEventServices::onlyCtrlHeld() const
{
    return keysOnlyCtrl(state_.keyGesture.table());
}

// 2 (subtract) with only Ctrl held, 1 (add) with only Shift, else 0 (replace).
int32_t CMangaEventServices::selectionCombineMode() const
{
    if (keysOnlyCtrl(state_.keyGesture.table()))
        return 2;
    if (keysOnlyShift(state_.keyGesture.table()))
        return 1;
    return 0;
}

// The selection mask has content and is not 0 under the pointer.
bool CMangaEventServices::isInSelection() const
{
    const CMangaDocument* document = owner_.getDocument();
    const CMangaSelection* selection = document ? document->activeSelectionMask() : nullptr;
    if (!selection || !selection->mask.hasContent())
        return false;
    return selection->mask.getPixel8(int32_t(state_.eventTool.moveCanvasX), int32_t(state_.eventTool.moveCanvasY)) != 0;
}

// The mask value under the pointer; 255 while the mask has no tile (all is selected).
uint8_t CMangaEventServices::selectionValueAt() const
{
    const CMangaDocument* document = owner_.getDocument();
    const CMangaSelection* selection = document ? document->activeSelectionMask() : nullptr;
    if (!selection || !serviceMaskHasTiles(selection->mask))
        return 255;
    return selection->mask.getPixel8(int32_t(state_.eventTool.moveCanvasX), int32_t(state_.eventTool.moveCanvasY));
}

// The selection outline's drag so far, 0 while none is dragged.
double CMangaEventServices::outlineDragDX() const
{
    return state_.eventTool.selectionOutlineDrag ? state_.eventTool.moveCanvasX - state_.eventTool.pressCanvasX : 0.0;
}

double CMangaEventServices::outlineDragDY() const
{
    return state_.eventTool.selectionOutlineDrag ? state_.eventTool.moveCanvasY - state_.eventTool.pressCanvasY : 0.0;
}

// The eyedropper: the composite (allLayers) or the active 32-bit layer's pixel becomes the
// foreground colour; a transparent spot of a transparent page or layer chooses the
// transparent colour instead, and an opaque page gives its background colour. 0x1000, or 0
// when nothing was picked.
RefreshFlags CMangaEventServices::pickColor(int32_t x, int32_t y, bool allLayers)
{
    CMangaDocument* document = owner_.getDocument();
    if (!document || !state_.redudState || (state_.view && state_.view->floatingTransform.isActive()))
        return RefreshFlag::NONE;
    uint32_t colour = 0;
    bool transparent = false;
    if (allLayers) {
        uint32_t raw = 0;
        const uint32_t overWhite = document->getMergedPixelOverWhite(x, y, false, false, &raw);
        if (raw == 0) {
            transparent = document->checkerBG != 0;
            colour = document->background.value();
        } else {
            colour = overWhite;
        }
    } else {
        const CMangaLayer* layer = document->getActiveLayer();
        if (!layer || layer->kind != CMangaLayer::kind32)
            return RefreshFlag::NONE;
        const int32_t lx = x - layer->attributes.ofsx;
        const int32_t ly = y - layer->attributes.ofsy;
        const bool inside = lx >= 0 && ly >= 0 && lx < layer->image32.width() && ly < layer->image32.height();
        const uint32_t pixel = inside ? layer->image32.getPixel32(lx, ly) : 0;
        if (pixel == 0)
            transparent = true;
        else
            colour = (pixel >> 24) == 0 ? 0xFFFFFFFFu : pixel;
    }
    if (transparent) {
        state_.redudState->transparentColorSelected = 1;
    } else {
        state_.redudState->setForeColor(colour | 0xFF000000u);
        state_.redudState->transparentColorSelected = 0;
    }
    return RefreshFlag::COLOR_R;
}

// The topmost shown layer with something at the point (drafts only when nothing else is)
// becomes active, its folders open and the material under the point its only selected one:
// 0x100A02, or 0 when no layer is there.
RefreshFlags CMangaEventServices::pickLayerAt(int32_t x, int32_t y)
{
    CMangaDocument* document = owner_.getDocument();
    if (!document)
        return RefreshFlag::NONE;
    std::vector<int32_t> found;
    if (!document->findLayersAtPoint(x, y, true, found) && !document->findLayersAtPoint(x, y, false, found))
        return RefreshFlag::NONE;
    if (found.empty())
        return RefreshFlag::NONE;
    CWaitCursorScope wait;
    const int32_t index = found.front();
    if (index != document->getActiveIndex())
        document->setActiveLayer(index);
    CMangaLayer* layer = document->getLayer(index);
    for (CMangaLayer* folder = document->findLayerById(layer->parentId); folder;
         folder = document->findLayerById(folder->parentId))
        folder->setFolderOpen(true);
    int32_t material = -1;
    if (layer->materials.hasMaterials() && layer->materials.hitTest(x, y, material))
        layer->materials.list.setCurrentAndSelectOnly(material);
    return serviceLayerPickFlags;
}

// The active layer's placed material under the pointer, -1 for none.
int32_t CMangaEventServices::findMaterialAtPointer() const
{
    const CMangaDocument* document = owner_.getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    int32_t index = -1;
    if (!layer || !layer->materials.hasMaterials())
        return -1;
    layer->materials.hitTest(int32_t(state_.eventTool.moveCanvasX), int32_t(state_.eventTool.moveCanvasY), index);
    return index;
}

// Turns the view to the next multiple of step degrees (forward, reversed on a mirrored
// view) or the previous one; 0x10.
RefreshFlags CMangaEventServices::rotateViewStep(TPaintContext* target, bool forward, int32_t step)
{
    if (!state_.view || step <= 0)
        return RefreshFlag::NAVI;
    CWaitCursorScope wait;
    const double pi = std::acos(-1.0);
    const int64_t a = int64_t(std::lround(state_.view->transform.angle * 180.0 / pi));
    if (state_.view->transform.isMirrored())
        forward = !forward;
    const int64_t below = a - ((a % step) + step) % step; // the multiple at or below a
    int64_t degrees = 0;
    if (forward)
        degrees = below + step;
    else
        degrees = below == a ? a - step : below;
    degrees %= 360;
    if (degrees < 0)
        degrees += 360;
    state_.view->transform.setRotation(double(degrees) * pi / 180.0);
    state_.view->updateScrollBars();
    state_.view->update(target);
    return RefreshFlag::NAVI;
}

// The curve ruler's points become an ellipse of 33 points in the box from the press to the
// pointer; with checkSize a box whose half sides multiply to 9 or less makes none (false).
bool CMangaEventServices::buildEllipseRuler(bool checkSize)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaSnap* snap = document ? document->snapState : nullptr;
    if (!snap)
        return false;
    snap->controlPoints.clear();
    const double cx = (state_.eventTool.pressCanvasX + state_.eventTool.moveCanvasX) / 2.0;
    const double cy = (state_.eventTool.pressCanvasY + state_.eventTool.moveCanvasY) / 2.0;
    const double hx = state_.eventTool.moveCanvasX - cx;
    const double hy = state_.eventTool.moveCanvasY - cy;
    if (checkSize && std::fabs(hx) * std::fabs(hy) <= 9.0)
        return false;
    const double pi = std::acos(-1.0);
    for (int32_t i = 0; i <= 32; ++i) {
        const double theta = 2.0 * pi * double(i) / 32.0;
        snap->controlPoints.push_back({cx + hx * std::sin(theta), cy + hy * std::cos(theta)});
    }
    return true;
}

// The curve ruler's point nearest the pointer within 8 view pixels while Ctrl is held and
// the ruler is not edited; -1 for none (and for other rulers).
int32_t CMangaEventServices::curvePointNearPointer() const
{
    const CMangaDocument* document = owner_.getDocument();
    const CMangaSnap* snap = document ? document->snapState : nullptr;
    if (!snap || !state_.view || snap->editing || snap->mode != CMangaSnap::modeCurve
        || !isKeyDown(int(serviceKeyCtrl)))
        return -1;
    double px = 0.0, py = 0.0;
    state_.view->canvasToScreen(state_.eventTool.moveCanvasX, state_.eventTool.moveCanvasY, px, py);
    int32_t nearest = -1;
    double best = serviceCurvePointReach;
    for (size_t i = 0; i < snap->controlPoints.size(); ++i) {
        double vx = 0.0, vy = 0.0;
        state_.view->canvasToScreen(snap->controlPoints[i].x, snap->controlPoints[i].y, vx, vy);
        const double d = std::hypot(vx - px, vy - py);
        if (d < best) {
            best = d;
            nearest = int32_t(i);
        }
    }
    return nearest;
}

// Whether the document point (dx, dy) lies strictly less than hitRadius view pixels from the
// view point (vx, vy); distance receives that view distance. False without a view.
bool CMangaEventServices::isNearScreenPoint(double vx, double vy, double dx, double dy, double& distance) const
{
    if (!state_.view)
        return false;
    double sx = 0.0;
    double sy = 0.0;
    state_.view->canvasToScreen(dx, dy, sx, sy);
    distance = std::hypot(sx - vx, sy - vy);
    return distance < state_.hitRadius;
}

// The corner points entered click by click (or by the lasso's drag) applied with the tool:
// "Fill (Polygon)", "Fill (Line)", "Fill (Frame)" in the foreground colour (0 in the
// transparent-colour mode) at the shape opacity, or "Select (Polygon)" by the selection keys;
// the points are used up. 0x8013, or 0 without points.
RefreshFlags CMangaEventServices::applyPointPath(TPaintContext* target)
{
    TPointList& points = state_.multiClickGesture.shape().clickPoints;
    if (points.empty() || !state_.tool || !state_.redudState)
        return RefreshFlag::NONE;
    CWaitCursorScope wait;
    const int32_t mode = selectionCombineMode();
    const uint32_t colour = state_.redudState->transparentColorSelected ? 0 : state_.redudState->getForeColor();
    const uint8_t opacity = uint8_t(state_.redudState->shapeOpacity & 0xFF);
    if (state_.tool->isFillPolygonTool())
        owner_.fillPolygon(points, colour, opacity);
    else if (state_.tool->isFillLineTool())
        owner_.fillLine(points, colour, opacity);
    else if (state_.tool->isFillFrameTool())
        owner_.fillFrame(points, colour, opacity);
    else if ((state_.tool->isLassoTool() || state_.tool->isSelectPolygonTool())
             && !state_.eventTool.selectionOutlineDrag)
        owner_.selectPolygon(points, mode);
    else if (state_.tool->isLassoEraserTool() && !state_.eventTool.selectionOutlineDrag)
        owner_.lassoErase(points);
    else if (state_.tool->isBrushGroup())
        state_.shapeStroke.strokeShapePath(points);
    points.clear();
    if (state_.view)
        state_.view->update(target);
    return serviceApplyFlags;
}

} // namespace tolv
