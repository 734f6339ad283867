/*
 * Draws the live preview of a shape whose points are still being set: a curve or polyline through
 * the points, and markers with a remove icon. shapePointNearPointer links the preview to the
 * pointer; while the pointer is away from the existing points, the curve and polygon previews
 * treat it as a provisional next point. The preview lines use canvas coordinates, whereas
 * drawPathPoints converts to screen coordinates, so the two kinds of method expect images in
 * different spaces.
 */
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <algorithm>
#include <cmath>

#include "engine/curve/spline_point.h"
#include "engine/geometry/disc_param.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"

namespace tolv {

namespace {

constexpr uint32_t shapeMarkBlack = 0xff000000;
constexpr uint32_t shapeMarkWhite = 0xffffffff;
// Width of each ring of a point marker.
constexpr double shapeRingWidth = 2.0;

// The remove icon, read once; null when the resource is not there.
const QImage& shapeRemoveIcon()
{
    static const QImage icon(QString::fromLatin1(CMangaViewOverlay::removeIconName));
    return icon;
}

// Paints a picture onto an engine image through a QImage over the same pixels.
void shapePaintIcon(CImage32& image, const QImage& icon, int32_t x, int32_t y)
{
    uint32_t* first = image.pixelPtr(0, 0);
    if (!first || icon.isNull())
        return;
    // The row stride is measured between two real rows, so padding at the end of a row is
    // respected. A one-row image has no second row to measure and falls back to 4 bytes per pixel.
    const qsizetype bytesPerLine = image.height > 1
        ? reinterpret_cast<uint8_t*>(image.pixelPtr(0, 1)) - reinterpret_cast<uint8_t*>(first)
        : qsizetype(image.width) * 4;
    // This QImage neither copies nor owns the pixels, so painting on it changes the engine image
    // directly. The painter is declared after it and is therefore destroyed first, as Qt requires
    // of a painter and its device.
    QImage canvas(reinterpret_cast<uchar*>(first), image.width, image.height, bytesPerLine, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    painter.drawImage(QPoint(x, y), icon);
}

} // namespace

TPoint2 CMangaViewOverlay::snappedPointerOnCanvas() const
{
    TPoint2 p;
    view->screenToCanvas(view->control.snappedPointerX, view->control.snappedPointerY, p.x, p.y);
    return p;
}

bool CMangaViewOverlay::shapePointNearPointer(const TShapeInput& input) const
{
    const double px = view->control.snappedPointerX;
    const double py = view->control.snappedPointerY;
    return std::any_of(input.points.begin(), input.points.end(), [&](const TPoint2& p) {
        double sx = 0.0;
        double sy = 0.0;
        view->canvasToScreen(p.x, p.y, sx, sy);
        // The distance is measured on the screen, so the snap radius covers the same number of
        // screen pixels at any zoom.
        return std::hypot(sx - px, sy - py) < shapeSnapDistance;
    });
}

void CMangaViewOverlay::drawCurvePreview(CImage32& image, TShapeInput& input, uint32_t colour, uint8_t, double width,
                                         double zoom)
{
    // A closed curve runs through its first points once more to come round smoothly.
    const bool closed = input.closed && input.points.size() > 2;
    if (input.points.size() < 2 && !closed)
        return;
    // Works on a copy, so the provisional pointer position and the repeated points never get into
    // the input.
    TPointList points = input.points;
    if (!shapePointNearPointer(input))
        points.push_back(snappedPointerOnCanvas());
    // Three points can be repeated because closed requires more than two. With the pointer P away
    // from A, B, C, D the list becomes A B C D P A B C.
    if (closed)
        points.insert(points.end(), input.points.begin(), input.points.begin() + 3);
    // Wide strokes stamp large discs: fewer curve samples do, more so when zoomed far in.
    const double ratio = width / double(std::max(image.width, image.height));
    // A ratio of 0.05 keeps stride 1. A ratio of 0.5 gives stride 2 up to zoom 10, and int((0.5 +
    // 1) * 2) = 3 beyond it.
    const int32_t stride = ratio < 0.2 ? 1 : zoom > 10.0 ? int32_t((ratio + 1.0) * 2.0) : 2;
    TPointList curve;
    makeSplinePointsStep(points, curve, stride, closed);
    for (size_t i = 1; i < curve.size(); ++i)
        drawStrokeLine(image, curve[i - 1].x, curve[i - 1].y, curve[i].x, curve[i].y, colour, width);
}

void CMangaViewOverlay::drawPolylinePreview(CImage32& image, TShapeInput& input, bool polygon, uint32_t colour, uint8_t,
                                            double width, double)
{
    const TPointList& points = input.points;
    if (points.empty())
        return;
    for (size_t i = 1; i < points.size(); ++i)
        drawStrokeLine(image, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, colour, width);
    const bool far = !shapePointNearPointer(input);
    const TPoint2 p = snappedPointerOnCanvas();
    const TPoint2& first = points.front();
    const TPoint2& last = points.back();
    if (!polygon) {
        // While a point is grabbed the pointer is moving that point, so no segment to a next point
        // is shown.
        if (far && input.grabbedIndex == -1)
            drawStrokeLine(image, last.x, last.y, p.x, p.y, colour, width);
        return;
    }
    // Away from the points, the pointer acts as an extra corner joined to both ends; near one, the
    // polygon closes directly from last to first.
    if (far) {
        drawStrokeLine(image, last.x, last.y, p.x, p.y, colour, width);
        drawStrokeLine(image, first.x, first.y, p.x, p.y, colour, width);
    } else {
        drawStrokeLine(image, last.x, last.y, first.x, first.y, colour, width);
    }
}

void CMangaViewOverlay::drawPathPoints(CImage32& image, TShapeInput& input)
{
    if (input.points.empty())
        return;
    // -1 stands for no choice yet and selects the last point. The choice is written back to the
    // input, so it stays on that index when more points are added.
    if (input.removeIconIndex == -1)
        input.removeIconIndex = int32_t(input.points.size()) - 1;
    const int32_t c = TShapeInput::pointBoxHalf;
    for (size_t i = 0; i < input.points.size(); ++i) {
        double px = input.points[i].x;
        double py = input.points[i].y;
        // Only the position is converted; marker sizes are fixed in pixels and do not grow with
        // the zoom.
        view->canvasToScreenInPlace(px, py);
        const int32_t x = int32_t(px);
        const int32_t y = int32_t(py);
        if (i == 0) {
            // The first point is a square, so that closing the shape on it is easy to aim at.
            for (int32_t k = 0; k < 4; ++k) {
                // Four nested outlines, each one pixel further in: k = 0 and 1 form a black
                // border, k = 2 and 3 a white one inside it.
                const uint32_t colour = k < 2 ? shapeMarkBlack : shapeMarkWhite;
                image.drawHLine(x - c + k, x + c - k, y - c + k, colour, 255);
                image.drawHLine(x - c + k, x + c - k, y + c - k, colour, 255);
                image.drawVLine(x - c + k, y - c + k, y + c - k, colour, 255);
                image.drawVLine(x + c - k, y - c + k, y + c - k, colour, 255);
            }
        } else {
            TDiscParam ring;
            ring.color = shapeMarkWhite;
            image.drawRingAA(x, y, c - 2, shapeRingWidth, ring);
            ring.color = shapeMarkBlack;
            image.drawRingAA(x, y, c, shapeRingWidth, ring);
        }
        if (int32_t(i) == input.removeIconIndex && input.secondIndex == -1)
            shapePaintIcon(image, shapeRemoveIcon(), x, y - 2 * c);
    }
}

} // namespace tolv
