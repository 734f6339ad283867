#pragma once

#include <QImage>
#include <QString>

// What a tile of the artwork list shows above its picture: the artwork's kind, its unread annotations,
// its lock and its owner team's storage state ("exceeded", "warning" or empty).
struct TArtworkTileBadges {
    QString type;
    int unread = 0;
    bool locked = false;
    QString storage;
};

// The tile of a side's square: a checkerboard, the picture in the file scaled to fit below the badge row
// and centred there, then the badges from the left: the kind, the unread mark, the lock, and the storage
// mark a little apart. A null image when the file does not read.
QImage artworkTilePicture(const QString& thumbnailFile, const TArtworkTileBadges& badges, int side);
