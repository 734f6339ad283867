#pragma once

#include <QWidget>

#include <functional>

#include "engine/uiview/trackbar_view.h"

// A one-handle track bar: the engine's value bar in the widget tree. It sizes the view, hands it
// the mouse in device pixels, paints it, reports the value on every move and at the release, and
// calls the owner back.
class WidgetTrackbarSimple : public QWidget {
    Q_OBJECT

public:
    explicit WidgetTrackbarSimple(QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(1, 16); }

    tolv::TrackbarView view;
    // Called after the view has taken a press, a move or a release.
    std::function<void()> onPress;
    std::function<void()> onMove;
    std::function<void()> onRelease;

signals:
    void valueChanged(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
