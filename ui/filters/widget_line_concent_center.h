#pragma once

#include <QImage>
#include <QWidget>

#include "engine/image/image_view.h"

// The concentrated lines' centre: a thumbnail of the document (or its selected part) with a
// cross-hair and a marker at the centre; a click or drag on it moves the centre, a release previews.
class WidgetLineConcentCenter : public QWidget {
    Q_OBJECT

public:
    static constexpr int side = 150;

    explicit WidgetLineConcentCenter(QWidget* parent = nullptr);
    WidgetLineConcentCenter(const tolv::CImage32& thumbnail, QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(side, side); }
    // The relative centre from a pointer position in the widget.
    void setCenterFromPoint(QPointF position);
    bool hasThumbnail() const { return !thumbnail_.isNull(); }

    tolv::CImageView view;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage thumbnail_;
    QImage scaled_;
    bool dragging_ = false;
};

// Two lines through the middle of the image, two pixels wide above a pixel ratio of 1.25.
void drawLineCrossHair(tolv::CImageView& view);
