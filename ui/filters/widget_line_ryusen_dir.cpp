/*
 * Keeps the line direction as one point in the unit square, held by DialogLineRyusen, and draws
 * the dial and arrow from it. directionAngle derives the angle from that point as seen from the
 * centre (0.5, 0.5), so the painting and the dialog's angle read the same source. A pick stores
 * the point and passes the angle on to the dialog; setDirectionFromAngle goes the other way and
 * stores the point for a given angle.
 */
#include "ui/filters/widget_line_ryusen_dir.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/numeric.h"
#include "engine/draw/brush_circle.h"
#include "engine/pixel/fill_param.h"
#include "ui/filters/dialog_line_ryusen.h"

namespace {

constexpr uint32_t directionWhite = 0xffffffffu;
constexpr uint32_t directionDial = 0xffc0c0c0u;
constexpr double directionDialRadius = 0.45;
// The arrow points right before it is turned, in fractions of the view width: at 200 pixels the
// tip is 70 right of the centre, the back corners 35 left and 10 above and below.
constexpr double directionArrowBack = -0.175;
constexpr double directionArrowHalf = 0.05;
constexpr double directionArrowTip = 0.35;
// Degrees per radian as the slider takes them.
constexpr double directionDegrees = 57.3;
constexpr uint8_t directionOpaque = 255;

} // namespace

WidgetLineRyusenDir::WidgetLineRyusenDir(QWidget* parent) : WidgetLinePicker(parent)
{
}

void WidgetLineRyusenDir::resizeEvent(QResizeEvent*)
{
    const double r = devicePixelRatioF();
    view.setDevicePixelRatio(r);
    // Rounded up so that the view covers the whole widget at a fractional ratio: 150 at 1.25 gives
    // 188 pixels.
    view.resize(int(std::ceil(width() * r)), int(std::ceil(height() * r)));
}

double WidgetLineRyusenDir::directionAngle()
{
    const QPointF point = DialogLineRyusen::directionPoint();
    return tolv::safeAtan2(point.y() - 0.5, point.x() - 0.5);
}

void WidgetLineRyusenDir::paintEvent(QPaintEvent*)
{
    view.fill(directionWhite);
    const int w = view.width;
    const int cx = view.width / 2;
    const int cy = view.height / 2;
    tolv::drawBrushCircle(view, cx, cy, directionDialRadius * w, tolv::widgetDabStyle(directionDial));
    const double a = directionAngle();
    const double c = std::cos(a);
    const double s = std::sin(a);
    tolv::TPointList arrow;
    // Turns each corner about the origin, then moves it to the centre. At 90 degrees the tip lands
    // straight below the centre, as y grows downwards.
    for (const auto& [x, y] :
         {std::pair{directionArrowBack * w, -directionArrowHalf * w}, std::pair{directionArrowTip * w, 0.0},
          std::pair{directionArrowBack * w, directionArrowHalf * w}})
        arrow.push_back(tolv::TPoint2{x * c - y * s + cx, y * c + x * s + cy});
    tolv::TFillParam fill;
    fill.antialias = 1;
    fill.supersample = 1;
    view.fillPolygon(arrow, directionWhite, directionOpaque, fill);
    QPainter painter(this);
    view.drawAt(&painter, 0, 0);
}

void WidgetLineRyusenDir::setDirectionFromPoint(QPointF position)
{
    // A drag can leave the widget, so the point is held to its edges.
    DialogLineRyusen::directionPoint() =
        QPointF(std::clamp(position.x() / width(), 0.0, 1.0), std::clamp(position.y() / height(), 0.0, 1.0));
    // The cast truncates: a quarter turn gives about 90.007 and becomes 90. Without a dialog only
    // the point changes.
    if (DialogLineRyusen* dialog = DialogLineRyusen::current())
        dialog->setAngle(int(directionAngle() * directionDegrees));
}

void WidgetLineRyusenDir::setDirectionFromAngle(int degrees)
{
    // The circle of radius 0.5 touches the square's edges: 90 degrees gives (0.5, 1), the middle
    // of the bottom edge.
    const double a = degrees / 360.0 * 2.0 * std::numbers::pi;
    DialogLineRyusen::directionPoint() =
        QPointF(std::clamp(std::cos(a) * 0.5 + 0.5, 0.0, 1.0), std::clamp(std::sin(a) * 0.5 + 0.5, 0.0, 1.0));
    repaint();
}

void WidgetLineRyusenDir::resetDirection()
{
    DialogLineRyusen::directionPoint() = QPointF(0.5, 0.5);
}

void WidgetLineRyusenDir::pickFinished()
{
    if (DialogLineRyusen* dialog = DialogLineRyusen::current())
        dialog->updatePreview();
}
