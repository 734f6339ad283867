#pragma once

#include <QWidget>

#include "engine/image/image32.h"
#include "engine/image/image_view.h"

namespace tolv {
class CMangaLayer;
}

// The rotate dialog's preview: the layer's thumbnail over a checkerboard, turned by the angle. A drag
// around the centre turns it with the pointer (the angle adds up over several turns); on release the
// owner hears the angle.
class WidgetLayerRotate : public QWidget {
    Q_OBJECT

public:
    // The thumbnail of the layer, fitted into 260 pixels; none for a layer without pixels.
    explicit WidgetLayerRotate(const tolv::CMangaLayer* layer, QWidget* parent = nullptr);

    QSize sizeHint() const override { return hint_; }
    void setAngle(double degrees);
    double angle() const { return angle_; }
    // The checkerboard and the turned thumbnail into the view.
    void redraw();

    tolv::CImageView view;
    tolv::CImage32 layerImage;

signals:
    void dragFinished(double degrees);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint devicePoint(const QMouseEvent& event) const;

    QSize hint_;
    double angle_ = 0.0;
    bool dragging_ = false;
    QPoint previous_;
};
