/*
 * Changes the active selection by whole commands: all, clear, inverse, shapes, move, grow and
 * shrink. They share one course: fetch the active selection, refuse without a selection or an undo
 * history or while another edit is busy, push the undo entry, change the mask, rebuild the outline
 * from it and notify the view. The entry is given the live mask, so it has to be pushed before the
 * first change. Mask, outline and selectState describe the same selection and have to be kept in
 * step.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/base/begin_wait_cursor.h"
#include "engine/base/edit_busy.h"
#include "engine/base/numeric.h"
#include "engine/curve/curve_path.h"
#include "engine/document/manga_document.h"
#include "engine/geometry/polygon.h"
#include "engine/geometry/polygon_list.h"
#include "engine/history/manga_undo.h"
#include "engine/mask/mask_grow_shrink.h"
#include "engine/paint/redud_state.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/fill_param.h"
#include "engine/pixel/paste_op.h"
#include "engine/selection/manga_selection.h"
#include "engine/tileops/tiled_polygon_fill.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// The side of a square about a box's centre that holds the box turned any way, with a margin.
double selectTurnedSide(double boxW, double boxH)
{
    // The factor is twice the square root of 2, applied to half the diagonal. A box of 30 by 40
    // has a half diagonal of 25, which gives about 70.7 + 10 = 80.7, well above the 50 that its
    // full diagonal needs.
    return vectorLength(boxW / 2, boxH / 2) * 2.8284271247461903 + 10;
}

std::string selectEntryName(const char* shape, int32_t mode)
{
    // Gives "Select (+Rect)" for adding, "Select (-Rect)" for subtracting and "Select (Rect)" for
    // any other mode.
    const char* sign = mode == 1 ? "+" : mode == 2 ? "-" : "";
    return std::string("Select (") + sign + shape + ")";
}

TRect selectWholeCanvas(const CMangaSelection& selection)
{
    return TRect(0, 0, selection.mask.width(), selection.mask.height());
}

} // namespace

// Selection commands, each one selection entry
// recorded before its change and one selection notification after it. Shape modes: 0
// replace, 1 add, 2 subtract. The boxes are canvas boxes with their size along the view's
// axes (boxW, boxH); a degenerate box clears a selection that holds anything. All, clear and
// inverse return what they changed: nothing when they were refused.
RefreshFlags CMangaEventSelection::selectAll()
{
    CMangaDocument* document = owner_.getDocument();
    CMangaSelection* selection = document ? document->activeSelectionMask() : nullptr;
    if (isEditBusy() || !selection || !state_.undo)
        return RefreshFlag::NONE;
    state_.undo->pushSelection(selection->mask, selectWholeCanvas(*selection), document->selections.currentIndex(),
                               selection->selectState, "Select (All)");
    // With the whole mask at one value the outline is simply the canvas border, so buildRect is
    // used in place of a trace of the mask.
    selection->mask.fillAllTiles(255);
    selection->outline.buildRect(selection->mask);
    selection->selectState = CMangaSelection::stateAll;
    state_.view->notifySelectionFull(*selection);
    return RefreshFlag::afterSelection;
}

RefreshFlags CMangaEventSelection::selectClear()
{
    CMangaDocument* document = owner_.getDocument();
    CMangaSelection* selection = document ? document->activeSelectionMask() : nullptr;
    if (isEditBusy() || !selection || !state_.undo)
        return RefreshFlag::NONE;
    state_.undo->pushSelection(selection->mask, selectWholeCanvas(*selection), document->selections.currentIndex(),
                               selection->selectState, "Select (Clear)");
    selection->clear();
    state_.view->notifySelectionCleared(*selection);
    return RefreshFlag::afterSelection;
}

RefreshFlags CMangaEventSelection::selectInverse()
{
    CMangaDocument* document = owner_.getDocument();
    CMangaSelection* selection = document ? document->activeSelectionMask() : nullptr;
    if (isEditBusy() || !selection || !state_.undo)
        return RefreshFlag::NONE;
    const TRect whole = selectWholeCanvas(*selection);
    state_.undo->pushSelection(selection->mask, whole, document->selections.currentIndex(), selection->selectState,
                               "Select (Inverse)");
    // Works on the whole grid tile by tile; a position for which tileForWrite gives null is passed
    // over. The result need not be a rectangle, hence stateOther below.
    CImageTile<CImage8>& mask = selection->mask;
    for (int32_t row = 0; row < mask.tilesY(); ++row)
        for (int32_t col = 0; col < mask.tilesX(); ++col)
            if (CImage8* tile = mask.tileForWrite(col, row))
                tile->bitOp(3, 0);
    selection->outline.build(mask);
    selection->selectState = CMangaSelection::stateOther;
    state_.view->notifySelectionChanged(*selection, whole.x, whole.y, whole.w, whole.h);
    return RefreshFlag::afterSelection;
}

// Has two ways to the same result. An upright box with square corners is clipped to whole canvas
// pixels and filled directly. A rotated view or round corners go through a polygon, built about
// the centre from boxW and boxH, because the canvas box alone doesn't describe a shape turned with
// the view.
void CMangaEventSelection::selectRect(double x, double y, double w, double h, double boxW, double boxH, int32_t mode)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaSelection* selection = document ? document->activeSelectionMask() : nullptr;
    if (isEditBusy() || !selection || !state_.undo)
        return;
    CImageTile<CImage8>& mask = selection->mask;
    // A drag to the left or up arrives with a negative size: x = 50 with w = -20 becomes x = 30
    // with w = 20.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    const double cx = x + w / 2;
    const double cy = y + h / 2;
    const double side = selectTurnedSide(boxW, boxH);
    const double angle = state_.view ? state_.view->transform.angle : 0.0;
    const bool rotated = angle != 0.0;
    const bool round = state_.redudState && state_.redudState->selectionRoundCorners;
    bool degenerate = false;
    // The clamp to 1e9 keeps the casts within int32_t, as converting a larger double would be
    // undefined. The box is then cut to the canvas: x = -10 with w = 30 becomes x = 0 with w = 20,
    // and a box wholly outside counts as degenerate.
    if (!rotated && !round) {
        TRect clipped(int32_t(clampReal(x, -1e9, 1e9)), int32_t(clampReal(y, -1e9, 1e9)), int32_t(clampReal(w, 0, 1e9)),
                      int32_t(clampReal(h, 0, 1e9)));
        intersectRect(clipped, clipped, TRect(0, 0, mask.width(), mask.height()));
        degenerate = clipped.w <= 0 || clipped.h <= 0;
        x = clipped.x;
        y = clipped.y;
        w = clipped.w;
        h = clipped.h;
    }
    // Both the canvas box and the view box must be flat, unless clipping already left nothing. The
    // mode isn't looked at, so an empty drag clears the selection when adding or subtracting too.
    // selectClear records its own entry, which is why nothing has been pushed yet; with an empty
    // mask no entry is made at all.
    if (degenerate || (w * h == 0 && boxW * boxH == 0)) {
        if (mask.hasContent())
            selectClear();
        return;
    }
    // The area the undo entry and the notification cover. For a turned box it is the square about
    // its centre that holds it at any angle.
    const TRect shape = rotated ? TRect(int32_t(cx - side / 2), int32_t(cy - side / 2), int32_t(side), int32_t(side))
                                : TRect(int32_t(x), int32_t(y), int32_t(w), int32_t(h));
    // Read before the mask changes, as the old extent can't be found afterwards.
    const TRect old = mask.getTileBounds();
    // Replacing clears the whole mask, so the whole canvas is recorded; adding and subtracting
    // record just the area of the shape.
    state_.undo->pushSelection(mask, mode == 0 ? selectWholeCanvas(*selection) : shape,
                               document->selections.currentIndex(), selection->selectState,
                               selectEntryName("Rect", mode));
    if (mode == 0) {
        mask.clear();
        // stateRect is kept for an upright box with square corners that replaced everything; a
        // combined, turned or rounded selection is stateOther.
        selection->selectState = rotated || round ? CMangaSelection::stateOther : CMangaSelection::stateRect;
    } else {
        selection->selectState = CMangaSelection::stateOther;
    }
    const uint8_t value = mode == 2 ? 0 : 255;
    if (!rotated && !round) {
        mask.fillRect(shape.x, shape.y, shape.w, shape.h, value);
        // A lone rectangle needs no trace of the mask: the outline is built from its box and the
        // method ends here. Added or subtracted rectangles go on to the full rebuild below.
        if (mode == 0) {
            selection->outline.buildRect(mask, shape.x, shape.y, shape.w, shape.h);
            state_.view->notifySelectionReplaced(*selection, shape.x, shape.y, shape.w, shape.h);
            return;
        }
    } else {
        TPolygon polygon;
        const double ratio = state_.redudState ? state_.redudState->selectionCornerRatio : 1.0;
        if (round)
            polygon.setRoundRectRotated(cx, cy, boxW, boxH, angle, ratio);
        else
            polygon.setRectRotated(cx, cy, boxW, boxH, angle);
        TPolygonList outline;
        outline.polygons.push_back(std::move(polygon.points));
        TFillParam param;
        param.antialias = param.supersample = state_.redudState ? state_.redudState->selectionAntialias : 0;
        fillPolygons(mask, outline, value, 255, param);
    }
    selection->outline.build(mask);
    if (mode == 0) {
        state_.view->notifySelectionReplaced(*selection, shape.x, shape.y, shape.w, shape.h);
    } else {
        // The notified area joins the shape with the extent the selection had before, so both are
        // covered.
        TRect changed = shape;
        changed.unite(old);
        state_.view->notifySelectionChanged(*selection, changed.x, changed.y, changed.w, changed.h);
    }
}

void CMangaEventSelection::selectEllipse(double x, double y, double w, double h, double boxW, double boxH, int32_t mode)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaSelection* selection = document ? document->activeSelectionMask() : nullptr;
    if (isEditBusy() || !selection || !state_.undo)
        return;
    CImageTile<CImage8>& mask = selection->mask;
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    // Nothing is clipped to the canvas here, so only a box that is flat in both measures counts as
    // degenerate. As with the rectangle, it clears in any mode.
    if (w * h == 0 && boxW * boxH == 0) {
        if (mask.hasContent())
            selectClear();
        return;
    }
    const double cx = x + w / 2;
    const double cy = y + h / 2;
    const double side = selectTurnedSide(boxW, boxH);
    const double angle = state_.view ? state_.view->transform.angle : 0.0;
    const bool rotated = angle != 0.0;
    // The 2 pixels on each side make up for the cut to whole numbers. With x = 10.9 and w = 20.9
    // the ellipse ends at 31.8; the box runs from 8 to 32, where without the margin it would stop
    // at 30.
    const TRect shape = rotated ? TRect(int32_t(cx - side / 2), int32_t(cy - side / 2), int32_t(side), int32_t(side))
                                : TRect(int32_t(x) - 2, int32_t(y) - 2, int32_t(w) + 4, int32_t(h) + 4);
    const TRect old = mask.getTileBounds();
    state_.undo->pushSelection(mask, mode == 0 ? selectWholeCanvas(*selection) : shape,
                               document->selections.currentIndex(), selection->selectState,
                               selectEntryName("Ellipse", mode));
    if (mode == 0)
        mask.clear();
    selection->selectState = CMangaSelection::stateOther;
    TPolygon polygon;
    // In a rotated view the size along the view's axes is used with the angle; in an upright one
    // the canvas box is enough.
    if (rotated)
        polygon.setEllipse(cx, cy, boxW, boxH, angle);
    else
        polygon.setEllipse(cx, cy, w, h, 0);
    TPolygonList outline;
    outline.polygons.push_back(std::move(polygon.points));
    TFillParam param;
    param.antialias = param.supersample = state_.redudState ? state_.redudState->selectionAntialias : 0;
    fillPolygons(mask, outline, mode == 2 ? 0 : 255, 255, param);
    selection->outline.build(mask);
    if (mode == 0) {
        state_.view->notifySelectionReplaced(*selection, shape.x, shape.y, shape.w, shape.h);
    } else {
        TRect changed = shape;
        changed.unite(old);
        state_.view->notifySelectionChanged(*selection, changed.x, changed.y, changed.w, changed.h);
    }
}

// The points are used up: the list is emptied.
void CMangaEventSelection::selectPolygon(TPointList& points, int32_t mode)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaSelection* selection = document ? document->activeSelectionMask() : nullptr;
    if (isEditBusy() || !selection || !state_.undo)
        return;
    CImageTile<CImage8>& mask = selection->mask;
    const TRect old = mask.getTileBounds();
    // Stays as constructed for an empty list, since front() may not be called on one.
    TRect bounds;
    if (!points.empty()) {
        double x0 = points.front().x;
        double y0 = points.front().y;
        double x1 = x0;
        double y1 = y0;
        for (const TPoint2& p : points) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        // Leaves a margin around the points: x from 10.5 to 20.5 gives left = 9 and a width of 20
        // + 2 - 9 = 13, so columns 9 to 21. The clamp keeps the casts within int32_t.
        const int32_t left = int32_t(clampReal(x0, -1e9, 1e9)) - 1;
        const int32_t top = int32_t(clampReal(y0, -1e9, 1e9)) - 1;
        bounds =
            TRect(left, top, int32_t(clampReal(x1, -1e9, 1e9)) + 2 - left, int32_t(clampReal(y1, -1e9, 1e9)) + 2 - top);
    }
    state_.undo->pushSelection(mask, mode == 0 ? selectWholeCanvas(*selection) : bounds,
                               document->selections.currentIndex(), selection->selectState,
                               selectEntryName("Polygon", mode));
    if (mode == 0)
        mask.clear();
    selection->selectState = CMangaSelection::stateOther;
    // The fill works on a copy, because the rounded curve is made from the original points and
    // appended to the emptied copy. Fewer than three points have no corners to round and are taken
    // as they are.
    TPointList outline = points;
    if (state_.redudState && state_.redudState->selectionRoundCorners && outline.size() >= 3) {
        TCurvePath curve;
        curve.setClosedPolygon(points, state_.redudState->selectionCornerRatio);
        outline.clear();
        curve.appendPoints(outline);
    }
    TFillParam param;
    param.antialias = param.supersample = state_.redudState ? state_.redudState->selectionAntialias : 0;
    tolv::fillPolygon(mask, outline, mode == 2 ? 0 : 255, 255, param);
    TRect changed = bounds;
    // Replacing also wipes the old selection, so its extent joins the changed area. Adding and
    // subtracting change nothing outside the polygon's own bounds.
    if (mode == 0)
        changed.unite(old);
    state_.view->notifySelectionChanged(*selection, changed.x, changed.y, changed.w, changed.h);
    selection->outline.build(mask);
    points.clear();
}

void CMangaEventSelection::selectMove(int32_t dx, int32_t dy)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaSelection* selection = document ? document->activeSelectionMask() : nullptr;
    if (isEditBusy() || !selection || !state_.undo)
        return;
    beginWaitCursor();
    CImageTile<CImage8>& mask = selection->mask;
    state_.undo->pushSelection(mask, selectWholeCanvas(*selection), document->selections.currentIndex(),
                               selection->selectState, "Select (Move)");
    // Old and new position can overlap, so the mask is copied, cleared and pasted back at the
    // offset. Should the copy fail, the mask is left as it was instead of being cleared with
    // nothing to put back.
    CImageTile<CImage8> copy;
    if (copy.copyFrom(mask)) {
        mask.clear();
        TBlendParam param;
        param.op = PASTE_OR;
        param.opacity = 255;
        mask.blendRect(param, dx, dy, copy, 0, 0, copy.width(), copy.height());
    }
    // Done before the outline and the tile bounds are taken, so both are read from the collapsed
    // mask.
    mask.collapseUniformTiles();
    selection->outline.build(mask);
    const TRect bounds = mask.getTileBounds();
    state_.view->notifySelectionReplaced(*selection, bounds.x, bounds.y, bounds.w, bounds.h);
    endWaitCursor();
}

// Grown or shrunk by the radius ("Select (Extend)", "Select (Shrink)"): afterReselect, nothing when refused.
RefreshFlags CMangaEventSelection::selectExtend(int32_t radius, bool round, ProgressCallback progress)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaSelection* selection = document ? document->activeSelectionMask() : nullptr;
    if (!selection || !state_.undo)
        return RefreshFlag::NONE;
    // Taken before the undo entry is pushed, so a refusal leaves no entry behind, and held until
    // the method returns, through the whole growing step.
    CEditBusyScope busy;
    if (!busy.held())
        return RefreshFlag::NONE;
    CImageTile<CImage8>& mask = selection->mask;
    state_.undo->pushSelection(mask, selectWholeCanvas(*selection), document->selections.currentIndex(),
                               selection->selectState, "Select (Extend)");
    if (round)
        dilateRound(mask, radius, progress);
    else
        dilateMask(mask, radius, progress);
    selection->outline.build(mask);
    selection->selectState = CMangaSelection::stateOther;
    // Read after growing: the grown mask contains the old one, so its bounds cover every changed
    // pixel.
    const TRect bounds = mask.getTileBounds();
    state_.view->notifySelectionChanged(*selection, bounds.x, bounds.y, bounds.w, bounds.h);
    return RefreshFlag::afterReselect;
}

RefreshFlags CMangaEventSelection::selectShrink(int32_t radius, bool round, ProgressCallback progress)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaSelection* selection = document ? document->activeSelectionMask() : nullptr;
    if (!selection || !state_.undo)
        return RefreshFlag::NONE;
    CEditBusyScope busy;
    if (!busy.held())
        return RefreshFlag::NONE;
    CImageTile<CImage8>& mask = selection->mask;
    state_.undo->pushSelection(mask, selectWholeCanvas(*selection), document->selections.currentIndex(),
                               selection->selectState, "Select (Shrink)");
    // Read before shrinking, the reverse of selectExtend: the pixels that change lie within the
    // old extent, and the smaller new bounds could miss the ones removed at the rim.
    const TRect old = mask.getTileBounds();
    if (round)
        erodeMaskRound(mask, radius, progress);
    else
        erodeMask(mask, radius, progress);
    selection->outline.build(mask);
    selection->selectState = CMangaSelection::stateOther;
    state_.view->notifySelectionChanged(*selection, old.x, old.y, old.w, old.h);
    return RefreshFlag::afterReselect;
}

} // namespace tolv
