/*
 * Sets up a bar from 0 to 255 whose single handle starts at 255.
 */
#include "ui/panels/widget_trackbar_simple.h"

namespace {

constexpr double trackbarSimpleFull = 255.0;

} // namespace

WidgetTrackbarSimple::WidgetTrackbarSimple(QWidget* parent) : WidgetTrackbarOf(TrackbarRedraw::now, parent)
{
    view.setRange(0, trackbarSimpleFull, trackbarSimpleFull);
    view.addHandle(trackbarSimpleFull);
}
