/*
 * Fills a shape into the active pixel layer in two stages: the shape is drawn as coverage into a
 * mask, then the mask is painted into the layer with an undo entry. Each fill method prepares its
 * geometry and hands a drawing lambda to fillShapeMask, which owns the mask, the layer checks, the
 * choice by depth and the change notices. Angle, corner rounding, line width and anti-aliasing are
 * read from the attached view and paint state, with fixed defaults where these are not attached.
 */
#include <cmath>
#include <string>
#include <utility>

#include "engine/base/edit_busy.h"
#include "engine/curve/curve_path.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/edit/fill_mask_into_layer.h"
#include "engine/geometry/polygon.h"
#include "engine/geometry/polygon_list.h"
#include "engine/paint/redud_state.h"
#include "engine/pixel/fill_param.h"
#include "engine/tileops/tiled_polygon_fill.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// How a shape goes into the mask.
enum class TShapeRule : uint8_t { evenOdd, nonZero };

// The rule is chosen by route: nonZero goes to fillPolygon, evenOdd to fillPolygons with a list of
// one. They differ where an outline crosses itself: the middle of a five-pointed star drawn in one
// line has winding number 2, so non-zero fills it and even-odd leaves a hole. As a free function
// this reaches the tile fill called fillPolygon; inside the class that bare name would find the
// member instead.
void shapeFillOutline(CImageTile<CImage8>& mask, TPointList points, TShapeRule rule, uint8_t opacity, TFillParam& param)
{
    if (rule == TShapeRule::nonZero) {
        fillPolygon(mask, points, opacity, 255, param);
        return;
    }
    TPolygonList list;
    list.polygons.push_back(std::move(points));
    fillPolygons(mask, list, opacity, 255, param);
}

// Exact comparison without tolerance: an end point 0.001 away from the start stays a corner of its
// own.
bool shapeSamePoint(const TPoint2& a, const TPoint2& b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace

// Shape fills of the fill-shape tool: the shape is
// drawn into a canvas-sized mask at the opacity and painted into the active pixel layer in
// the colour (0 erases) by the mask fill of its depth, one entry each ("Fill (Rect)", ...).
// The boxes are canvas boxes with their size along the view's axes (boxW, boxH); the point
// lists are used up (emptied) once the busy and layer checks passed. Other layer kinds,
// hidden or locked layers and too few points change nothing.
bool CMangaEventShapeFill::isActiveLayerPixel() const
{
    const CMangaDocument* document = owner_.getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    return layer && layer->isPixelKind();
}

// The common frame of the shape fills: draw(mask, param) builds the shape at the opacity into a
// canvas-sized mask, which the mask fill of the layer's depth paints in the colour.
template <class Draw>
void CMangaEventShapeFill::fillShapeMask(uint32_t colour, const char* name, Draw draw)
{
    // draw is called before this returns, which is what lets the callers' lambdas capture their
    // locals by reference. A draw that is stored and run later would read dead variables.
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !state_.undo || !layer->attributes.visible || layer->attributes.locked)
        return;
    // The mask takes the document's size, not the layer's, so draw can work in canvas coordinates.
    // A failed resize ends the fill before the layer is touched.
    CImageTile<CImage8> mask;
    if (!mask.resize(document->width, document->height))
        return;
    TFillParam param;
    param.quality = 1;
    param.antialias = param.supersample = state_.redudState ? state_.redudState->shapeAntialias : 0;
    draw(mask, param);
    TRect changed;
    // Whatever is neither 32 nor 8 bit falls through to the 1-bit fill, so callers must have
    // tested isActiveLayerPixel first.
    if (layer->kind == CMangaLayer::kind32)
        fillMaskIntoLayer32(changed, colour, mask, *document, *state_.undo, name);
    else if (layer->kind == CMangaLayer::kind8)
        fillMaskIntoLayer8(changed, colour, mask, *document, *state_.undo, name);
    else
        fillMaskIntoLayer1(changed, colour, mask, *document, *state_.undo, name);
    // An empty changed area leaves the document's modified state alone; the view is notified
    // either way.
    if (!changed.isNull())
        document->setModified();
    state_.view->notifyLayerChanged(*layer, changed);
}

void CMangaEventShapeFill::fillRect(double x, double y, double w, double h, double boxW, double boxH, uint32_t colour,
                                    uint8_t opacity)
{
    if (isEditBusy() || !isActiveLayerPixel())
        return;
    // A negative size is turned round: x = 50, w = -20 becomes x = 30, w = 20. The centre is 40
    // both ways, but the direct path below draws only for a positive width and height.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    const double angle = state_.view ? state_.view->transform.angle : 0.0;
    const bool round = state_.redudState && state_.redudState->shapeRoundCorners;
    const double ratio = state_.redudState ? state_.redudState->shapeCornerRatio : 1.0;
    fillShapeMask(colour, "Fill (Rect)", [&](CImageTile<CImage8>& mask, TFillParam& param) {
        const double cx = x + w / 2;
        const double cy = y + h / 2;
        // The direct path serves only square corners in an unturned view. For example x = 10.7, w
        // = 5.6 fills 5 pixels starting at 10.
        if (angle == 0.0 && !round) {
            // Each value truncated on its own: no anti-aliasing, exactly the opacity.
            TRect r{int32_t(x), int32_t(y), int32_t(w), int32_t(h)};
            // Clips to the mask: x = -5, w = 20 becomes x = 0, w = 15. A box wholly outside is
            // left without area and draws nothing.
            intersectRect(r, r, TRect(0, 0, mask.width(), mask.height()));
            if (r.w > 0 && r.h > 0)
                mask.fillRect(r.x, r.y, r.w, r.h, opacity);
            return;
        }
        // The box has the same centre along canvas and view axes, so only the size changes from w,
        // h to boxW, boxH here.
        TPolygon polygon;
        if (round)
            polygon.setRoundRectRotated(cx, cy, boxW, boxH, angle, ratio);
        else
            polygon.setRectRotated(cx, cy, boxW, boxH, angle);
        shapeFillOutline(mask, std::move(polygon.points), TShapeRule::evenOdd, opacity, param);
    });
}

void CMangaEventShapeFill::fillEllipse(double x, double y, double w, double h, double boxW, double boxH,
                                       uint32_t colour, uint8_t opacity)
{
    if (isEditBusy() || !isActiveLayerPixel())
        return;
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    const double angle = state_.view ? state_.view->transform.angle : 0.0;
    fillShapeMask(colour, "Fill (Ellipse)", [&](CImageTile<CImage8>& mask, TFillParam& param) {
        TPolygon polygon;
        // w and h measure along the canvas axes and so fit only the unturned ellipse; a turned one
        // needs the size along its own axes together with the angle.
        if (angle == 0.0)
            polygon.setEllipse(x + w / 2, y + h / 2, w, h, 0);
        else
            polygon.setEllipse(x + w / 2, y + h / 2, boxW, boxH, angle);
        shapeFillOutline(mask, std::move(polygon.points), TShapeRule::evenOdd, opacity, param);
    });
}

void CMangaEventShapeFill::fillRectFrame(double x, double y, double w, double h, double boxW, double boxH,
                                         uint32_t colour, uint8_t opacity)
{
    if (!isActiveLayerPixel())
        return;
    const double angle = state_.view ? state_.view->transform.angle : 0.0;
    const double width = state_.redudState ? state_.redudState->shapeLineWidth : 10.0;
    fillShapeMask(colour, "Fill (RectFrame)", [&](CImageTile<CImage8>& mask, TFillParam& param) {
        TPointList corners;
        if (angle == 0.0) {
            corners = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        } else {
            const double cx = x + w / 2;
            const double cy = y + h / 2;
            const double c = std::cos(angle);
            const double s = std::sin(angle);
            // Turns each corner, taken relative to the centre, by the view's angle in radians.
            // With boxW = 40, boxH = 20 and a quarter turn (c = 0, s = 1) the corner (-20, -10)
            // lands at (cx + 10, cy - 20). The corners stay in order round the box, as the outline
            // needs.
            for (const TPoint2& p :
                 TPointList{{-boxW / 2, -boxH / 2}, {boxW / 2, -boxH / 2}, {boxW / 2, boxH / 2}, {-boxW / 2, boxH / 2}})
                corners.push_back({cx + p.x * c - p.y * s, cy + p.x * s + p.y * c});
        }
        // The frame's outlines go into one fillPolygons call, the route shapeFillOutline takes for
        // even-odd. Filling them one by one would not let them act on each other.
        TPolygonList outlines;
        outlines.makeFrameOutlines(corners, width, true);
        fillPolygons(mask, outlines, opacity, 255, param);
    });
}

void CMangaEventShapeFill::fillPolygon(TPointList& points, uint32_t colour, uint8_t opacity)
{
    if (isEditBusy() || !isActiveLayerPixel())
        return;
    // Moving leaves the caller's list in an unspecified state; clear() makes it surely empty. It
    // stays emptied even when too few points remain below and nothing is drawn.
    TPointList outline = std::move(points);
    points.clear();
    // Drops one repeated closing point before counting: A B C A is a triangle of 3 corners, while
    // A B A leaves 2 and draws nothing.
    if (outline.size() >= 2 && shapeSamePoint(outline.front(), outline.back()))
        outline.pop_back();
    if (outline.size() < 3)
        return;
    const bool round = state_.redudState && state_.redudState->shapeRoundCorners;
    const double ratio = state_.redudState ? state_.redudState->shapeCornerRatio : 1.0;
    fillShapeMask(colour, "Fill (Polygon)", [&](CImageTile<CImage8>& mask, TFillParam& param) {
        // Works on a copy, as the rounded case still reads outline for the curve. shape is cleared
        // first because appendPoints adds to what is there.
        TPointList shape = outline;
        if (round) {
            TCurvePath curve;
            curve.setClosedPolygon(outline, ratio);
            shape.clear();
            curve.appendPoints(shape);
        }
        shapeFillOutline(mask, std::move(shape), TShapeRule::nonZero, opacity, param);
    });
}

void CMangaEventShapeFill::fillLine(TPointList& points, uint32_t colour, uint8_t opacity)
{
    if (isEditBusy() || !isActiveLayerPixel())
        return;
    // Unlike the polygon, a line keeps an end point equal to its start, and two points are enough.
    TPointList line = std::move(points);
    points.clear();
    if (line.size() < 2)
        return;
    const double width = state_.redudState ? state_.redudState->shapeLineWidth : 10.0;
    fillShapeMask(colour, "Fill (Line)", [&](CImageTile<CImage8>& mask, TFillParam& param) {
        TPolygon polygon;
        polygon.setThickPolyline(line, width);
        // Non-zero keeps the places filled where the thick outline overlaps itself in the same
        // direction, which even-odd would punch out.
        shapeFillOutline(mask, std::move(polygon.points), TShapeRule::nonZero, opacity, param);
    });
}

void CMangaEventShapeFill::fillFrame(TPointList& points, uint32_t colour, uint8_t opacity)
{
    if (isEditBusy() || !isActiveLayerPixel())
        return;
    // Same intake as fillPolygon: the list is taken over, one closing point dropped and three
    // corners required, since the frame is closed by makeFrameOutlines and not by a repeated
    // point.
    TPointList outline = std::move(points);
    points.clear();
    if (outline.size() >= 2 && shapeSamePoint(outline.front(), outline.back()))
        outline.pop_back();
    if (outline.size() < 3)
        return;
    const double width = state_.redudState ? state_.redudState->shapeLineWidth : 10.0;
    fillShapeMask(colour, "Fill (Frame)", [&](CImageTile<CImage8>& mask, TFillParam& param) {
        TPolygonList outlines;
        outlines.makeFrameOutlines(outline, width, true);
        fillPolygons(mask, outlines, opacity, 255, param);
    });
}

} // namespace tolv
