/*
 * Turns away a picture by its byte length and declared size before any pixels are decoded, then
 * compares the decoded size with the declared one. Thumbnails on disk take the same path with
 * their own fixed bounds.
 */
#include "ui/kesv/bounded_picture.h"

#include <QFile>
#include <QIODevice>
#include <QImageReader>

#include "engine/files/file_paths.h"
#include "engine/image/qimage_convert.h"

QImage decodeBoundedPicture(QIODevice& device, const TPictureBounds& bounds)
{
    if (!device.isOpen() || device.size() > bounds.maxBytes)
        return {};
    QImageReader reader(&device);
    const QSize size = tolv::readDeclaredImageSize(reader);
    // Widening before the multiplication keeps the product from overflowing int; 8192 x 8192 =
    // 67108864 still passes the thumbnail bounds.
    if (!size.isValid() || size.isEmpty() || size.width() > bounds.maxSide || size.height() > bounds.maxSide
        || qint64(size.width()) * size.height() > bounds.maxPixels)
        return {};
    // Bounds above Qt's default allowance (a posted picture of 12000 x 12000) need the read's own raise.
    QImage image;
    if (!tolv::readQImage(reader, image).ok() || image.size() != size)
        return {};
    return image;
}

QImage readThumbnailPicture(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !tolv::openRegularFileRead(file))
        return {};
    return decodeBoundedPicture(file, thumbnailPictureBounds);
}
