#include "ui/common/widget_trackbar_simple2.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

WidgetTrackbarSimple2::WidgetTrackbarSimple2(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

void WidgetTrackbarSimple2::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    view.redud(&painter);
}

void WidgetTrackbarSimple2::mousePressEvent(QMouseEvent* event)
{
    const double ratio = devicePixelRatioF();
    view.mousePress(int(event->position().x() * ratio), int(event->position().y() * ratio));
    repaint();
    if (onPress)
        onPress();
}

void WidgetTrackbarSimple2::mouseMoveEvent(QMouseEvent* event)
{
    const double ratio = devicePixelRatioF();
    view.mouseMove(int(event->position().x() * ratio), int(event->position().y() * ratio));
    repaint();
    if (onMove)
        onMove();
}

void WidgetTrackbarSimple2::mouseReleaseEvent(QMouseEvent* event)
{
    const double ratio = devicePixelRatioF();
    view.mouseRelease(int(event->position().x() * ratio), int(event->position().y() * ratio));
    repaint();
    if (onRelease)
        onRelease();
}

void WidgetTrackbarSimple2::resizeEvent(QResizeEvent*)
{
    const double ratio = devicePixelRatioF();
    view.resize(0, 0, int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)), ratio);
    view.refresh();
}
