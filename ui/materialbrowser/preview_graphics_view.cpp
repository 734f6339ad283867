/*
 * Stores a picture with its type and tile size and fits it to the viewport when painting, so a
 * resize needs no new setImage() call.
 */
#include "ui/materialbrowser/preview_graphics_view.h"

#include <QPainter>

#include "ui/materialbrowser/published_material_item.h"

PreviewGraphicsView::PreviewGraphicsView(QWidget* parent) : QGraphicsView(parent)
{
}

void PreviewGraphicsView::setImage(const QImage& image, int materialType, int tileWidth, int tileHeight)
{
    source_ = image;
    materialType_ = materialType;
    tileSize_ = QSize(tileWidth, tileHeight);
    viewport()->update();
}

void PreviewGraphicsView::paintEvent(QPaintEvent* event)
{
    // The base paint comes first; the opaque composed picture then covers it.
    QGraphicsView::paintEvent(event);
    const QSize size = viewport()->size();
    composed_ = composeMaterialThumbnail(source_, size, materialType_, tileSize_);
    if (composed_.isNull())
        return;
    QPainter painter(viewport());
    painter.drawImage(0, 0, composed_);
}
