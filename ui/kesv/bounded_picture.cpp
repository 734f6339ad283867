#include "ui/kesv/bounded_picture.h"

#include <QIODevice>
#include <QImageReader>

QImage decodeBoundedPicture(QIODevice& device, const TPictureBounds& bounds)
{
    if (!device.isOpen() || device.size() > bounds.maxBytes)
        return {};
    QImageReader reader(&device);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > bounds.maxSide || size.height() > bounds.maxSide
        || qint64(size.width()) * size.height() > bounds.maxPixels)
        return {};
    QImage image;
    if (!reader.read(&image) || image.size() != size)
        return {};
    return image;
}
