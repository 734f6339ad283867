#include "ui/cloud/thumbnail_loader.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStandardItem>
#include <QStandardItemModel>

#include <utility>

#include "ui/kesv/bounded_picture.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesvmodel/kesv_file.h"

void makeThumbnailPixmap(QPixmap& out, const QString& imageFile, const QString& background)
{
    const QImage image = readThumbnailPicture(imageFile).convertToFormat(QImage::Format_ARGB32);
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
    : QObject(parent), callbacks_(callbacks)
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
    // A waiting item is held by its place in its model, so that one removed meanwhile is never written.
    const QPersistentModelIndex place(item->index());
    // A running download writes its file where the cache is looked up: its items wait for its end
    // rather than read a file still being written.
    if (auto waiting = waiting_.find(uuid); waiting != waiting_.end()) {
        if (place.isValid())
            waiting->append(place);
        return;
    }
    if (const QString cached = cachedCloudFile(uuid); !cached.isEmpty()) {
        callbacks_->setItemThumbnail(item, cached);
        return;
    }
    const QString folder = cloudFileCacheFolder(uuid);
    if (folder.isEmpty() || !place.isValid())
        return;
    waiting_.insert(uuid, {place});
    auto file = std::make_shared<Kesv::FileBase>(thumbnail);
    // The answer holds the descriptor as long as the call it belongs to.
    const auto downloaded = [this, uuid, file](KesvResultOf<KesvEndpoint::FileDownload> result) {
        downloads_.remove(uuid);
        const QList<QPersistentModelIndex> places = waiting_.take(uuid);
        // A failed download shows nothing; the next ask for the file downloads it again.
        if (result)
            setThumbnailToStandardItem(file->localFilePath(), places);
    };
    KesvApiProxy* call = kesvCall<KesvEndpoint::FileDownload>(this, {file.get(), folder}, downloaded);
    if (!call) {
        // Nothing went out (an address refused, a folder not made): the next ask tries again.
        waiting_.remove(uuid);
        return;
    }
    downloads_.insert(uuid, {call, file});
}

void ThumbnailLoader::setThumbnailToStandardItem(const QString& path, const QList<QPersistentModelIndex>& places)
{
    for (const QPersistentModelIndex& place : places) {
        // The model's own item at the place; none when the item has left its model.
        auto* model = qobject_cast<QStandardItemModel*>(const_cast<QAbstractItemModel*>(place.model()));
        QStandardItem* item = place.isValid() && model ? model->itemFromIndex(place) : nullptr;
        if (!item)
            continue;
        callbacks_->setItemThumbnail(item, path);
        emit thumbnailDelayLoaded(item);
    }
}

void ThumbnailLoader::abortAll()
{
    const auto downloads = std::exchange(downloads_, {});
    for (const TDownload& download : downloads) {
        KesvApiProxy* call = download.call;
        if (!call)
            continue;
        call->disconnect(this);
        // The descriptor the download writes into lives as long as the download.
        connect(call, &QObject::destroyed, [kept = download.file] {});
        call->abort();
        call->deleteLater();
    }
    waiting_.clear();
}
