#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <memory>

#include "ui/kesv/cloud_poll.h"
#include "ui/kesv/single_call.h"

class DialogVersionCreateBackgroundManager;
class KesvApiError;
class QMessageBox;
class QWidget;

namespace Kesv {
class ImageBase;
class ImageVersion;
} // namespace Kesv

namespace tolv {
class CMangaDocument;
class MsecTimer;
} // namespace tolv

// Adds a native document from the user's disk as the next version of a cloud image. It uploads nothing
// itself: it checks the file, writes it as a pending pair (the document, now linked to the image, and its
// sidecar) into the uploader's folder and queues it with the background uploader, the one that uploads
// the canvases' cloud saves. Then it waits, showing a box, until the service has made the new version's
// preview, and tells the version list to reload.
//
// Until the hand-over the pair is its own, and whatever stops the command removes what it wrote; from the
// hand-over on it belongs to the uploader. The user's file is only read.
class VersionLocalAppend : public QObject {
    Q_OBJECT

public:
    // The image is copied; owner parents the boxes and the file dialog.
    VersionLocalAppend(const Kesv::ImageBase& image, DialogVersionCreateBackgroundManager* uploader, QWidget* owner);
    ~VersionLocalAppend() override;

    // The command up to the wait: the role, the file choice, the checks, the pair and the hand-over, each
    // refusal with its box (a cancelled file choice without one). True when the wait began.
    bool run();

    bool isWaiting() const;
    // The box shown while the wait lasts; closing it ends the wait, not the upload.
    QMessageBox* waitBox() const;
    // The version waited for (the service's number once the upload reported it); -1 without a wait.
    int awaitedVersionNumber() const;

signals:
    // The new version has its preview, or the wait gave up at its deadline: the list shows the versions
    // anew.
    void versionArrived();

private:
    // Whether the ask was answered (the version then read anew); the wait goes on unless it has come.
    void onVersionFetchFinished(bool answered);

private slots:
    void onUploadEnded(const QUuid& windowUuid, bool success, int versionNumber);

private:
    // The box of a refusal; its answer is not needed.
    void showBox(int icon, const QString& text, const QString& informativeText = QString()) const;
    void showSystemError() const;
    // Reads the chosen file, refuses what the cloud cannot take and writes it, linked to the image, as
    // the pending document.
    bool writePendingDocument(const QString& chosenPath);
    // A document linked to another cloud artwork may be taken only by a writer of that artwork.
    bool mayTakeLinkedDocument(const tolv::CMangaDocument& document, const QString& chosenPath) const;
    bool writeSidecar();
    void removePair() const;
    bool handOver();
    void startWait(int versionNumber);
    void fetchVersion();
    // Asks again after the poll's next wait; gives up (and reloads) once its deadline has passed.
    void scheduleFetch();
    void endWait(bool arrived);

    std::unique_ptr<Kesv::ImageBase> image_;
    QPointer<DialogVersionCreateBackgroundManager> uploader_;
    QWidget* owner_;
    QUuid localUuid_;
    // Names the upload in the sidecar where a canvas window would: the uploader reports the end under it.
    QUuid waitUuid_;
    QString documentPath_;
    int latestVersion_ = -1;
    std::unique_ptr<Kesv::ImageVersion> version_;
    QPointer<QMessageBox> waitBox_;
    // The ask for the version still out.
    KesvSingleCall fetch_;
    tolv::MsecTimer* pollTimer_;
    CloudPoll poll_;
    bool ending_ = false;
};
