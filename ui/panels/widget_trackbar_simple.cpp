#include "ui/panels/widget_trackbar_simple.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr double trackbarSimpleFull = 255.0;

} // namespace

WidgetTrackbarSimple::WidgetTrackbarSimple(QWidget* parent)
    : QWidget(parent)
{
    view.setRange(0, trackbarSimpleFull, trackbarSimpleFull);
    view.addHandle(trackbarSimpleFull);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

void WidgetTrackbarSimple::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    view.redud(&painter);
}

void WidgetTrackbarSimple::mousePressEvent(QMouseEvent* event)
{
    const double ratio = devicePixelRatioF();
    view.mousePress(int(event->position().x() * ratio), int(event->position().y() * ratio));
    repaint();
    if (onPress)
        onPress();
}

void WidgetTrackbarSimple::mouseMoveEvent(QMouseEvent* event)
{
    const double ratio = devicePixelRatioF();
    view.mouseMove(int(event->position().x() * ratio), int(event->position().y() * ratio));
    repaint();
    emit valueChanged(view.value(0));
    if (onMove)
        onMove();
}

void WidgetTrackbarSimple::mouseReleaseEvent(QMouseEvent* event)
{
    const double ratio = devicePixelRatioF();
    view.mouseRelease(int(event->position().x() * ratio), int(event->position().y() * ratio));
    repaint();
    emit valueChanged(view.value(0));
    if (onRelease)
        onRelease();
}

void WidgetTrackbarSimple::resizeEvent(QResizeEvent*)
{
    const double ratio = devicePixelRatioF();
    view.resize(0, 0, int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)), ratio);
}
