#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Pictures the home dialog shows come from outside (the user's avatar, later the news and contest
// pictures): a file or body larger than this is not read, and a picture that declares a larger side, or
// no size at all, is not decoded, so a crafted header cannot make the decoder allocate without bound.
inline constexpr qint64 maxOutsidePictureBytes = qint64(16) << 20;
inline constexpr int maxOutsidePictureSide = 8192;

// The decoded picture, or a null image for a missing, oversized or undecodable one.
QImage readOutsidePicture(const QByteArray& bytes);
QImage readOutsidePicture(const QString& path);

// The mark of a new item (a how-to article, a contest) drawn over its picture: an orange disc.
QImage homeNewBadge();
