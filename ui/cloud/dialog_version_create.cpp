/*
 * Turns a linked canvas into a pending document and sidecar on disk. startNetworkAccess queues
 * accessStart, which either fetches the image and lets onImageFetchFinished judge it through
 * checkImage, or goes straight to writing. Both ways meet in writePendingFiles, whose result
 * decides between accept and reject. The written paths are kept as members so that reject can
 * delete what exists so far, and closing_ lets whichever of accept and reject comes first win. A
 * service that cannot be reached does not stop the save; it only leaves checkFailed set.
 */
#include "ui/cloud/dialog_version_create.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QSaveFile>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/versionupload/version_upload_manager.h"
#include "ui/versionupload/version_upload_pending.h"
#include "ui/versionupload/version_upload_window.h"

namespace {

// The ids belong to different text tables: the locked text is looked up with messageText, the save
// failure with saveCloseText and the others with artworkInfoText.
constexpr int versionPreparingText = 2000;
constexpr int versionFetchedText = 2001;
constexpr int versionPermissionText = 2019;
constexpr int versionPermissionDetailText = 2020;
constexpr int versionNewerText = 2021;
constexpr int versionNewerDetailText = 2022;
constexpr int versionNewerVersionText = 2023;
constexpr int versionWritingText = 2024;
constexpr int versionLockedText = 10106;
constexpr int versionSaveFailedText = 3;
constexpr int versionLockedStatus = 5;

// An empty path means the file was never begun. Clearing the path makes a second call do nothing.
void removeWritten(QString& path)
{
    if (!path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
    path.clear();
}

int runVersionBox(QMessageBox::Icon icon, const QString& text, const QString& informative, const QString& detail,
                  QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box;
    box.setIcon(icon);
    box.setText(text);
    box.setInformativeText(informative);
    box.setDetailedText(detail);
    box.setStandardButtons(buttons);
    box.setDefaultButton(defaultButton);
    return runCloudBox(box);
}

} // namespace

// Image, window and uploader are kept as plain pointers and not deleted here; only the uploader is
// tested for null before use.
DialogVersionCreate::DialogVersionCreate(Kesv::ImageBase* image, KesvUploadWindow* window, const QUuid& localUuid,
                                         const QString& preparedFilePath, bool skipCheck,
                                         DialogVersionCreateBackgroundManager* uploader, QWidget* parent)
    : DialogNetworkProgressAccess(QString(), parent), image_(image), window_(window), uploader_(uploader),
      localUuid_(localUuid), preparedFilePath_(preparedFilePath), skipCheck_(skipCheck)
{
    setObjectName(QStringLiteral("DialogVersionCreate"));
    setProgressSteps(stepCount, 0);
}

DialogVersionCreate::~DialogVersionCreate()
{
    // The call goes before the image it fills.
    cancelRunning();
}

void DialogVersionCreate::startNetworkAccess()
{
    // The work starts once the window is up, so that its first message shows.
    QMetaObject::invokeMethod(this, &DialogVersionCreate::accessStart, Qt::QueuedConnection);
}

void DialogVersionCreate::step(int textId)
{
    setMessage(AppContext::instance().artworkInfoText(textId));
    stepProgress();
}

void DialogVersionCreate::accessStart()
{
    // Cancel can arrive between the queuing and this run; going on would write files for a dialog
    // already rejected.
    if (closing_)
        return;
    checkFailed = false;
    setMessage(AppContext::instance().artworkInfoText(versionPreparingText));
    if (!skipCheck_) {
        const auto fetched = [this](KesvResultOf<KesvEndpoint::ResourceFetch> result) {
            onImageFetchFinished(result.error());
        };
        // After a true return the outcome arrives in onImageFetchFinished, so nothing more is done
        // here.
        if (kesvCall<KesvEndpoint::ResourceFetch>(this, {image_}, fetched, {this, {}, true}))
            return;
        // No service address: nothing will answer, so the version is stored unchecked as when the
        // service cannot be reached.
        cancelRunning();
        step(versionFetchedText);
        checkFailed = true;
        writeAndClose();
        return;
    }
    // A skipped check counts as an unchecked save, although nothing went wrong.
    checkFailed = true;
    // writeAndClose does not fit here: the waiting uploads are dropped between a successful write
    // and accept, and after a failed write they stay queued.
    written = writePendingFiles();
    if (!written) {
        reject();
        return;
    }
    // Stored without the service: an older waiting upload of the artwork would only overwrite it.
    if (uploader_)
        uploader_->dropWaitingUploadsOfArtwork(image_->id());
    closing_ = true;
    accept();
}

void DialogVersionCreate::onImageFetchFinished(KesvApiError* error)
{
    step(versionFetchedText);
    if (error) {
        error->showApiError(false);
        // A cancelled fetch ends the save without writing; other errors go on to the unchecked
        // write below.
        if (error->isCanceled()) {
            checkFailed = false;
            reject();
            return;
        }
        // The service cannot be reached: the version is stored for the uploader without the check.
        checkFailed = true;
        writeAndClose();
        return;
    }
    checkFailed = false;
    if (!checkImage()) {
        reject();
        return;
    }
    writeAndClose();
}

// Judges the image as the fetch has just refreshed it, so it runs only after an answer without
// error.
bool DialogVersionCreate::checkImage()
{
    const AppContext& context = AppContext::instance();
    if (!image_->hasPermission(Kesv::PermissionRole::writer)) {
        runVersionBox(QMessageBox::Critical, context.artworkInfoText(versionPermissionText),
                      context.artworkInfoText(versionPermissionDetailText), QString(), QMessageBox::Ok,
                      QMessageBox::Ok);
        return false;
    }
    if (image_->status() == versionLockedStatus) {
        runVersionBox(QMessageBox::Warning, context.messageText(versionLockedText), QString(), QString(),
                      QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    const Kesv::ImageVersion& latest = image_->latestVersion();
    const tolv::CMangaDocument* document = window_->uploadDocument();
    // A latest number of -1 skips the question. With latest 7 and a document whose parentVersion
    // is 5 the user is asked; with 7 and 7 the save goes on. A missing document passes here and is
    // refused in writePendingFiles.
    if (latest.versionNumber() != -1 && document && latest.versionNumber() != document->parentVersion) {
        const QString detail = context.artworkInfoText(versionNewerVersionText)
                                   .arg(QString::number(latest.versionNumber()), latest.comment());
        const int answer = runVersionBox(QMessageBox::Warning, context.artworkInfoText(versionNewerText),
                                         context.artworkInfoText(versionNewerDetailText), detail,
                                         QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Save);
        // Anything but Save refuses; Save goes on with parentVersion unchanged, which is what
        // makes the new version a branch.
        if (answer != QMessageBox::Save)
            return false;
    }
    return true;
}

void DialogVersionCreate::writeAndClose()
{
    written = writePendingFiles();
    if (!written) {
        reject();
        return;
    }
    // Set before accept, so that a later reject returns early and leaves the finished pair on
    // disk.
    closing_ = true;
    accept();
}

// Returns false in every case, so that a failing step of writePendingFiles can show the box and
// report failure in one return.
bool DialogVersionCreate::showSaveFailure(const QString& path)
{
    QMessageBox box(this);
    box.setIcon(QMessageBox::Warning);
    box.setText(AppContext::instance().saveCloseText(versionSaveFailedText) + QStringLiteral("\n\n") + path);
    box.setStandardButtons(QMessageBox::Ok);
    runCloudBox(box);
    return false;
}

std::function<void(DialogVersionCreate::WritePoint)>& DialogVersionCreate::writeProbe()
{
    static std::function<void(WritePoint)> probe;
    return probe;
}

// The document goes first and the sidecar is committed last, so a run cut off in between leaves a
// document without its new sidecar, not a sidecar whose document is still to come.
bool DialogVersionCreate::writePendingFiles()
{
    const auto reach = [](WritePoint point) {
        if (writeProbe())
            writeProbe()(point);
    };
    step(versionWritingText);
    tolv::CMangaDocument* document = window_->uploadDocument();
    // Fails before any path is recorded, so the reject that follows has nothing to delete.
    if (networkTempDir().isEmpty() || !document)
        return showSaveFailure(pendingFilePathFor(localUuid_));
    // Recorded before the file exists, so that reject also removes a document whose writing broke
    // off halfway.
    writtenDocumentPath_ = pendingFilePathFor(localUuid_);
    // QFile::rename does not overwrite an existing target. When the move fails for this or another
    // reason, the window's document is saved to the same path instead.
    const bool moved = !preparedFilePath_.isEmpty() && QFile::rename(preparedFilePath_, writtenDocumentPath_);
    if (!moved) {
        const std::u16string path = writtenDocumentPath_.toStdU16String();
        // The save counts only when the file on disk is then recognised as a KZP file.
        const bool saved = tolv::saveKzpFile(*document, path, tolv::TSaveOption()) && tolv::isKzpFile(path);
        window_->repaintUploadWindow();
        if (!saved)
            return showSaveFailure(writtenDocumentPath_);
    }
    reach(WritePoint::DocumentInPlace);
    writtenSidecarPath_ = sidecarPathFor(writtenDocumentPath_);
    // The version numbers come from the window's document even when a prepared file was moved, so
    // that file has to hold the same document.
    const QJsonObject sidecar = pendingSidecarObject(*image_, document->version, document->parentVersion, localUuid_,
                                                     window_->uploadWindowUuid());
    // Written beside its place and renamed over it, so that the uploader never reads half a sidecar.
    QSaveFile file(writtenSidecarPath_);
    // Returning before commit makes QSaveFile discard its temporary file and leave the target
    // untouched. The flush brings out a buffered write error here, before the probe point that
    // promises a written sidecar.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)
        || file.write(QJsonDocument(sidecar).toJson(QJsonDocument::Indented)) < 0 || !file.flush())
        return showSaveFailure(writtenSidecarPath_);
    reach(WritePoint::SidecarUncommitted);
    if (!file.commit())
        return showSaveFailure(writtenSidecarPath_);
    reach(WritePoint::PairWhole);
    return true;
}

void DialogVersionCreate::reject()
{
    if (closing_)
        return;
    // Set before the files are removed, so that a repeated reject returns at once.
    closing_ = true;
    removeWritten(writtenDocumentPath_);
    removeWritten(writtenSidecarPath_);
    DialogNetworkProgressAccess::reject();
}
