#include "ui/home/home_picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

QImage decodeBounded(QIODevice& device)
{
    QImageReader reader(&device);
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty() || declared.width() > maxOutsidePictureSide ||
        declared.height() > maxOutsidePictureSide)
        return {};
    QImage image = reader.read();
    // A decoder that learns another size while decoding does not get past the declared bound either.
    if (image.width() > maxOutsidePictureSide || image.height() > maxOutsidePictureSide)
        return {};
    return image;
}

} // namespace

QImage readOutsidePicture(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > maxOutsidePictureBytes)
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return decodeBounded(buffer);
}

QImage readOutsidePicture(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || file.size() > maxOutsidePictureBytes || !file.open(QIODevice::ReadOnly))
        return {};
    return decodeBounded(file);
}
