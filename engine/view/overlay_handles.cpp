/*
 * Draws editing handles over the view: two-tone lines and curves, plain strokes, round anchors and
 * the paths of selected vector objects. Points arrive in document coordinates and are converted to
 * view pixels just before drawing; drawHandleSegment alone expects them converted already.
 * drawSelectedVectorPaths chooses the objects and drawVectorPath draws each one into the view's
 * screenImage.
 */
#include <cmath>

#include "engine/base/numeric.h"
#include "engine/curve/spline_point.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/display_scale.h"
#include "engine/vector/manga_vector.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"

namespace tolv {

namespace {

constexpr uint32_t handleBlack = 0xff000000;
constexpr uint32_t handleWhite = 0xffffffff;

} // namespace

void CMangaViewOverlay::drawHandleSegment(CImage32& image, double x0, double y0, double x1, double y1, bool minorY,
                                          uint8_t opacity)
{
    const double s = uiScale() * devicePixelRatio();
    // Each tone is n pixels thick, at least one. At a scale of 2 the black lines take offsets 0
    // and -1 and the white ones 1 and 2, so the bands touch without covering each other.
    const int32_t n = s <= 1.0 ? 1 : int32_t(roundHalfAwayFromZero(s));
    const double ox = minorY ? 0.0 : 1.0;
    const double oy = minorY ? 1.0 : 0.0;
    for (int32_t k = 0; k < n; ++k)
        image.drawLine(x0 - k * ox, y0 - k * oy, x1 - k * ox, y1 - k * oy, handleBlack, opacity);
    for (int32_t k = 0; k < n; ++k) {
        const double d = k + 1;
        image.drawLine(x0 + d * ox, y0 + d * oy, x1 + d * ox, y1 + d * oy, handleWhite, opacity);
    }
}

void CMangaViewOverlay::drawHandleLineAlpha(CImage32& image, double x0, double y0, double x1, double y1,
                                            uint8_t opacity)
{
    view->canvasToScreenInPlace(x0, y0);
    view->canvasToScreenInPlace(x1, y1);
    // The bands are stacked across the line: along y when it is mostly horizontal, else along x.
    // The test follows the conversion because a rotated view can change which way the line runs.
    drawHandleSegment(image, x0, y0, x1, y1, std::fabs(x1 - x0) > std::fabs(y1 - y0), opacity);
}

void CMangaViewOverlay::drawHandleCurveAlpha(CImage32& image, const TPointList& points, uint8_t opacity)
{
    if (points.size() < 2)
        return;
    if (points.size() == 2) {
        drawHandleLineAlpha(image, points[0].x, points[0].y, points[1].x, points[1].y, opacity);
        return;
    }
    // One minor axis for the whole curve, so that its bands do not swap sides along the way.
    const bool minorY = std::fabs(points.back().x - points.front().x) > std::fabs(points.back().y - points.front().y);
    // The points are converted before the spline is built, so its segments go straight to
    // drawHandleSegment; drawHandleLineAlpha would convert them a second time.
    TPointList screen = points;
    for (TPoint2& p : screen)
        view->canvasToScreenInPlace(p.x, p.y);
    TPointList curve;
    makeSplinePoints(screen, curve, false);
    for (size_t i = 1; i < curve.size(); ++i)
        drawHandleSegment(image, curve[i - 1].x, curve[i - 1].y, curve[i].x, curve[i].y, minorY, opacity);
}

void CMangaViewOverlay::drawStrokeLine(CImage32& image, double x0, double y0, double x1, double y1, uint32_t colour,
                                       double width)
{
    view->canvasToScreenInPlace(x0, y0);
    view->canvasToScreenInPlace(x1, y1);
    // Only the end points are converted; the width is passed on without the zoom.
    image.drawThickLine(x0, y0, x1, y1, colour, width);
}

void CMangaViewOverlay::drawAnchor(CImage32& image, double x, double y, bool selected)
{
    const double s = uiScale() * devicePixelRatio();
    view->canvasToScreenInPlace(x, y);
    const int32_t cx = int32_t(x + 1.0);
    const int32_t cy = int32_t(y + 1.0);
    // Both radii are cut to whole pixels separately: at a scale of 1.5 the inner ring lies 3
    // pixels inside the outer one. A selected anchor swaps the two tones.
    const int32_t outer = int32_t(anchorRadius * s);
    const int32_t inner = outer - int32_t(2.0 * s);
    image.drawCircleOutline(cx, cy, outer, selected ? handleWhite : handleBlack, 255);
    image.drawCircleOutline(cx, cy, inner, selected ? handleBlack : handleWhite, 255);
}

void CMangaViewOverlay::drawSelectedVectorPaths(CMangaLayer* layer)
{
    if (!layer)
        return;
    const CMangaVectorList& list = layer->vectors;
    // Without a current object nothing is drawn, even if others are selected.
    if (list.count() == 0 || !list.at(list.currentIndex()))
        return;
    // With more than one object selected, all their anchors take the swapped tones.
    const bool several = list.countSelected() > 1;
    for (int32_t i = 0; i < list.count(); ++i)
        if (list.isSelected(i) && list.at(i))
            drawVectorPath(*list.at(i), several);
}

void CMangaViewOverlay::drawVectorPath(const CMangaVector& object, bool several)
{
    const TPointList& points = object.points;
    if (points.empty())
        return;
    CImage32& image = view->screenImage;
    const uint32_t kind = object.prop.kind;
    // Rectangles and frames show their outline by their anchors alone, and so does a polygon
    // whose corners are not rounded.
    const bool lines = kind != CMangaVector::kindRect && kind != CMangaVector::kindFramePolygon
        && kind != CMangaVector::kindFrameRect && !(kind == CMangaVector::kindPolygon && !object.prop.round);
    if (lines)
        for (size_t i = 1; i < points.size(); ++i)
            drawHandleLine(image, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    for (const TPoint2& p : points)
        drawAnchor(image, p.x, p.y, several);
    if (kind != CMangaVector::kindFramePolygon)
        return;
    // The index wraps round so that the closing edge gets its midpoint too: four corners give four
    // midpoints, the last between points 3 and 0.
    for (size_t i = 0; i < points.size(); ++i) {
        const TPoint2 m = midPoint(points[i], points[(i + 1) % points.size()]);
        drawAnchor(image, m.x, m.y, several);
    }
}

} // namespace tolv
