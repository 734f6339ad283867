#pragma once

#include <QImage>
#include <QWidget>

#include "engine/filter/filter_description.h"
#include "engine/image/image_view.h"

class WidgetChild;

// A fixed-size picture that follows the motion blur's angle: the engine draws it into a view at the
// device pixel ratio on the first show, on every resize and when the angle changes.
class WidgetAnglePicture : public QWidget {
    Q_OBJECT

public:
    QSize sizeHint() const override { return logicalSize_; }
    double angle() const { return angle_; }
    // The view as last drawn.
    const QImage& picture() const { return picture_; }

public slots:
    void setDir(int degrees);

protected:
    WidgetAnglePicture(QSize logicalSize, QWidget* parent);
    // Draws the view for the current state; false when there was nothing to draw and the picture stays.
    virtual bool drawView() = 0;
    void redraw();

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    tolv::CImageView view_;

private:
    QSize logicalSize_;
    QImage picture_;
    double angle_ = 0.0;
    bool redrawOnShow_ = true;
};

// The motion blur's direction dial: a grey disc with a white needle along the angle. A press or drag
// points the needle at the pointer and reports the angle in whole degrees, clockwise from the right
// (the screen's y axis points down).
class WidgetImageDir : public WidgetAnglePicture {
    Q_OBJECT

public:
    static constexpr int side = 150;

    explicit WidgetImageDir(QWidget* parent = nullptr);

signals:
    void dirChanged(int degrees);

protected:
    bool drawView() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pointAt(const QPointF& position);

    bool dragging_ = false;
};

// The motion blur's small preview: the active layer's thumbnail on white, blurred along the angle with the
// strength scaled to the thumbnail. Nothing without a canvas.
class WidgetMotionBlurPreview : public WidgetAnglePicture {
    Q_OBJECT

public:
    static constexpr int previewWidth = 200;
    static constexpr int previewHeight = 150;

    // The thumbnail shows the canvas's active layer; nothing without a canvas.
    explicit WidgetMotionBlurPreview(WidgetChild* canvas, QWidget* parent = nullptr);

public slots:
    void setStrength(int strength);

protected:
    bool drawView() override;

private:
    WidgetChild* canvas_;
    int strength_ = tolv::filter_parameters::motionStrength.initial;
};

// Degrees to the radians the engine's motion blur takes: the description's own conversion.
using tolv::motionBlurRadians;
