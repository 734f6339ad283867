#include "ui/home/home_picture.h"

#include <QBuffer>
#include <QFile>

#include "ui/kesv/bounded_picture.h"

namespace {

QImage decodeBounded(QIODevice& device)
{
    return decodeBoundedPicture(
        device, {maxOutsidePictureBytes, maxOutsidePictureSide, qint64(maxOutsidePictureSide) * maxOutsidePictureSide});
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
