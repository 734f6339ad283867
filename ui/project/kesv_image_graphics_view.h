#pragma once

#include <QGraphicsView>
#include <QImage>

class QMouseEvent;
class QResizeEvent;

// A view without a scene that paints one stored picture, scaled into the viewport with its aspect ratio kept
// and centred, on the dark background of its style sheet. Clicks and size changes are handed to the owner.
class KesvImageGraphicsView : public QGraphicsView {
    Q_OBJECT

public:
    explicit KesvImageGraphicsView(QWidget* parent = nullptr);

    // A picture of 32-bit depth is kept as it is; any other is converted to ARGB32.
    void setImage(const QImage& image);
    void clearImage();
    const QImage& image() const { return image_; }
    void setTransformationMode(Qt::TransformationMode mode) { mode_ = mode; }
    // Where the last paint placed the picture inside the viewport.
    int drawOffsetX() const { return drawOffsetX_; }
    int drawOffsetY() const { return drawOffsetY_; }

signals:
    void clicked(QMouseEvent* event);
    void resized(QResizeEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    Qt::TransformationMode mode_ = Qt::SmoothTransformation;
    int drawOffsetX_ = 0;
    int drawOffsetY_ = 0;
};
