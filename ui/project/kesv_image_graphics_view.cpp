/*
 * Stores one picture and, on each paint, scales it anew to the viewport, recording the offsets at
 * which it was drawn.
 */
#include "ui/project/kesv_image_graphics_view.h"

#include <QPainter>

namespace {

constexpr int pictureDepth = 32;

} // namespace

KesvImageGraphicsView::KesvImageGraphicsView(QWidget* parent) : QGraphicsView(parent)
{
    setStyleSheet(QStringLiteral("background-color:#4A4747;"));
}

void KesvImageGraphicsView::setImage(const QImage& image)
{
    image_ = image.isNull() || image.depth() == pictureDepth ? image : image.convertToFormat(QImage::Format_ARGB32);
    viewport()->update();
}

void KesvImageGraphicsView::clearImage()
{
    setImage(QImage());
}

void KesvImageGraphicsView::mousePressEvent(QMouseEvent* event)
{
    // The event lives only during this call, so receivers must be connected directly and must not
    // keep the pointer.
    emit clicked(event);
}

void KesvImageGraphicsView::resizeEvent(QResizeEvent* event)
{
    emit resized(event);
}

void KesvImageGraphicsView::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    const QImage scaled = image_.scaled(viewport()->size(), Qt::KeepAspectRatio, mode_);
    if (scaled.isNull())
        return;
    // A square picture in a 200 by 100 viewport is scaled to 100 by 100 and drawn at 50, 0.
    drawOffsetX_ = (viewport()->width() - scaled.width()) / 2;
    drawOffsetY_ = (viewport()->height() - scaled.height()) / 2;
    QPainter painter(viewport());
    painter.drawImage(drawOffsetX_, drawOffsetY_, scaled);
}
