#include "ui/cloud/thumbnail_loader.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStandardItem>

#include <utility>

#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesvmodel/kesv_file.h"

void makeThumbnailPixmap(QPixmap& out, const QString& imageFile, const QString& background)
{
    const QImage image = QImage(imageFile).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
        out = QPixmap();
        return;
    }
    QPixmap pixmap(image.size());
    pixmap.fill(QColor(background.isEmpty() ? QStringLiteral("white") : background));
    QPainter painter(&pixmap);
    painter.drawImage(0, 0, image);
    painter.end();
    out = pixmap;
}

void DefaultThumbnailLoaderCallBacks::setItemThumbnail(QStandardItem* item, const QString& localFile)
{
    if (!item || localFile.isEmpty())
        return;
    QPixmap pixmap;
    makeThumbnailPixmap(pixmap, localFile, QString());
    item->setIcon(QIcon(pixmap));
}

ThumbnailLoader::ThumbnailLoader(IThumbnailLoaderCallbacks* callbacks, QObject* parent)
    : QObject(parent)
    , callbacks_(callbacks)
{
}

ThumbnailLoader::~ThumbnailLoader()
{
    abortAll();
}

void ThumbnailLoader::loadThumbnailToStandardItem(QStandardItem* item, const Kesv::FileBase& thumbnail)
{
    if (!item || thumbnail.isNull() || thumbnail.uuid().isNull())
        return;
    const QUuid uuid = thumbnail.uuid();
    // A running download writes its file where the cache is looked up: its items wait for its end
    // rather than read a file still being written.
    if (auto waiting = waiting_.find(uuid); waiting != waiting_.end()) {
        waiting->append(item);
        return;
    }
    if (const QString cached = cachedCloudFile(uuid); !cached.isEmpty()) {
        callbacks_->setItemThumbnail(item, cached);
        return;
    }
    const QString folder = cloudFileCacheFolder(uuid);
    if (folder.isEmpty())
        return;
    waiting_.insert(uuid, {item});
    auto file = std::make_shared<Kesv::FileBase>(thumbnail);
    auto* proxy = new KesvFileDownloadProxy(file.get(), folder, this);
    downloads_.insert(proxy, file);
    proxy->send(this, SLOT(setThumbnailToStandardItem(KesvApiError*, KesvApiProxy*)));
    if (!proxy->reply()) {
        // Nothing went out (an address refused, a folder not made): the entry stays, so nothing retries
        // the same file until the list is aborted.
        downloads_.remove(proxy);
        delete proxy;
    }
}

void ThumbnailLoader::setThumbnailToStandardItem(KesvApiError* error, KesvApiProxy* proxy)
{
    const std::shared_ptr<Kesv::FileBase> file = downloads_.take(proxy);
    proxy->deleteLater();
    // A failed download shows nothing and keeps its entry: later asks for the file join it.
    if (error || !file)
        return;
    const auto waiting = waiting_.find(file->uuid());
    if (waiting == waiting_.end())
        return;
    const QList<QStandardItem*> items = *waiting;
    waiting_.erase(waiting);
    const QString path = file->localFilePath();
    for (QStandardItem* item : items) {
        callbacks_->setItemThumbnail(item, path);
        emit thumbnailDelayLoaded(item);
    }
}

void ThumbnailLoader::abortAll()
{
    const auto downloads = std::exchange(downloads_, {});
    for (auto it = downloads.cbegin(); it != downloads.cend(); ++it) {
        KesvApiProxy* proxy = it.key();
        proxy->disconnect(this);
        // The descriptor the download writes into lives as long as the download.
        connect(proxy, &QObject::destroyed, [kept = it.value()] {});
        proxy->abort();
        proxy->deleteLater();
    }
    waiting_.clear();
}
