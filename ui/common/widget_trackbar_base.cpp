#include "ui/common/widget_trackbar_base.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

template <class View>
WidgetTrackbarOf<View>::WidgetTrackbarOf(TrackbarRedraw redraw, QWidget* parent) : QWidget(parent), redraw_(redraw)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

template <class View>
void WidgetTrackbarOf<View>::passMouse(void (View::*handler)(int32_t, int32_t), const QMouseEvent& event,
                                       TrackbarChange change, const std::function<void()>& callback)
{
    // The view works in device pixels, the mouse event in logical ones.
    const double ratio = devicePixelRatioF();
    (view.*handler)(int32_t(event.position().x() * ratio), int32_t(event.position().y() * ratio));
    if (redraw_ == TrackbarRedraw::now)
        repaint();
    else
        update();
    if (change == TrackbarChange::value)
        viewChanged();
    if (callback)
        callback();
}

template <class View>
void WidgetTrackbarOf<View>::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    view.redud(&painter);
}

template <class View>
void WidgetTrackbarOf<View>::mousePressEvent(QMouseEvent* event)
{
    passMouse(&View::mousePress, *event, TrackbarChange::none, onPress);
}

template <class View>
void WidgetTrackbarOf<View>::mouseMoveEvent(QMouseEvent* event)
{
    passMouse(&View::mouseMove, *event, TrackbarChange::value, onMove);
}

template <class View>
void WidgetTrackbarOf<View>::mouseReleaseEvent(QMouseEvent* event)
{
    passMouse(&View::mouseRelease, *event, TrackbarChange::value, onRelease);
}

template <class View>
void WidgetTrackbarOf<View>::resizeEvent(QResizeEvent*)
{
    const double ratio = devicePixelRatioF();
    view.resize(0, 0, int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)), ratio);
}

template class WidgetTrackbarOf<tolv::TrackbarView>;
template class WidgetTrackbarOf<tolv::CurveTrackbarView>;
template class WidgetTrackbarOf<tolv::StepTrackbarView>;
