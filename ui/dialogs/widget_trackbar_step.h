#pragma once

#include <QWidget>

#include <functional>

#include "engine/uiview/step_trackbar_view.h"

// A stepped track bar: the engine's row of cells in the widget tree. It sizes the view, hands it the
// mouse in device pixels, paints it and calls the owner back; disabling the widget disables the view.
class WidgetTrackbarStep : public QWidget {
    Q_OBJECT

public:
    explicit WidgetTrackbarStep(QWidget* parent = nullptr);

    // Minimum, maximum and value at once.
    void setRange(int minimum, int maximum, int value);
    int value() const { return view.value(); }
    QSize sizeHint() const override { return QSize(1, 16); }

    tolv::StepTrackbarView view;
    // Called after the view has taken a press, a move or a release.
    std::function<void()> onPress;
    std::function<void()> onMove;
    std::function<void()> onRelease;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
};
