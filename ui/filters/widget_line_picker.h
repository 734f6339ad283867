#pragma once

#include <QWidget>

#include "engine/image/image_view.h"

// The square pickers of the line effect dialogs, drawn through an image view. A press, each move of a drag
// and the release pick the point under the pointer and repaint; the release then lets the dialog preview.
class WidgetLinePicker : public QWidget {
    Q_OBJECT

public:
    static constexpr int side = 150;

    QSize sizeHint() const override { return QSize(side, side); }

    tolv::CImageView view;

protected:
    explicit WidgetLinePicker(QWidget* parent);

    // The point under the pointer, in widget coordinates.
    virtual void pickAt(QPointF position) = 0;
    // The drag has ended on its last point.
    virtual void pickFinished() = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool dragging_ = false;
};
