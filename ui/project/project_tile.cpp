#include "ui/project/project_tile.h"

#include <QFile>
#include <QString>

#include <limits>
#include <utility>

#include "engine/base/alloc_pixels.h"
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
constexpr int tileBytesPerPixel = 4;

} // namespace

struct ProjectTileBuffers::Pool {
    // One buffer while a tile shows it, and the pool it goes back to.
    struct Lease {
        std::shared_ptr<Pool> pool;
        void* pixels = nullptr;
    };

    explicit Pool(uint64_t capacity) : blocks(capacity) {}

    // The cleanup of a tile's image: its lease ends when the last copy goes.
    static void giveBack(void* info)
    {
        const std::unique_ptr<Lease> lease(static_cast<Lease*>(info));
        lease->pool->blocks.give(lease->pixels);
    }

    tolv::CHugePageBlocks blocks;
};

ProjectTileBuffers::ProjectTileBuffers(QSize largestTile)
    : pool_(std::make_shared<Pool>(
        largestTile.isEmpty() ? 0 : uint64_t(largestTile.width()) * uint64_t(largestTile.height()) * tileBytesPerPixel))
{
}

ProjectTileBuffers::~ProjectTileBuffers() = default;

QImage ProjectTileBuffers::image(QSize size)
{
    if (size.isEmpty()
        || uint64_t(size.width()) * uint64_t(size.height()) * tileBytesPerPixel > pool_->blocks.blockBytes())
        return {};
    auto lease = std::make_unique<Pool::Lease>();
    lease->pool = pool_;
    lease->pixels = pool_->blocks.take();
    if (!lease->pixels)
        return {};
    QImage made(static_cast<uchar*>(lease->pixels), size.width(), size.height(),
                qsizetype(size.width()) * tileBytesPerPixel, QImage::Format_ARGB32, &Pool::giveBack, lease.get());
    if (made.isNull()) {
        pool_->blocks.give(lease->pixels);
        return {};
    }
    // The image owns the lease from here on.
    lease.release();
    return made;
}

QImage readProjectThumbnail(const QString& file)
{
    QFile device(file);
    if (!device.open(QIODevice::ReadOnly))
        return {};
    const QImage image = decodeBoundedPicture(
        device, {std::numeric_limits<qint64>::max(), std::numeric_limits<int>::max(), kMaxProjectThumbnailPixels});
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

ProjectTileFrame::ProjectTileFrame(const QImage& badge, QSize gridSize, ProjectTileBuffers* buffers)
    : buffers_(buffers), gridSize_(gridSize), band_(badge.height())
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
    // The tile is drawn straight into the memory it is handed out in.
    QImage out = buffers_ ? buffers_->image(gridSize_) : QImage();
    if (out.isNull())
        out = QImage(gridSize_, QImage::Format_ARGB32);
    if (!tile_.adopt(std::move(out)))
        return {};
    tile_.copy(0, 0, checker_);
    const int x = (gridSize_.width() - picture_.width) / 2;
    const int y = band_ + (gridSize_.height() - picture_.height - band_) / 2;
    tile_.blendImage(x, y, picture_, fullOpacity);
    if (unread && hasBadge_)
        tile_.blendImage(0, 0, badge_, fullOpacity);
    out = tile_.take();
    tolv::setQImageDpi(out, tileDotsPerInch);
    // Everything lies on the opaque checkerboard, so the tile is opaque: saying so spares the pixmap that
    // is made of it a scan for translucent pixels and a converted copy.
    out.reinterpretAsFormat(QImage::Format_RGB32);
    return out;
}
