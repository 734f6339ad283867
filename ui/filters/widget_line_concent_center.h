#pragma once

#include <QImage>

#include "ui/filters/widget_line_picker.h"

// The concentrated lines' centre: a thumbnail of the document (or its selected part) with a
// cross-hair and a marker at the centre; a click or drag on it moves the centre, a release previews.
class WidgetLineConcentCenter : public WidgetLinePicker {
    Q_OBJECT

public:
    explicit WidgetLineConcentCenter(QWidget* parent = nullptr);
    WidgetLineConcentCenter(const tolv::CImage32& thumbnail, QWidget* parent = nullptr);

    // The relative centre from a pointer position in the widget.
    void setCenterFromPoint(QPointF position);
    bool hasThumbnail() const { return !thumbnail_.isNull(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void pickAt(QPointF position) override { setCenterFromPoint(position); }
    void pickFinished() override;

private:
    QImage thumbnail_;
    QImage scaled_;
};

// Two lines through the middle of the image, two pixels wide above a pixel ratio of 1.25.
void drawLineCrossHair(tolv::CImageView& view);
