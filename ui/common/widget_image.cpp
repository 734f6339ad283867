#include "ui/common/widget_image.h"

#include <QPainter>
#include <QPixmap>

#include "engine/image/image32.h"

WidgetPictureBase::WidgetPictureBase(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void WidgetPictureBase::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

WidgetImage::WidgetImage(const tolv::CImage32& image, QWidget* parent) : WidgetPictureBase(parent)
{
    setImage(image);
}

void WidgetImage::setImage(const tolv::CImage32& image)
{
    QImage picture(image.width, image.height, QImage::Format_ARGB32);
    if (!picture.isNull())
        image.toQImage(picture, 0);
    setPicture(picture);
}

WidgetResource::WidgetResource(const QString& path, QWidget* parent) : WidgetPictureBase(parent)
{
    setPicture(QPixmap(path).toImage());
}
