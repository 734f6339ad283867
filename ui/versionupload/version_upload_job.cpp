/*
 * Carries one pending pair through a chain of cloud calls: create the version, send the file,
 * complete the version, fetch the image. prepare gathers what the calls need, run starts the
 * chain, and each success handler sends the next call through send, which leads a failed call to
 * fail. Calls get bare pointers to the image, version, file and upload info, so these live in
 * members. finishUpload closes a run and reports it by uploadEnd; a failure keeps image and
 * version for another run, a success clears them, so prepare is needed again.
 */
#include "ui/versionupload/version_upload_job.h"

#include <QDebug>
#include <QMessageBox>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/side_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesv/kesv_upload_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/kesvmodel/kesv_upload.h"
#include "ui/versionupload/version_upload_pending.h"
#include "ui/versionupload/version_upload_window.h"

namespace {

constexpr int uploadNotAppliedText = 2030;
constexpr int uploadNotAppliedDetailText = 2031;

} // namespace

// The window is held twice: window_ is what gets called, windowObject_ tells whether it still
// exists. window_ is not cleared when the window dies, so test windowObject_ before each use.
DialogVersionCreateBackground::DialogVersionCreateBackground(KesvUploadWindow* window, QObject* parent)
    : QObject(parent), window_(window), windowObject_(dynamic_cast<QObject*>(window))
{
}

DialogVersionCreateBackground::~DialogVersionCreateBackground()
{
    // The pending callback holds a bare this, so the call must be dropped before the object goes.
    abort();
}

void DialogVersionCreateBackground::prepare(const QUuid& localUuid, const Kesv::ImageBase* image,
                                            const QString& documentPath, int versionNumber, int parentVersionNumber,
                                            tolv::CMangaDocument* document, bool storedOffline)
{
    // ready_ turns true only at the very end, so each early return leaves a job that run ignores.
    ready_ = false;
    localUuid_ = localUuid;
    // The job keeps its own copy because the caller's image may die soon after, as the local one
    // in queuePendingPair does.
    image_.reset(image ? image->clone() : nullptr);
    if (!image_ || !checkPendingPair(documentPath, false)) {
        image_.reset();
        return;
    }
    // A resumed pair has no window: its document is read to be described.
    std::unique_ptr<tolv::TSideDocument> loaded;
    // loaded is declared outside this block so that the document it holds lives until
    // importFromMangaEngine has read it.
    if (!document) {
        loaded = std::make_unique<tolv::TSideDocument>();
        tolv::TLoadOption load;
        if (!tolv::loadKzpFile(loaded->document, documentPath.toStdU16String(), nullptr, load, nullptr)) {
            image_.reset();
            return;
        }
        document = &loaded->document;
    }
    storedOffline_ = storedOffline;
    sourceFile_ = Kesv::ImageFile();
    sourceFile_.importFromFileName(documentPath);
    sourceFile_.importFromMangaEngine(*document);
    version_ = std::make_unique<Kesv::ImageVersion>(image_->path(), versionNumber);
    version_->setParentVersionNumber(parentVersionNumber);
    uploadInfo_.reset();
    running_ = false;
    succeeded_ = false;
    ready_ = true;
}

qint64 DialogVersionCreateBackground::artworkId() const
{
    return image_ ? image_->id() : -1;
}

int DialogVersionCreateBackground::versionNumber() const
{
    return version_ ? version_->versionNumber() : -1;
}

QUuid DialogVersionCreateBackground::windowUuid() const
{
    return windowObject_ ? window_->uploadWindowUuid() : QUuid();
}

template <class Endpoint, class Next>
void DialogVersionCreateBackground::send(typename Endpoint::Args args, Next next)
{
    const bool sent = call_.call<Endpoint>(this, std::move(args),
                                           [this, next = std::move(next)](KesvResultOf<Endpoint> result) mutable {
                                               if (result)
                                                   next(std::move(result.record()));
                                               else
                                                   fail(result.error());
                                           });
    // No service address: nothing will answer, so the run ends here as a failure to retry later.
    if (!sent)
        finishUpload(false);
}

void DialogVersionCreateBackground::run()
{
    if (!ready_ || running_)
        return;
    running_ = true;
    // A run can end without an error object, as when send finds no service address; an error left
    // from the run before would then be taken for this one's.
    hasLastError_ = false;
    if (windowObject_ && !window_->uploadWindowClosing())
        window_->refreshUploadTitle();
    send<KesvEndpoint::ImageVersionCreate>(
        {version_.get(), &sourceFile_},
        [this](std::unique_ptr<Kesv::FileUploadInfo> info) { onVersionCreateFinished(std::move(info)); });
}

void DialogVersionCreateBackground::abort()
{
    // Nothing in this class sets the flag back, so an aborted job stays silent for good and a new
    // upload needs a new job.
    aborted_ = true;
    call_.drop();
    running_ = false;
}

void DialogVersionCreateBackground::fail(KesvApiError* error)
{
    // Must be stored before finishUpload, since the uploader reads lastError when it receives
    // uploadEnd.
    lastError_ = {error->kind(), error->isCanceled(), error->isRetrievable()};
    hasLastError_ = true;
    error->showApiError(true);
    finishUpload(false);
}

void DialogVersionCreateBackground::onVersionCreateFinished(std::unique_ptr<Kesv::FileUploadInfo> info)
{
    // An answer without info gets an empty object, so the next call is not handed a null pointer.
    uploadInfo_ = info ? std::move(info) : std::make_unique<Kesv::FileUploadInfo>();
    send<KesvEndpoint::FileUpload>({uploadInfo_.get(), nullptr},
                                   [this](Kesv::FileUploadInfo*) { onVersionUploadSourceFinished(); });
}

void DialogVersionCreateBackground::onVersionUploadSourceFinished()
{
    // Without this permission the version is still completed, only not applied, and the user is
    // told so first.
    const bool withApply = image_->hasPermission(Kesv::PermissionRole::moderator);
    if (!withApply) {
        const AppContext& context = AppContext::instance();
        QMessageBox box;
        box.setIcon(QMessageBox::Information);
        box.setText(context.artworkInfoText(uploadNotAppliedText));
        box.setInformativeText(context.artworkInfoText(uploadNotAppliedDetailText));
        box.setStandardButtons(QMessageBox::Ok);
        // The box runs an event loop, in which the job may have been aborted and even deleted.
        const QPointer<DialogVersionCreateBackground> alive(this);
        runCloudBox(box);
        // alive is tested first, because reading aborted_ of a deleted job would touch freed
        // memory.
        if (!alive || aborted_)
            return;
    }
    // The upload info is given away here; a later run gets a new one from its own version create
    // call.
    send<KesvEndpoint::ImageVersionCreateCompleted>(
        {version_.get(), std::move(uploadInfo_), withApply},
        [this](Kesv::ImageVersion*) { onVersionCreateCompletedFinished(); });
}

void DialogVersionCreateBackground::onVersionCreateCompletedFinished()
{
    send<KesvEndpoint::ResourceFetch>({image_.get()}, [this](Kesv::ResourceBase*) { finishUpload(true); });
}

void DialogVersionCreateBackground::finishUpload(bool success)
{
    succeeded_ = success;
    running_ = false;
    // The window's title no longer shows a running upload, also when the upload waits for a retry.
    if (windowObject_ && !window_->uploadWindowClosing())
        window_->refreshUploadTitle();
    // Read before version_ is reset, after which versionNumber() would answer -1.
    const int number = versionNumber();
    if (success) {
        image_.reset();
        version_.reset();
        ready_ = false;
    }
    if (!aborted_)
        emit uploadEnd(succeeded_, number, localUuid_);
}
