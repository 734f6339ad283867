#pragma once

#include <QImage>
#include <QtGlobal>

class QIODevice;
class QString;

// What a picture from outside (a service reply, a download, a file it wrote) may be before it is decoded.
struct TPictureBounds {
    qint64 maxBytes;
    int maxSide;
    qint64 maxPixels;
};

// Decodes the device's picture only when its length, its declared width and height and their product lie
// within the bounds, and only when it decodes to the size it declared: a header that claims a small size
// cannot make the decoder allocate a large one. The decode is the engine's bounded read, so a file too
// short for the size it declares is refused before decoding, and a picture within the bounds opens
// even where it takes more than Qt allows by default. A null image otherwise.
QImage decodeBoundedPicture(QIODevice& device, const TPictureBounds& bounds);

// What a thumbnail the service sends may be.
inline constexpr TPictureBounds thumbnailPictureBounds{qint64(16) << 20, 8192, qint64(8192) * 8192};

// The thumbnail file's picture within those bounds; a null image for a file that is missing or out of them.
QImage readThumbnailPicture(const QString& path);
