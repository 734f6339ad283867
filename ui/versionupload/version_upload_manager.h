#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <cstdint>

class DialogVersionCreateBackground;
class KesvUploadWindow;

namespace tolv {
class MsecTimer;
}

namespace Kesv {
class ImageBase;
}

// The background uploader of new cloud versions. A cloud save writes a pending pair (the document and
// its sidecar) into the data folder's "network_temp/" and queues it here; a 5-second tick starts the
// waiting uploads while a user is signed in, at most three at a time and one per tick. A failure that
// may pass (the network, a busy service) keeps the pair for another attempt, spaced out more after each
// failure; any other failure keeps the pair as failed, since it is a version the user saved: only the
// user retries it, saves it as a local file or discards it. Pairs left when the program ends are
// resumed at the next start. Every end after which an upload is no longer worked on is reported through
// uploadEnded, so nobody waits for a canvas's cloud save for ever.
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
    // A failure that may pass but is not the network waits this long before its next attempt, twice as
    // long after each further failure, up to the cap: a failing service is not asked every tick.
    static constexpr int64_t retryFirstDelayMsec = 10000;
    static constexpr int64_t retryMaxDelayMsec = 600000;

    // Deletes sidecars without their document, keeps documents without a readable sidecar as recovered
    // files, queues the pairs left there (without a window; the later save of an artwork wins) and
    // starts the tick. Pairs kept as failed stay as they are.
    explicit DialogVersionCreateBackgroundManager(QObject* parent = nullptr);
    // Pairs of queued and failed uploads stay for the next start; any other pending pair goes.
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

    // The pairs kept after a failure that could not pass by itself, oldest first.
    QList<QUuid> failedUploads() const;
    // The artwork title a failed pair names, for telling the user which save it is.
    static QString failedUploadTitle(const QUuid& localUuid);
    // Queues a failed pair again (without a window); the answer is startUpload's.
    int retryFailedUpload(const QUuid& localUuid);
    // Copies the failed pair's document to target (replacing it) and then drops the pair.
    bool saveFailedUploadAs(const QUuid& localUuid, const QString& target);
    // Deletes a failed pair: only when the user asked.
    void discardFailedUpload(const QUuid& localUuid);
    // Documents of this start that had lost their sidecar, moved out of the pending folder.
    const QStringList& recoveredFiles() const { return recovered_; }
    // Where such documents go: "network_recovered/" beside the pending folder.
    static QString recoveredFolder();

    // Starts the next waiting upload when the tick may: what the 5-second timer runs.
    void tick();

    // The last attempt met a network failure; a foreground save then stores its version unchecked.
    bool offline = false;
    // While set the tick starts nothing (a cloud save of a canvas, startUpload, cancelAll).
    bool busy = false;

signals:
    // An upload of the window ended and is no longer worked on.
    void uploadEnded(const QUuid& windowUuid, bool success, int versionNumber);
    // A failed upload's pair was kept for the user to decide on.
    void uploadKeptAsFailed(const QUuid& localUuid);

public slots:
    void onUploadEnd(bool success, int versionNumber, const QUuid& localUuid = QUuid());

private:
    // When the next attempt of a job that failed in a way that may pass is due.
    struct TRetry {
        int64_t delayMsec = 0;
        int64_t dueMsec = 0;
    };

    void removeOrphanFiles();
    void resumePendingPairs();
    // Queues the pair at path as its sidecar describes it; startUpload's answer.
    int queuePendingPair(const QString& path);
    // Moves a document whose sidecar is gone or unreadable out of the pending folder.
    void recoverDocument(const QString& path);
    void keepFailed(const QUuid& localUuid, int versionNumber);
    void backOff(const QUuid& localUuid);
    // The window uuid in the upload's pending sidecar; null when there is none.
    static QUuid pendingWindowOf(const QUuid& localUuid);
    // removeUpload; with tell, the window named by the pair hears afterwards how the upload ended.
    void dropUpload(const QUuid& localUuid, bool tell, bool success, int versionNumber);

    QMap<QUuid, DialogVersionCreateBackground*> queue_;
    QHash<QUuid, TRetry> retries_;
    QStringList recovered_;
    // On the injectable clock, so that an offline wait is measured the same across midnight.
    int64_t lastEndMsec_ = 0;
    tolv::MsecTimer* ticker_ = nullptr;
};
