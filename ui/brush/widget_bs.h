#pragma once

#include <QWidget>

#include "engine/image/image_view.h"

// The surface of the brush-script editor on which a trial draws its sample stroke. The editor
// writes into image; the widget only keeps it the size of itself in device pixels and shows it.
class WidgetBS : public QWidget {
    Q_OBJECT

public:
    explicit WidgetBS(QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(400, 120); }
    // Sizes the image to the widget in device pixels at the widget's ratio and repaints at once.
    void updateImageSize();

    tolv::CImageView image;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
