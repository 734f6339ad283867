#include "ui/cloud/dialog_kesv_artwork_clone.h"

#include "app/app_context.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_file_save_cloud.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/kesv_artwork.h"

namespace {

// Account texts.
constexpr int acquiringSourceText = 8326;  // "Acquiring info from source work."
constexpr int copyInProgressText = 8327;   // "Copy in progress."
constexpr int copyOfWorkText = 8328;       // "Copy of Work"
constexpr int waitingForServerText = 8203; // "Waiting for the cloud server."
constexpr int networkAccessTitle = 2000;   // "Network Access"

// The save form asks where a copy goes.
constexpr int copyDestinationPurpose = 1;

// What the service says of an artwork it has taken but not finished.
enum class MakingStatus { reserved = 1, processing = 2 };

bool isStillMaking(const KesvApiError* error)
{
    return error && error->code().startsWith(QLatin1Char('R'));
}

} // namespace

DialogKesvArtworkClone::DialogKesvArtworkClone(const Kesv::Artwork& source, QWidget* parent)
    : DialogNetworkProgressAccess(AppContext::instance().accountText(acquiringSourceText), parent),
      copy_(source.isNull() ? nullptr : source.create())
{
    setWindowTitle(AppContext::instance().accountText(networkAccessTitle));
    progressBar->hide();
    setPollAsk([this] { pollCopy(); });
}

DialogKesvArtworkClone::~DialogKesvArtworkClone()
{
    // The running call reads into the copy: it goes first.
    cancelRunning();
}

void DialogKesvArtworkClone::startNetworkAccess()
{
    if (!copy_) {
        reject();
        return;
    }
    fetchSource();
}

void DialogKesvArtworkClone::fetchSource()
{
    runStep<KesvEndpoint::ResourceFetch>({copy_.get()}, [this](Kesv::ResourceBase*) { fetched(); });
}

void DialogKesvArtworkClone::fetched()
{
    // Written as a new artwork made from the source.
    copy_->setCopyfromId(copy_->id());
    copy_->setId(-1);
    const AppContext& context = AppContext::instance();
    DialogFileSaveCloud form;
    form.setWindowTitle(context.accountText(copyOfWorkText));
    form.setPurpose(copyDestinationPurpose);
    form.setTitle(copy_->title());
    form.setDescription(copy_->description());
    const int answer = formRunner ? formRunner(form) : runCloudDialog(form);
    if (answer != QDialog::Accepted) {
        reject();
        return;
    }
    copy_->setTitle(form.title());
    copy_->setDescription(form.description());
    copy_->setOwnerId(form.teamId());
    setMessage(context.accountText(copyInProgressText));
    runCall<KesvEndpoint::ResourceCreate>(
        {copy_.get()}, [this](KesvResultOf<KesvEndpoint::ResourceCreate> result) { created(result.error()); });
}

void DialogKesvArtworkClone::created(KesvApiError* error)
{
    if (error && !isStillMaking(error)) {
        error->showApiError(false);
        reject();
        return;
    }
    setMessage(AppContext::instance().accountText(waitingForServerText));
    if (!error) {
        accept();
        return;
    }
    // Taken but not made yet: asked for at once, then after waits that grow.
    keepNotReady(*error);
    newId_ = copy_->id();
    startPoll();
    pollCopy();
}

void DialogKesvArtworkClone::pollCopy()
{
    copy_->setId(newId_);
    runCall<KesvEndpoint::ResourceFetch>(
        {copy_.get()}, [this](KesvResultOf<KesvEndpoint::ResourceFetch> result) { polled(result.error()); });
}

void DialogKesvArtworkClone::polled(KesvApiError* error)
{
    if (!error) {
        accept();
        return;
    }
    keepNotReady(*error);
    const int status = copy_->status();
    if (isStillMaking(error) || status == int(MakingStatus::reserved) || status == int(MakingStatus::processing)) {
        waitAndAsk();
        return;
    }
    error->showApiError(false);
    reject();
}
