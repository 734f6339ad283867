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

ProjectTileFrame::ProjectTileFrame(const QImage& badge, QSize gridSize) : gridSize_(gridSize), band_(badge.height())
{
    if (gridSize.width() <= 0 || gridSize.height() - band_ <= 0)
        return;
    if (!checker_.resize(gridSize.width(), gridSize.height()) || checker_.width != gridSize.width()
        || checker_.height != gridSize.height())
        return;
    checker_.fillChecker(tileCheckerGrey, tileCheckerWhite, tileCheckerPeriod);
    hasBadge_ = tolv::fromQImage(badge, badge_);
    ready_ = true;
}

QImage ProjectTileFrame::compose(const QImage& thumbnail, bool unread)
{
    if (!ready_ || thumbnail.isNull())
        return {};
    const QImage scaled =
        thumbnail.scaled(gridSize_.width(), gridSize_.height() - band_, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull() || !tolv::fromQImage(scaled, picture_))
        return {};
    if (!tile_.copyFrom(checker_) || tile_.width != gridSize_.width() || tile_.height != gridSize_.height())
        return {};
    const int x = (gridSize_.width() - picture_.width) / 2;
    const int y = band_ + (gridSize_.height() - picture_.height - band_) / 2;
    tile_.blendImage(x, y, picture_, fullOpacity);
    if (unread && hasBadge_)
        tile_.blendImage(0, 0, badge_, fullOpacity);
    QImage out(gridSize_, QImage::Format_ARGB32);
    tile_.toQImage(out, tileDotsPerInch);
    return out;
}
