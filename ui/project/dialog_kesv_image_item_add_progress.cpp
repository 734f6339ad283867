/*
 * Runs the steps between a described page and its open canvas: create the item on the service,
 * wait until it is ready, then hand over to the variant's afterItemCreated. Every answer to the
 * create or to a later ask passes through settleAnswer, which decides between the variant's step,
 * a failure and another ask. The dialog ends by accept once keepCanvas has stored a result, or by
 * reject, which also sets the flag that late callbacks test. The container, item and host are
 * plain pointers used across asynchronous calls, so they have to outlive the dialog's run.
 */
#include "ui/project/dialog_kesv_image_item_add_progress.h"

#include <QMessageBox>

#include "app/app_context.h"
#include "engine/base/msec_timer.h"
#include "engine/document/manga_document.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_child.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"

namespace {

enum class ProgressText { preparing = 1100, creatingItem = 1103, retrievingData = 1107 };
enum class SizeText { tooLarge = 8208, overBy = 8209 };

QString progressText(ProgressText id)
{
    return AppContext::instance().comicProjectText(int(id));
}

// A null error gives false, so callers have to deal with success first. Only the first letter
// counts, and its case matters: a code starting with "R" is busy, one starting with "r" is a
// refusal.
bool asksToRetry(const KesvApiError* error)
{
    return error && error->code().startsWith(QLatin1Char('R'));
}

} // namespace

DialogKesvImageItemAddProgressBase::DialogKesvImageItemAddProgressBase(Kesv::ImageContainerBase* container,
                                                                       Kesv::ImageItemBase* item, QWidget* parent)
    : DialogNetworkAccess(QString(), 0, parent), container_(container), item_(item),
      pollTimer_(new tolv::MsecTimer(this))
{
    setObjectName(QStringLiteral("DialogKesvImageItemAddProgress"));
    // Single-shot because each busy answer sets its own wait; a repeating timer could send a new
    // ask while the last one was still unanswered.
    pollTimer_->setSingleShot(true);
    pollTimer_->setCallback([this] { askAgain(); });
    setMessage(progressText(ProgressText::preparing));
}

DialogKesvImageItemAddProgressBase::~DialogKesvImageItemAddProgressBase()
{
    // The calls go before the records they fill.
    abortAll();
}

// The flag is set before anything else, so a callback that arrives during the close neither opens
// a canvas nor starts the timer again.
void DialogKesvImageItemAddProgressBase::reject()
{
    // A wait between asks ends here; an ask under way is aborted by the close.
    cancelled_ = true;
    pollTimer_->stop();
    DialogNetworkAccess::reject();
}

void DialogKesvImageItemAddProgressBase::createItem()
{
    if (!item_) {
        reject();
        return;
    }
    // The call works on item_ itself, so the callback passes on only the error.
    kesvCall<KesvEndpoint::ResourceCreate>(
        this, {item_}, [this](KesvResultOf<KesvEndpoint::ResourceCreate> created) { onItemCreated(created.error()); },
        {.registry = this, .key = {}});
    stepProgress(progressText(ProgressText::creatingItem));
}

// createdId_ has to be saved before the first askAgain, which writes it back into the item. The
// poll starts here, not when the create was sent.
void DialogKesvImageItemAddProgressBase::onItemCreated(KesvApiError* error)
{
    if (!settleAnswer(error))
        return;
    // The busy answer still carried the new item, id and all: it is asked for at once, then after
    // each busy answer again.
    createdId_ = item_->id();
    poll_.start();
    askAgain();
}

// A null error runs the variant's step, a code such as "R1" returns true, and another code closes
// the dialog through failWith. After a cancel even a successful answer is dropped, so no canvas
// opens for a dialog the user has left.
bool DialogKesvImageItemAddProgressBase::settleAnswer(KesvApiError* error)
{
    if (cancelled_)
        return false;
    if (!error) {
        afterItemCreated();
        return false;
    }
    if (!asksToRetry(error)) {
        failWith(error);
        return false;
    }
    return true;
}

void DialogKesvImageItemAddProgressBase::askAgain()
{
    if (cancelled_)
        return;
    item_->setId(createdId_);
    kesvCall<KesvEndpoint::ResourceFetch>(
        this, {item_}, [this](KesvResultOf<KesvEndpoint::ResourceFetch> polled) { onItemPolled(polled.error()); },
        {.registry = this, .key = {}});
}

void DialogKesvImageItemAddProgressBase::pollLater(KesvApiError* error)
{
    // A negative wait means the time is used up, so it must be caught before it reaches the timer.
    const int64_t wait = poll_.nextWaitMsec();
    if (wait < 0) {
        // The service stayed busy past the deadline: its last word is what the user gets.
        failWith(error);
        return;
    }
    pollTimer_->start(wait);
}

// Waits before the next ask, unlike onItemCreated, which asks at once. From here askAgain and this
// method alternate until settleAnswer returns false or the deadline passes.
void DialogKesvImageItemAddProgressBase::onItemPolled(KesvApiError* error)
{
    if (settleAnswer(error))
        pollLater(error);
}

// A null error still closes the dialog, just without a message.
void DialogKesvImageItemAddProgressBase::failWith(KesvApiError* error)
{
    if (error)
        error->showApiError(false);
    reject();
}

void DialogKesvImageItemAddProgressBase::createBlankCanvas()
{
    // Without a host the dialog is rejected here and resultCanvas_ stays null, which is why
    // callers test resultCanvas() before they accept.
    if (!host_) {
        reject();
        return;
    }
    // The host's document area takes the canvas over when it is set up.
    auto* canvas = new WidgetChild(host_, nullptr);
    canvas->cloud().initFromCloudImage(container_, item_);
    keepCanvas(canvas);
}

WidgetChild* DialogKesvImageItemAddProgressBase::openCanvas(const QString& path)
{
    if (!host_)
        return nullptr;
    // The host answers only yes or no, so the new canvas is found by comparing the current one
    // before and after. If the same canvas is still current the result is null, and that canvas is
    // not relinked to the new item.
    const WidgetChild* before = host_->currentChild();
    if (!host_->openDocumentPath(path, false, false))
        return nullptr;
    WidgetChild* opened = host_->currentChild();
    return opened != before ? opened : nullptr;
}

void DialogKesvImageItemAddProgressBase::keepCanvas(WidgetChild* canvas)
{
    // The version number is read at this moment, so the link must wait until the service has
    // filled the item.
    canvas->cloud().setCloudImage(item_, item_->latestVersion().versionNumber(), true);
    resultCanvas_ = canvas;
}

DialogKesvImageItemAddProgressNone::DialogKesvImageItemAddProgressNone(Kesv::ImageContainerBase* container,
                                                                       Kesv::ImageItemBase* item, QWidget* parent)
    : DialogKesvImageItemAddProgressBase(container, item, parent)
{
}

void DialogKesvImageItemAddProgressNone::afterItemCreated()
{
    createBlankCanvas();
    if (resultCanvas())
        accept();
}

DialogKesvImageItemAddProgressCloud::DialogKesvImageItemAddProgressCloud(Kesv::ImageContainerBase* container,
                                                                         Kesv::ImageItemBase* item, QWidget* parent)
    : DialogKesvImageItemAddProgressBase(container, item, parent)
{
}

void DialogKesvImageItemAddProgressCloud::fetchFile()
{
    // This refers into the item, and the address of its source file goes to the download below, so
    // the item must stay alive until the answer comes.
    Kesv::ImageVersion& latest = item()->latestVersion();
    // The service may not have copied the files yet: the page starts blank, linked all the same.
    if (latest.isNull() || !latest.filesLoaded()) {
        createBlankCanvas();
        if (resultCanvas())
            accept();
        return;
    }
    const QString folder = tempFolderPath();
    if (folder.isEmpty()) {
        reject();
        return;
    }
    const auto fetched = [this](KesvResultOf<KesvEndpoint::FileDownload> result) {
        if (result)
            openFile(result.record());
        else
            failWith(result.error());
    };
    kesvCall<KesvEndpoint::FileDownload>(this, {&latest.sourceFile(), folder + QStringLiteral("cloud-open")}, fetched,
                                         {.registry = this, .key = {}});
    stepProgress(progressText(ProgressText::retrievingData));
}

void DialogKesvImageItemAddProgressCloud::openFile(Kesv::FileBase* file)
{
    // The open comes before the removal because it reads the path that is then deleted. A null
    // file ends like a failed open, in reject.
    WidgetChild* canvas = file ? openCanvas(file->localFilePath()) : nullptr;
    // The download was only the way in, whether it opened or not.
    if (file)
        file->removeLocalFile();
    if (!canvas) {
        reject();
        return;
    }
    keepCanvas(canvas);
    accept();
}

DialogKesvImageItemAddProgressFile::DialogKesvImageItemAddProgressFile(Kesv::ImageContainerBase* container,
                                                                       Kesv::ImageItemBase* item,
                                                                       const QString& localFilePath, QWidget* parent)
    : DialogKesvImageItemAddProgressBase(container, item, parent), localFilePath_(localFilePath)
{
}

void DialogKesvImageItemAddProgressFile::afterItemCreated()
{
    WidgetChild* canvas = openCanvas(localFilePath_);
    if (!canvas) {
        reject();
        return;
    }
    const tolv::CMangaDocument& document = canvas->document();
    // One side over the limit is enough for the warning, and a side exactly at the limit passes.
    // The box's answer is not used: the page is linked and accepted either way.
    if (document.width > WidgetChild::maxCloudSide || document.height > WidgetChild::maxCloudSide) {
        const AppContext& context = AppContext::instance();
        const QString limit = QString::number(WidgetChild::maxCloudSide);
        QMessageBox box;
        box.setIcon(QMessageBox::Warning);
        box.setText(context.accountText(int(SizeText::tooLarge)));
        box.setInformativeText(context.accountText(int(SizeText::overBy)).arg(limit, limit));
        box.setStandardButtons(QMessageBox::Yes);
        runCloudBox(box);
    }
    // The file's own cloud link, if any, gives way to the new page's.
    keepCanvas(canvas);
    accept();
}
