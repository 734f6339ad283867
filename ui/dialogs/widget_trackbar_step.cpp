#include "ui/dialogs/widget_trackbar_step.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

WidgetTrackbarStep::WidgetTrackbarStep(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

void WidgetTrackbarStep::setRange(int minimum, int maximum, int value)
{
    view.setRange(minimum, maximum, value);
    update();
}

void WidgetTrackbarStep::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    view.redud(&painter);
}

void WidgetTrackbarStep::mousePressEvent(QMouseEvent* event)
{
    const double ratio = devicePixelRatioF();
    view.mousePress(int(event->position().x() * ratio), int(event->position().y() * ratio));
    update();
    if (onPress)
        onPress();
}

void WidgetTrackbarStep::mouseMoveEvent(QMouseEvent* event)
{
    const double ratio = devicePixelRatioF();
    view.mouseMove(int(event->position().x() * ratio), int(event->position().y() * ratio));
    update();
    if (onMove)
        onMove();
}

void WidgetTrackbarStep::mouseReleaseEvent(QMouseEvent* event)
{
    const double ratio = devicePixelRatioF();
    view.mouseRelease(int(event->position().x() * ratio), int(event->position().y() * ratio));
    update();
    if (onRelease)
        onRelease();
}

void WidgetTrackbarStep::resizeEvent(QResizeEvent*)
{
    const double ratio = devicePixelRatioF();
    view.resize(0, 0, int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)), ratio);
}

void WidgetTrackbarStep::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        view.setEnabled(isEnabled());
        update();
    }
    QWidget::changeEvent(event);
}
