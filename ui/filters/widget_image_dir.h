#pragma once

#include <QImage>
#include <QWidget>

#include "engine/image/image_view.h"

// The motion blur's direction dial: a grey disc with a white needle along the angle. A press or drag
// points the needle at the pointer and reports the angle in whole degrees, clockwise from the right
// (the screen's y axis points down).
class WidgetImageDir : public QWidget {
    Q_OBJECT

public:
    static constexpr int side = 150;

    explicit WidgetImageDir(QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(side, side); }
    double angle() const { return angle_; }
    // The needle as last drawn.
    const QImage& picture() const { return picture_; }

signals:
    void dirChanged(int degrees);

public slots:
    void setDir(int degrees);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void redraw();
    void pointAt(const QPointF& position);

    tolv::CImageView view_{side, side};
    QImage picture_;
    double angle_ = 0.0;
    bool redrawOnShow_ = true;
    bool dragging_ = false;
};

// The motion blur's small preview: the active layer's thumbnail on white, blurred along the angle with the
// strength scaled to the thumbnail. Nothing without a canvas.
class WidgetMotionBlurPreview : public QWidget {
    Q_OBJECT

public:
    static constexpr int previewWidth = 200;
    static constexpr int previewHeight = 150;

    explicit WidgetMotionBlurPreview(QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(previewWidth, previewHeight); }
    const QImage& picture() const { return picture_; }

public slots:
    void setDir(int degrees);
    void setStrength(int strength);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();

    tolv::CImageView view_{previewWidth, previewHeight};
    QImage picture_;
    bool redrawOnShow_ = true;
    double angle_ = 0.0;
    int strength_ = 10;
};

// Degrees to the radians the engine's motion blur takes.
double motionBlurRadians(int degrees);
