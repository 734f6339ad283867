#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <memory>

class KesvApiProxy;
class QPixmap;
class QStandardItem;

namespace Kesv {
class FileBase;
}

// How a list's owner takes a thumbnail that is on disk onto one of its items.
class IThumbnailLoaderCallbacks {
public:
    virtual void setItemThumbnail(QStandardItem* item, const QString& localFile) = 0;

protected:
    ~IThumbnailLoaderCallbacks() = default;
};

// The item gets the file's picture over white as its icon.
class DefaultThumbnailLoaderCallBacks : public IThumbnailLoaderCallbacks {
public:
    void setItemThumbnail(QStandardItem* item, const QString& localFile) override;

protected:
    ~DefaultThumbnailLoaderCallBacks() = default;
};

// Puts cloud thumbnails on the items of its owner's lists. A thumbnail already in the cloud-file cache is
// set at once; otherwise it is downloaded into the cache once, and items asking for the same file
// meanwhile wait for that download. (The owner's team selector is filled by a `TeamComboLoader`.)
class ThumbnailLoader : public QObject {
    Q_OBJECT

public:
    ThumbnailLoader(IThumbnailLoaderCallbacks* callbacks, QObject* parent = nullptr);
    ~ThumbnailLoader() override;

signals:
    // A thumbnail that had to be downloaded is now on the item.
    void thumbnailDelayLoaded(QStandardItem* item);

public slots:
    // Shows the file on the item: at once when it is cached, after its one download otherwise; nothing
    // for a file the service did not describe. A download is waited for only by items in a model, and
    // an item that leaves its model before the file comes is not served; a failed download is tried
    // again at the next ask.
    void loadThumbnailToStandardItem(QStandardItem* item, const Kesv::FileBase& thumbnail);
    // Aborts every download; the waiting items never get their pictures.
    void abortAll();

private:
    // The downloaded file shown by the items still in their models at the places.
    void setThumbnailToStandardItem(const QString& path, const QList<QPersistentModelIndex>& places);

    IThumbnailLoaderCallbacks* callbacks_;
    // The places of the items waiting for each file's download.
    QHash<QUuid, QList<QPersistentModelIndex>> waiting_;
    // The running download of each file, with the descriptor it writes into.
    struct TDownload {
        QPointer<KesvApiProxy> call;
        std::shared_ptr<Kesv::FileBase> file;
    };
    QHash<QUuid, TDownload> downloads_;
};

// The image file drawn over a pixmap of its size filled with the named colour (white when empty;
// "transparent" keeps its transparency); a null pixmap when the file does not read.
void makeThumbnailPixmap(QPixmap& out, const QString& imageFile, const QString& background);
