#include "ui/common/widget_trackbar_simple2.h"

WidgetTrackbarSimple2::WidgetTrackbarSimple2(QWidget* parent) : WidgetTrackbarOf(TrackbarRedraw::now, parent)
{
}

void WidgetTrackbarSimple2::resizeEvent(QResizeEvent* event)
{
    WidgetTrackbarOf::resizeEvent(event);
    view.refresh();
}
