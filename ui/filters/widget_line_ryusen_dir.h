#pragma once

#include "ui/filters/widget_line_picker.h"

// The parallel lines' direction: a grey dial with a white arrow; a click or drag points the arrow
// (and the dialog's angle slider), a release previews.
class WidgetLineRyusenDir : public WidgetLinePicker {
    Q_OBJECT

public:
    explicit WidgetLineRyusenDir(QWidget* parent = nullptr);

    void setDirectionFromPoint(QPointF position);
    // The point on the circle at d degrees.
    void setDirectionFromAngle(int degrees);
    // Radians: 0 points right, positive angles turn clockwise on the screen.
    static double directionAngle();
    void resetDirection();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void pickAt(QPointF position) override { setDirectionFromPoint(position); }
    void pickFinished() override;
};
