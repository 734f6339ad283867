#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <memory>

#include "ui/kesv/single_call.h"
#include "ui/kesvmodel/kesv_file.h"

class KesvApiError;
class KesvUploadWindow;

namespace tolv {
class CMangaDocument;
}

namespace Kesv {
class FileUploadInfo;
class ImageBase;
class ImageVersion;
} // namespace Kesv

// What the uploader keeps of the error that ended a failed run: the error object belongs to its call
// and is gone once the call has reported.
struct TVersionUploadError {
    int kind = 0;
    bool canceled = false;
    bool retryable = false;
};

// The upload of one pending pair as a new version of its cloud image: the version is announced, the
// document sent in a multipart request, the version completed (applied when the user may) and the
// image fetched again. Each run ends with uploadEnd; a failed job can run again on the same object.
class DialogVersionCreateBackground : public QObject {
    Q_OBJECT

public:
    explicit DialogVersionCreateBackground(KesvUploadWindow* window, QObject* parent = nullptr);
    ~DialogVersionCreateBackground() override;

    // Sets the job up for the pair at documentPath. Without a document the pending document is read to
    // describe it. Afterwards isReady() tells whether it can run.
    void prepare(const QUuid& localUuid, const Kesv::ImageBase* image, const QString& documentPath, int versionNumber,
                 int parentVersionNumber, tolv::CMangaDocument* document, bool storedOffline);

    // -1 without an image or a version.
    qint64 artworkId() const;
    int versionNumber() const;
    // The null uuid once the window is gone.
    QUuid windowUuid() const;
    const QUuid& localUuid() const { return localUuid_; }
    bool isRunning() const { return running_; }
    bool isReady() const { return ready_; }
    bool isStoredOffline() const { return storedOffline_; }
    void setStoredOffline(bool on) { storedOffline_ = on; }
    // The error of the last failed run; null after a success, a failure without one, or once forgotten.
    const TVersionUploadError* lastError() const { return hasLastError_ ? &lastError_ : nullptr; }
    void forgetLastError() { hasLastError_ = false; }

signals:
    void uploadEnd(bool success, int versionNumber, const QUuid& localUuid);

public slots:
    // Starts the chain of calls.
    void run();
    // Aborts the running call; no uploadEnd follows any more.
    void abort();

private:
    // The steps after each call's success.
    void onVersionCreateFinished(std::unique_ptr<Kesv::FileUploadInfo> info);
    void onVersionUploadSourceFinished();
    void onVersionCreateCompletedFinished();
    // Sends the endpoint's call as the one running; its success goes on to the next step, its failure
    // ends the run.
    template <class Endpoint, class Next>
    void send(typename Endpoint::Args args, Next next);
    // Ends the run on the error: kept for the uploader, shown unless it may be retried.
    void fail(KesvApiError* error);
    void finishUpload(bool success);

    std::unique_ptr<Kesv::ImageBase> image_;
    std::unique_ptr<Kesv::ImageVersion> version_;
    Kesv::ImageFile sourceFile_;
    std::unique_ptr<Kesv::FileUploadInfo> uploadInfo_;
    QUuid localUuid_;
    KesvUploadWindow* window_ = nullptr;
    // Empties itself when the window is destroyed.
    QPointer<QObject> windowObject_;
    KesvSingleCall call_;
    TVersionUploadError lastError_;
    bool hasLastError_ = false;
    bool running_ = false;
    bool succeeded_ = false;
    bool ready_ = false;
    bool aborted_ = false;
    bool storedOffline_ = false;
};
