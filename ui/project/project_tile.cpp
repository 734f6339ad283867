#include "ui/project/project_tile.h"

#include <QFile>
#include <QString>

#include <limits>

#include "engine/image/image32.h"
#include "engine/image/qimage_convert.h"
#include "ui/kesv/bounded_picture.h"

namespace {

constexpr uint32_t tileCheckerGrey = 0xFFF0F0F0;
constexpr uint32_t tileCheckerWhite = 0xFFFFFFFF;
// The cells are 8 pixels; the engine's checkerboard takes the period of two cells.
constexpr int32_t tileCheckerPeriod = 2 * 8;
constexpr uint8_t fullOpacity = 255;
constexpr int tileDotsPerInch = 72;

} // namespace

QImage readProjectThumbnail(const QString& file)
{
    QFile device(file);
    if (!device.open(QIODevice::ReadOnly))
        return {};
    const QImage image = decodeBoundedPicture(
        device, {std::numeric_limits<qint64>::max(), std::numeric_limits<int>::max(), kMaxProjectThumbnailPixels});
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

QImage composeProjectTile(const QImage& thumbnail, const QImage& badge, QSize gridSize, bool unread)
{
    const int band = badge.height();
    if (thumbnail.isNull() || gridSize.width() <= 0 || gridSize.height() - band <= 0)
        return {};
    const QImage scaled = thumbnail.scaled(gridSize.width(), gridSize.height() - band, Qt::KeepAspectRatio,
                                           Qt::SmoothTransformation);
    tolv::CImage32 picture;
    if (scaled.isNull() || !tolv::fromQImage(scaled, picture))
        return {};
    tolv::CImage32 tile(gridSize.width(), gridSize.height());
    if (tile.width != gridSize.width() || tile.height != gridSize.height())
        return {};
    tile.fillRect(0, 0, tile.width, tile.height, 0);
    tile.fillChecker(tileCheckerGrey, tileCheckerWhite, tileCheckerPeriod);
    const int x = (gridSize.width() - picture.width) / 2;
    const int y = band + (gridSize.height() - picture.height - band) / 2;
    tile.blendImage(x, y, picture, fullOpacity);
    tolv::CImage32 mark;
    if (unread && tolv::fromQImage(badge, mark))
        tile.blendImage(0, 0, mark, fullOpacity);
    QImage out(gridSize, QImage::Format_ARGB32);
    tile.toQImage(out, tileDotsPerInch);
    return out;
}
