/*
 * Draws a square tile by layering engine images, checkerboard, thumbnail and badges, and converts
 * the result to a QImage at the end. Each picture goes from file to engine image through
 * tileFilePicture and tileImage. The width of the type badge sets the height of the badge row and
 * the step between marks, so it is loaded before the thumbnail is scaled.
 */
#include "ui/cloud/artwork_tile_picture.h"

#include <QPixmap>

#include "engine/image/image32.h"
#include "engine/image/qimage_convert.h"
#include "ui/cloud/thumbnail_loader.h"

namespace {

constexpr uint32_t tileCheckerGrey = 0xfff0f0f0;
constexpr uint32_t tileCheckerWhite = 0xffffffff;
constexpr int tileCheckerCell = 8;
constexpr int tileDpi = 72;
// The storage mark stands this far right of the badge before it.
constexpr int storageBadgeGap = 4;
constexpr uint8_t tileOpaque = 255;

// The picture as an engine image; false when there is none.
bool tileImage(const QImage& image, tolv::CImage32& out)
{
    return !image.isNull() && tolv::fromQImage(image.convertToFormat(QImage::Format_ARGB32), out);
}

// The file's picture over a transparent ground, scaled to fit the size when one is given.
QImage tileFilePicture(const QString& file, QSize fit = QSize())
{
    QPixmap pixmap;
    makeThumbnailPixmap(pixmap, file, QStringLiteral("transparent"));
    if (pixmap.isNull())
        return QImage();
    const QImage image = pixmap.toImage();
    return fit.isValid() ? image.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation) : image;
}

} // namespace

QImage artworkTilePicture(const QString& thumbnailFile, const TArtworkTileBadges& badges, int side)
{
    tolv::CImage32 typeBadge;
    // Without a badge for the type its width becomes 0, and the thumbnail gets the full square.
    if (!tileImage(tileFilePicture(QStringLiteral(":/images/icon_artwork_%1.png").arg(badges.type)), typeBadge))
        typeBadge.resize(0, 0);
    const int badge = typeBadge.width;
    tolv::CImage32 thumbnail;
    if (!tileImage(tileFilePicture(thumbnailFile, QSize(side, side - badge)), thumbnail))
        return QImage();
    tolv::CImage32 picture(side, side);
    picture.fill(0);
    picture.fillChecker(tileCheckerGrey, tileCheckerWhite, tileCheckerCell);
    // With side 160, a 24 pixel badge and a thumbnail of 160 by 100, x is 0 and y is 24 + (160 -
    // 100 - 24) / 2 = 42.
    picture.blendImage((side - thumbnail.width) / 2, badge + (side - thumbnail.height - badge) / 2, thumbnail,
                       tileOpaque);
    if (badge > 0)
        picture.blendImage(0, 0, typeBadge, tileOpaque);
    // The next free place in the row. With a 24 pixel badge, unread stands at 24, the lock at 48
    // and storage at 76; without unread, the lock moves to 24.
    int x = badge;
    tolv::CImage32 mark;
    if (badges.unread >= 1
        && tileImage(tileFilePicture(QStringLiteral(":/images/icon_annotation_has_unread.png")), mark)) {
        picture.blendImage(x, 0, mark, tileOpaque);
        x = 2 * badge;
    }
    if (badges.locked && tileImage(tileFilePicture(QStringLiteral(":/images/icon_artwork_locked.png")), mark)) {
        picture.blendImage(x, 0, mark, tileOpaque);
        x += badge;
    }
    if (!badges.storage.isEmpty() && badge > 0
        && tileImage(tileFilePicture(QStringLiteral(":/images/artworklist_storage_%1.png").arg(badges.storage),
                                     QSize(badge, badge)),
                     mark))
        picture.blendImage(x + storageBadgeGap, 0, mark, tileOpaque);
    QImage image(side, side, QImage::Format_ARGB32);
    picture.toQImage(image, tileDpi);
    return image;
}
