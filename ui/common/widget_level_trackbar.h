#pragma once

#include <QWidget>

#include <functional>

#include "engine/uiview/trackbar_view.h"

// The black, (grey) and white points of a levels dialog: the engine's value bar with two or three
// handles over 0..255, 20 pixels high and at least 200 wide, taking the width its row gives so that
// it can stand under a histogram of the same width. The track is inset by the handles' half width
// (`tolv::TrackbarView::levelTrackInset`), so the end handles show whole. With three handles the grey
// point stays half-way between the outer two while either of them is dragged, and can be dragged on
// its own.
class WidgetLevelTrackbar : public QWidget {
    Q_OBJECT

public:
    static constexpr int twoHandles = 2;
    static constexpr int threeHandles = 3;

    // kind: twoHandles or threeHandles.
    explicit WidgetLevelTrackbar(int kind, QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(200, 20); }
    int kind() const { return kind_; }

    tolv::TrackbarView view;
    // Called after the view has taken a press or a release, and after each move of a drag with the
    // view; each widget has its own.
    std::function<void()> onPress;
    std::function<void(tolv::TrackbarView& view)> onMove;
    std::function<void()> onRelease;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The view over the widget's size in device pixels, its track inset for the ratio.
    void fitView();
    // With three handles, an outer handle being dragged takes the middle one along.
    void keepMiddleCentred();

    int kind_;
};
