/*
 * Passes the range, the value and the enabled state on to the view, then asks for a repaint, so
 * that what is drawn follows the widget.
 */
#include "ui/dialogs/widget_trackbar_step.h"

#include <QEvent>

WidgetTrackbarStep::WidgetTrackbarStep(QWidget* parent) : WidgetTrackbarOf(TrackbarRedraw::later, parent)
{
}

void WidgetTrackbarStep::setRange(int minimum, int maximum, int value)
{
    view.setRange(minimum, maximum, value);
    update();
}

void WidgetTrackbarStep::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        view.setEnabled(isEnabled());
        update();
    }
    QWidget::changeEvent(event);
}
