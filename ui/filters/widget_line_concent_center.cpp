/*
 * Shows the centre picker for concentrated lines and turns pointer positions into a relative
 * centre from 0 to 1. The centre is held by DialogLineConcent, not by this widget, so painting
 * reads it from there and picking writes it back. Resizing prepares the scaled thumbnail and the
 * view's size, which both painting and picking then depend on. Moving the pointer only changes the
 * centre; the dialog's preview is updated when the pick ends.
 */
#include "ui/filters/widget_line_concent_center.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "engine/colour/accent_colours.h"
#include "engine/draw/brush_circle.h"
#include "engine/image/qimage_convert.h"
#include "ui/filters/dialog_line_concent.h"

namespace {

constexpr uint32_t centreWhite = 0xffffffffu;
constexpr uint32_t centreCross = 0xffa0a0a0u;
constexpr uint32_t centreMarkerOuter = 0xff000000u;
constexpr double centreMarkerOuterRadius = 5.0;
constexpr double centreMarkerInnerRadius = 3.0;
constexpr double centreDoubleLineRatio = 1.25;
constexpr uint8_t centreOpaque = 255;

// The line, then again one pixel further across its main direction.
void centreDoubleLine(tolv::CImage32& image, int x0, int y0, int x1, int y1)
{
    image.drawLine(x0, y0, x1, y1, centreCross, centreOpaque);
    // A vertical line gets its twin one column to the right, a horizontal one gets it one row
    // below.
    if (std::abs(x1 - x0) > std::abs(y1 - y0))
        image.drawLine(x0, y0 + 1, x1, y1 + 1, centreCross, centreOpaque);
    else
        image.drawLine(x0 + 1, y0, x1 + 1, y1, centreCross, centreOpaque);
}

} // namespace

void drawLineCrossHair(tolv::CImageView& view)
{
    const int cx = view.width / 2;
    const int cy = view.height / 2;
    if (view.devicePixelRatio() > centreDoubleLineRatio) {
        centreDoubleLine(view, cx, 0, cx, view.height);
        centreDoubleLine(view, 0, cy, view.width, cy);
    } else {
        view.drawLine(cx, 0, cx, view.height, centreCross, centreOpaque);
        view.drawLine(0, cy, view.width, cy, centreCross, centreOpaque);
    }
}

WidgetLineConcentCenter::WidgetLineConcentCenter(QWidget* parent) : WidgetLinePicker(parent)
{
}

WidgetLineConcentCenter::WidgetLineConcentCenter(const tolv::CImage32& thumbnail, QWidget* parent)
    : WidgetLineConcentCenter(parent)
{
    // An empty thumbnail leaves thumbnail_ null, and the widget then works as a plain white field.
    if (thumbnail.width > 0 && thumbnail.height > 0) {
        QImage straight(thumbnail.width, thumbnail.height, QImage::Format_ARGB32);
        thumbnail.toQImage(straight, 0);
        // Premultiplied to match the surface that paintEvent() composes on.
        thumbnail_ = straight.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
}

void WidgetLineConcentCenter::resizeEvent(QResizeEvent*)
{
    const double r = devicePixelRatioF();
    view.setDevicePixelRatio(r);
    const int w = int(std::ceil(width() * r));
    const int h = int(std::ceil(height() * r));
    if (hasThumbnail()) {
        scaled_ = thumbnail_.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The view shrinks to the scaled thumbnail: at ratio 2 a 150 by 100 widget allows 300 by
        // 200 pixels, so a square thumbnail gives a 200 by 200 view. The minimum of 1 keeps the
        // divisions in setCenterFromPoint() valid.
        view.resize(std::max(scaled_.width(), 1), std::max(scaled_.height(), 1));
    } else {
        view.resize(w, h);
    }
}

void WidgetLineConcentCenter::paintEvent(QPaintEvent*)
{
    view.fill(centreWhite);
    if (hasThumbnail()) {
        QImage surface(view.width, view.height, QImage::Format_ARGB32_Premultiplied);
        // Opaque white beneath, so transparent parts of the thumbnail show as white.
        surface.fill(Qt::white);
        {
            // The inner scope ends this painter before the surface's pixels are read.
            QPainter painter(&surface);
            painter.drawImage((view.width - scaled_.width()) / 2, (view.height - scaled_.height()) / 2, scaled_);
        }
        tolv::CImage32 copy;
        tolv::fromQImage(surface, copy);
        view.copyFrom(copy);
    }
    // Drawn after the thumbnail copy, which would otherwise cover the lines.
    drawLineCrossHair(view);
    const QPointF centre = DialogLineConcent::relativeCentre();
    const int mx = int(view.width * centre.x());
    const int my = int(view.height * centre.y());
    tolv::drawBrushCircle(view, mx, my, centreMarkerOuterRadius, tolv::widgetDabStyle(centreMarkerOuter));
    // The smaller accent disc over the black one leaves a black ring 2 pixels wide. Both radii are
    // in view pixels.
    tolv::drawBrushCircle(view, mx, my, centreMarkerInnerRadius, tolv::widgetDabStyle(tolv::accentColor()));
    QPainter painter(this);
    view.drawAt(&painter, 0, 0);
}

void WidgetLineConcentCenter::setCenterFromPoint(QPointF position)
{
    double x = 0;
    double y = 0;
    if (hasThumbnail()) {
        const double r = view.devicePixelRatio();
        // Divides by the view, not the widget, because the thumbnail may fill only part of it. In
        // a 200 pixel wide view at ratio 2, position 50 gives 0.5.
        x = r * position.x() / view.width;
        y = r * position.y() / view.height;
    } else {
        x = position.x() / width();
        y = position.y() / height();
    }
    // A drag can leave the picture, so positions outside are held to its edge.
    DialogLineConcent::relativeCentre() = QPointF(std::clamp(x, 0.0, 1.0), std::clamp(y, 0.0, 1.0));
}

void WidgetLineConcentCenter::pickFinished()
{
    // There may be no current dialog; the new centre is stored regardless.
    if (DialogLineConcent* dialog = DialogLineConcent::current())
        dialog->updatePreview();
}
