#pragma once

#include <QWidget>

#include <functional>

#include "engine/uiview/curve_trackbar_view.h"

// A track bar whose place maps to a value through the view's curve (the brush size): the engine's
// curve bar in the widget tree. It sizes the view, hands it the mouse in device pixels, paints it
// and calls the owner back; a resize keeps the value and moves the marker to its new place.
class WidgetTrackbarSimple2 : public QWidget {
    Q_OBJECT

public:
    explicit WidgetTrackbarSimple2(QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(1, 16); }

    tolv::CurveTrackbarView view;
    // Called after the view has taken a press, a move or a release; each widget has its own, so
    // two owners never share a callback.
    std::function<void()> onPress;
    std::function<void()> onMove;
    std::function<void()> onRelease;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
