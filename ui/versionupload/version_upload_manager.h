#pragma once

#include <QFileInfoList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTime>
#include <QUuid>

class DialogVersionCreateBackground;
class KesvUploadWindow;
class QTimerEvent;

namespace Kesv {
class ImageBase;
}

// The background uploader of new cloud versions. A cloud save writes a pending pair (the document and
// its sidecar) into the data folder's "network_temp/" and queues it here; a 5-second tick starts the
// waiting uploads while a user is signed in, at most three at a time and one per tick. A failure that
// may pass (the network, a busy service) keeps the pair for another attempt; any other end removes it.
// Pairs left when the program ends are resumed at the next start. Every end after which an upload is no
// longer worked on is reported through uploadEnded, so nobody waits for a canvas's cloud save for ever.
class DialogVersionCreateBackgroundManager : public QObject {
    Q_OBJECT

public:
    // What startUpload answers.
    static constexpr int uploadQueued = 0;
    static constexpr int uploadRefusedRunning = 1;
    static constexpr int uploadAlreadyQueued = 2;
    static constexpr int uploadNotPrepared = 3;

    static constexpr int tickMs = 5000;
    static constexpr int maxRunning = 3;
    // After a network failure a waiting upload is tried again once this long has passed since the last
    // end, unless a tick finds the network back first.
    static constexpr int offlineRetrySeconds = 180;

    // Deletes the halves of broken pairs in the pending folder, queues the pairs left there (without a
    // window) and starts the tick.
    explicit DialogVersionCreateBackgroundManager(QObject* parent = nullptr);
    // Pairs of queued uploads stay for the next start; any other pending document goes.
    ~DialogVersionCreateBackgroundManager() override;

    // Queues the pair whose document is documentPath; its sidecar names the local uuid and the artwork.
    // A waiting upload of the same artwork is replaced (its pair deleted). window may be null.
    int startUpload(const Kesv::ImageBase* image, const QString& documentPath, int versionNumber,
                    int parentVersionNumber, KesvUploadWindow* window, bool storedOffline);
    // Null when the uuid is queued already; otherwise a new job entered under it.
    DialogVersionCreateBackground* createUpload(const QUuid& localUuid, KesvUploadWindow* window);
    // Aborts and drops the job and deletes its pair.
    void removeUpload(const QUuid& localUuid);
    // Aborts every job and empties the queue; with removeFiles the pairs go too.
    void cancelAll(bool removeFiles);
    // Drops the waiting (not running) uploads of the artwork with their pairs.
    void dropWaitingUploadsOfArtwork(qint64 artworkId);

    int uploadCount() const { return int(queue_.size()); }
    int runningCount() const;
    // The upload of the window (found by the uuid in its sidecar) is running.
    bool isUploading(const QUuid& windowUuid) const;
    // The first upload of the artwork in key order: its uuid is stored, and whether it runs returned.
    bool findUploadOfArtwork(qint64 artworkId, QUuid* localUuid) const;
    DialogVersionCreateBackground* uploadOfWindow(const QUuid& windowUuid) const;
    DialogVersionCreateBackground* upload(const QUuid& localUuid) const;

    // Starts the next waiting upload when the tick may: what the 5-second timer runs.
    void tick();

    // The last attempt met a network failure; a foreground save then stores its version unchecked.
    bool offline = false;
    // While set the tick starts nothing (a cloud save of a canvas, startUpload, cancelAll).
    bool busy = false;

signals:
    // An upload of the window ended and is no longer worked on.
    void uploadEnded(const QUuid& windowUuid, bool success, int versionNumber);

public slots:
    void onUploadEnd(bool success, int versionNumber, const QUuid& localUuid = QUuid());

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void removeOrphanFiles();
    void resumePendingPairs();
    // The window uuid in the upload's pending sidecar; null when there is none.
    static QUuid pendingWindowOf(const QUuid& localUuid);
    // removeUpload; with tell, the window named by the pair hears afterwards how the upload ended.
    void dropUpload(const QUuid& localUuid, bool tell, bool success, int versionNumber);

    QMap<QUuid, DialogVersionCreateBackground*> queue_;
    QTime lastEnd_;
    int timerId_ = 0;
};
