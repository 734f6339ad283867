#pragma once

#include <QWidget>

#include "engine/image/image_view.h"

// The parallel lines' direction: a grey dial with a white arrow; a click or drag points the arrow
// (and the dialog's angle slider), a release previews.
class WidgetLineRyusenDir : public QWidget {
    Q_OBJECT

public:
    static constexpr int side = 150;

    explicit WidgetLineRyusenDir(QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(side, side); }
    void setDirectionFromPoint(QPointF position);
    // The point on the circle at d degrees.
    void setDirectionFromAngle(int degrees);
    // Radians: 0 points right, positive angles turn clockwise on the screen.
    static double directionAngle();
    void resetDirection();

    tolv::CImageView view;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool dragging_ = false;
};
