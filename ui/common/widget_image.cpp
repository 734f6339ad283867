#include "ui/common/widget_image.h"

#include <QPainter>
#include <QPixmap>

#include "engine/image/image32.h"

WidgetImage::WidgetImage(const tolv::CImage32& image, QWidget* parent) : QWidget(parent)
{
    setImage(image);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void WidgetImage::setImage(const tolv::CImage32& image)
{
    QImage picture(image.width, image.height, QImage::Format_ARGB32);
    if (!picture.isNull())
        image.toQImage(picture, 0);
    picture_ = picture;
    size_ = picture_.size();
}

void WidgetImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

WidgetResource::WidgetResource(const QString& path, QWidget* parent) : QWidget(parent)
{
    const QPixmap pixmap(path);
    picture_ = pixmap.toImage();
    size_ = picture_.size();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void WidgetResource::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}
