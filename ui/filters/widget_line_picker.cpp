/*
 * Turns press, drag and release into pickAt() calls with an immediate repaint, then calls
 * pickFinished() on release.
 */
#include "ui/filters/widget_line_picker.h"

#include <QMouseEvent>

WidgetLinePicker::WidgetLinePicker(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void WidgetLinePicker::mousePressEvent(QMouseEvent* event)
{
    dragging_ = true;
    pickAt(event->position());
    repaint();
}

void WidgetLinePicker::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking reports moves without a button too; these are ignored.
    if (!dragging_)
        return;
    pickAt(event->position());
    repaint();
}

void WidgetLinePicker::mouseReleaseEvent(QMouseEvent* event)
{
    dragging_ = false;
    pickAt(event->position());
    repaint();
    pickFinished();
}
