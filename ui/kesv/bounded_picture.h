#pragma once

#include <QImage>
#include <QtGlobal>

class QIODevice;

// What a picture from outside (a service reply, a download, a file it wrote) may be before it is decoded.
struct TPictureBounds {
    qint64 maxBytes;
    int maxSide;
    qint64 maxPixels;
};

// Decodes the device's picture only when its length, its declared width and height and their product lie
// within the bounds, and only when it decodes to the size it declared: a header that claims a small size
// cannot make the decoder allocate a large one. A null image otherwise.
QImage decodeBoundedPicture(QIODevice& device, const TPictureBounds& bounds);
