#include "ui/project/version_local_append.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QSaveFile>

#include "app/app_context.h"
#include "engine/base/msec_timer.h"
#include "engine/document/side_document.h"
#include "engine/files/desktop_folder.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/file_dialogs.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_enums.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/versionupload/version_upload_manager.h"
#include "ui/versionupload/version_upload_pending.h"

namespace {

const QString appendFileFilter = QStringLiteral("*.kzp");
const QString appendWaitBoxName = QStringLiteral("versionAppendWaitBox");

enum class AppendArtworkText {
    checkingPermissions = 2002,
    noWritePermission = 2004,
    uploadingImage = 3000,
    uploadRunning = 3001,
    linkedNotWritable = 3006,
};
enum class AppendAccountText { waitingForServer = 8203, canvasTooLarge = 8206, canvasOverBy = 8207 };
constexpr int appendSystemErrorText = 9706;
// The main catalog's words for a file that is no native document.
enum class AppendMainText { invalidDocument = 91, invalidDocumentDetail = 92 };

} // namespace

VersionLocalAppend::VersionLocalAppend(const Kesv::ImageBase& image, DialogVersionCreateBackgroundManager* uploader,
                                       QWidget* owner)
    : image_(image.clone()), uploader_(uploader), owner_(owner), pollTimer_(new tolv::MsecTimer(this))
{
    pollTimer_->setSingleShot(true);
    pollTimer_->setCallback([this] { fetchVersion(); });
}

VersionLocalAppend::~VersionLocalAppend()
{
    // The call fills the version record: it goes first.
    fetch_.drop();
    ending_ = true;
    delete waitBox_.data();
}

bool VersionLocalAppend::isWaiting() const
{
    return !waitBox_.isNull();
}

QMessageBox* VersionLocalAppend::waitBox() const
{
    return waitBox_.data();
}

int VersionLocalAppend::awaitedVersionNumber() const
{
    return version_ ? version_->versionNumber() : -1;
}

void VersionLocalAppend::showBox(int icon, const QString& text, const QString& informativeText) const
{
    QMessageBox box;
    box.setIcon(QMessageBox::Icon(icon));
    box.setText(text);
    box.setInformativeText(informativeText);
    box.setStandardButtons(QMessageBox::Ok);
    runCloudBox(box);
}

void VersionLocalAppend::showSystemError() const
{
    showBox(QMessageBox::Critical, AppContext::instance().messageText(appendSystemErrorText));
}

bool VersionLocalAppend::run()
{
    const AppContext& context = AppContext::instance();
    if (!image_->hasPermission(Kesv::PermissionRole::writer)) {
        showBox(QMessageBox::Warning, context.artworkInfoText(int(AppendArtworkText::noWritePermission)));
        return false;
    }
    const QString chosen = openFileDialog(owner_, QString(), tolv::desktopFolder(), appendFileFilter);
    if (chosen.isEmpty())
        return false;
    if (!uploader_ || networkTempDir().isEmpty()) {
        showSystemError();
        return false;
    }
    localUuid_ = QUuid::createUuid();
    waitUuid_ = QUuid::createUuid();
    documentPath_ = pendingFilePathFor(localUuid_);
    latestVersion_ = image_->latestVersion().versionNumber();
    if (!writePendingDocument(chosen))
        return false;
    if (!writeSidecar()) {
        removePair();
        return false;
    }
    return handOver();
}

bool VersionLocalAppend::writePendingDocument(const QString& chosenPath)
{
    const AppContext& context = AppContext::instance();
    tolv::TSideDocument side;
    tolv::CMangaDocument& document = side.document;
    tolv::TLoadOption load;
    // Only a file that reads whole as a native document is offered to the service: a layer the reader
    // could not read would go up empty, or cut off at its damage, as the image's newest version.
    if (!tolv::loadKzpFile(document, chosenPath.toStdU16String(), nullptr, load, nullptr)
        || !load.unreadableLayers.empty()) {
        showBox(QMessageBox::Critical, context.uiText(int(AppendMainText::invalidDocument)),
                context.uiText(int(AppendMainText::invalidDocumentDetail)).arg(chosenPath));
        return false;
    }
    if (document.width > WidgetChild::maxCloudSide || document.height > WidgetChild::maxCloudSide) {
        showBox(QMessageBox::Warning, context.accountText(int(AppendAccountText::canvasTooLarge)),
                context.accountText(int(AppendAccountText::canvasOverBy)).arg(WidgetChild::maxCloudSide));
        return false;
    }
    if (document.artworkId >= 0 && !mayTakeLinkedDocument(document, chosenPath))
        return false;
    // The document now belongs to this image, as the next version after its latest.
    document.setArtworkType(Kesv::artworkTypeToString(image_->type()).toStdString());
    document.artworkId = image_->id();
    document.parentArtworkId = image_->parentId();
    document.version = -1;
    document.parentVersion = latestVersion_;
    tolv::TSaveOption save;
    save.zlibTiles = 1;
    const std::u16string path = documentPath_.toStdU16String();
    // The engine's save writes beside the target and renames it into place once verified.
    if (!tolv::saveKzpFile(document, path, save) || !tolv::isKzpFile(path)) {
        removePair();
        showSystemError();
        return false;
    }
    return true;
}

bool VersionLocalAppend::mayTakeLinkedDocument(const tolv::CMangaDocument& document, const QString& chosenPath) const
{
    const AppContext& context = AppContext::instance();
    const Kesv::Artwork link(Kesv::artworkTypeFromString(QString::fromStdString(document.artworkType)),
                             document.artworkId, document.parentArtworkId);
    const std::unique_ptr<Kesv::ArtworkBase> linked = link.create();
    // A link of no known kind names nothing the service could be asked about.
    if (!linked) {
        showSystemError();
        return false;
    }
    KesvResourceFetchProxy proxy(linked.get());
    if (proxy.runProxyWithDialog(context.artworkInfoText(int(AppendArtworkText::checkingPermissions))) != 1)
        return false;
    if (!linked->hasPermission(Kesv::PermissionRole::writer)) {
        showBox(QMessageBox::Warning,
                context.artworkInfoText(int(AppendArtworkText::linkedNotWritable)).arg(chosenPath));
        return false;
    }
    return true;
}

bool VersionLocalAppend::writeSidecar()
{
    const QJsonObject sidecar = pendingSidecarObject(*image_, -1, latestVersion_, localUuid_, waitUuid_);
    // Written beside its place and renamed over it, so that the uploader never reads half a sidecar.
    QSaveFile file(sidecarPathFor(documentPath_));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)
        || file.write(QJsonDocument(sidecar).toJson(QJsonDocument::Indented)) < 0 || !file.commit()) {
        showSystemError();
        return false;
    }
    return true;
}

void VersionLocalAppend::removePair() const
{
    removePendingFiles(localUuid_);
}

bool VersionLocalAppend::handOver()
{
    const int result =
        uploader_->startUpload(image_.get(), documentPath_, latestVersion_ + 1, latestVersion_, nullptr, false);
    if (result == DialogVersionCreateBackgroundManager::uploadQueued && uploader_->upload(localUuid_)) {
        startWait(latestVersion_ + 1);
        return true;
    }
    // Not taken: the pair is still this command's, and a pair left in the folder would be uploaded at the
    // next start, after the user was told to try again.
    removePair();
    if (result != DialogVersionCreateBackgroundManager::uploadRefusedRunning) {
        showSystemError();
        return false;
    }
    const AppContext& context = AppContext::instance();
    showBox(QMessageBox::Information, context.artworkInfoText(int(AppendArtworkText::uploadingImage)),
            context.artworkInfoText(int(AppendArtworkText::uploadRunning))
                .arg(image_->title(), QString::number(image_->id())));
    return false;
}

void VersionLocalAppend::startWait(int versionNumber)
{
    version_ = Kesv::newImageVersion(*image_, versionNumber);
    waitBox_ = new QMessageBox(QMessageBox::Information, QString(),
                               AppContext::instance().accountText(int(AppendAccountText::waitingForServer)),
                               QMessageBox::Close, owner_);
    waitBox_->setObjectName(appendWaitBoxName);
    // Closing the box is the user's way out of the wait; the upload goes on in the background.
    connect(waitBox_, &QDialog::finished, this, [this] {
        if (!ending_)
            endWait(false);
    });
    connect(uploader_, &DialogVersionCreateBackgroundManager::uploadEnded, this, &VersionLocalAppend::onUploadEnded);
    waitBox_->show();
    poll_.start();
    fetchVersion();
}

void VersionLocalAppend::fetchVersion()
{
    if (ending_ || fetch_.running() || !version_)
        return;
    // No service to ask: the poll goes on as after a failed ask.
    if (!fetch_.call<KesvEndpoint::ResourceFetch>(
            this, {version_.get()},
            [this](KesvResultOf<KesvEndpoint::ResourceFetch> result) { onVersionFetchFinished(bool(result)); }))
        scheduleFetch();
}

void VersionLocalAppend::onVersionFetchFinished(bool answered)
{
    if (ending_)
        return;
    // The version exists once the service has made its preview. A failed ask (the version is not there
    // yet, say) is asked again.
    if (answered && !version_->thumbnail().isNull()) {
        endWait(true);
        return;
    }
    scheduleFetch();
}

void VersionLocalAppend::scheduleFetch()
{
    const int64_t wait = poll_.nextWaitMsec();
    if (wait < 0) {
        endWait(true);
        return;
    }
    pollTimer_->start(wait);
}

void VersionLocalAppend::onUploadEnded(const QUuid& windowUuid, bool success, int versionNumber)
{
    if (windowUuid != waitUuid_ || ending_)
        return;
    // A failed upload never makes the version: the uploader keeps it for the user to decide on.
    if (!success) {
        endWait(false);
        return;
    }
    // The service gave the version its number, which is the one asked for from now on.
    if (versionNumber > 0 && versionNumber != version_->versionNumber()) {
        fetch_.drop();
        version_ = Kesv::newImageVersion(*image_, versionNumber);
    }
    if (!fetch_.running()) {
        pollTimer_->stop();
        fetchVersion();
    }
}

void VersionLocalAppend::endWait(bool arrived)
{
    ending_ = true;
    pollTimer_->stop();
    fetch_.drop();
    if (uploader_)
        disconnect(uploader_, nullptr, this, nullptr);
    if (QMessageBox* box = waitBox_.data()) {
        waitBox_ = nullptr;
        box->hide();
        box->deleteLater();
    }
    if (arrived)
        emit versionArrived();
}
