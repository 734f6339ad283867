#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

#include "engine/uiview/curve_trackbar_view.h"
#include "engine/uiview/step_trackbar_view.h"
#include "engine/uiview/trackbar_view.h"

// When a track bar draws what the mouse changed: at once, before the owner hears of it, or with the
// next paint the event loop runs.
enum class TrackbarRedraw { now, later };

// The part every one-view track bar shares: an engine track bar view in the widget tree. The widget sizes
// the view to itself in device pixels, hands it the mouse in device pixels, paints it and calls the owner
// back after a press, a move and a release. View is one of the engine's track bar views.
template <class View>
class WidgetTrackbarOf : public QWidget {
public:
    QSize sizeHint() const override { return QSize(1, 16); }

    View view;
    // Called after the view has taken a press, a move or a release; each widget has its own, so two
    // owners never share a callback.
    std::function<void()> onPress;
    std::function<void()> onMove;
    std::function<void()> onRelease;

protected:
    WidgetTrackbarOf(TrackbarRedraw redraw, QWidget* parent);

    // A move or a release has changed the view and it has been drawn; the owner is called next.
    virtual void viewChanged() {}

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Whether a mouse event may have changed the value (a press only takes hold of the handle).
    enum class TrackbarChange { none, value };

    // The event's point in device pixels to the view's handler, the redraw, viewChanged for a change and
    // the owner's callback.
    void passMouse(void (View::*handler)(int32_t, int32_t), const QMouseEvent& event, TrackbarChange change,
                   const std::function<void()>& callback);

    TrackbarRedraw redraw_;
};

extern template class WidgetTrackbarOf<tolv::TrackbarView>;
extern template class WidgetTrackbarOf<tolv::CurveTrackbarView>;
extern template class WidgetTrackbarOf<tolv::StepTrackbarView>;
