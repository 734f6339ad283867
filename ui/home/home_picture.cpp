/*
 * Decodes pictures from memory or from a file under one set of limits, with the byte size checked
 * before anything is opened, and paints the badge for new items.
 */
#include "ui/home/home_picture.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QPainter>

#include "engine/files/file_paths.h"
#include "ui/kesv/bounded_picture.h"

namespace {

constexpr int newBadgeSide = 18;
constexpr QRgb newBadgeColour = 0xfff1981cu;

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
    // A missing file reports size 0 and is turned away by the open, not by the size test.
    if (path.isEmpty() || file.size() > maxOutsidePictureBytes || !tolv::openRegularFileRead(file))
        return {};
    return decodeBounded(file);
}

QImage homeNewBadge()
{
    QImage badge(newBadgeSide, newBadgeSide, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the corners around the disc must be cleared first.
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(newBadgeColour));
    painter.drawEllipse(badge.rect());
    return badge;
}
