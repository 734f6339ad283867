#include "ui/cloud/dialog_kesv_image_container_create_progress.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

#include "app/app_context.h"
#include "engine/base/msec_timer.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"

namespace {

// The service's answer while a new project is still being made.
const QString stillCreatingCode = QStringLiteral("R000001");
constexpr int serviceErrorKind = 3;

} // namespace

DialogKesvImageContainerCreateProgress::DialogKesvImageContainerCreateProgress(Kesv::ImageContainerBase* project,
                                                                               int pageCount, bool withCover,
                                                                               QWidget* parent)
    : QDialog(parent)
    , project_(project)
    , pageCount_(std::max(pageCount, 0))
    , coverCount_(withCover ? 1 : 0)
    , waitTimer_(new tolv::MsecTimer(this))
{
    waitTimer_->setSingleShot(true);
    waitTimer_->setCallback([this] { fetchContainer(); });
    setObjectName(QStringLiteral("DialogKesvImageContainerCreateProgress"));
    setModal(true);
    AppContext::removeHelpButton(this);
    label_message = new QLabel(AppContext::instance().comicProjectText(1100), this);
    progressBar = new QProgressBar(this);
    progressBar->setRange(0, pageCount_ + coverCount_ + 1);
    progressBar->setValue(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &DialogKesvImageContainerCreateProgress::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_message);
    layout->addWidget(progressBar);
    layout->addWidget(buttons);
}

DialogKesvImageContainerCreateProgress::~DialogKesvImageContainerCreateProgress()
{
    // The call goes before the records it fills.
    calls_.cancel();
}

void DialogKesvImageContainerCreateProgress::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (started_)
        return;
    started_ = true;
    createContainer();
}

void DialogKesvImageContainerCreateProgress::reject()
{
    calls_.cancel();
    waitTimer_->stop();
    QDialog::reject();
}

void DialogKesvImageContainerCreateProgress::step(const QString& message)
{
    label_message->setText(message);
    progressBar->setValue(progressBar->value() + 1);
}

void DialogKesvImageContainerCreateProgress::run(
    KesvApiProxy* proxy, void (DialogKesvImageContainerCreateProgress::*slot)(KesvApiError*, KesvApiProxy*))
{
    if (!calls_.run(proxy, this, slot))
        reject();
}

bool DialogKesvImageContainerCreateProgress::finishRunning(KesvApiProxy* proxy)
{
    return calls_.take(proxy);
}

void DialogKesvImageContainerCreateProgress::createContainer()
{
    run(new KesvResourceCreateProxy(project_, this), &DialogKesvImageContainerCreateProgress::onContainerCreated);
    step(AppContext::instance().comicProjectText(1101));
}

void DialogKesvImageContainerCreateProgress::onContainerCreated(KesvApiError* error, KesvApiProxy* proxy)
{
    if (!finishRunning(proxy))
        return;
    if (error) {
        fetched_.reset();
        // A reply beginning with "R" has been read into the project, which now carries its id.
        if (error->kind() == serviceErrorKind && error->code() == stillCreatingCode) {
            waitTimer_->start(retryWaitMsec);
            return;
        }
        error->showApiError(false);
        reject();
        return;
    }
    if (fetched_) {
        // The project becomes what the service stored, whole: its lengths and print format come in the
        // service's unit, so none of them may stay behind in the unit the form wrote.
        if (auto* comic = dynamic_cast<Kesv::Comic*>(project_))
            *comic = static_cast<const Kesv::Comic&>(*fetched_);
        else if (auto* draft = dynamic_cast<Kesv::DraftComic*>(project_))
            *draft = static_cast<const Kesv::DraftComic&>(*fetched_);
        fetched_.reset();
    }
    if (pageCount_ + coverCount_ <= 0) {
        accept();
        return;
    }
    createItem();
}

void DialogKesvImageContainerCreateProgress::fetchContainer()
{
    fetched_.reset(project_->clone());
    run(new KesvResourceFetchProxy(fetched_.get(), this), &DialogKesvImageContainerCreateProgress::onContainerCreated);
}

void DialogKesvImageContainerCreateProgress::createItem()
{
    currentItem_ = project_->newItem();
    if (!currentItem_) {
        reject();
        return;
    }
    currentItem_->setColorMode(project_->defaultColorMode());
    if (auto* item = dynamic_cast<Kesv::ComicItem*>(currentItem_.get())) {
        // Without a cover layout of the project, its cover is one image numbered 1.
        const bool cover = createdCount_ < coverCount_;
        item->setComicItemType(cover ? Kesv::ComicItem::cover : Kesv::ComicItem::page);
        item->setPageNumber(cover ? createdCount_ + 1 : createdCount_ - coverCount_ + 1);
    }
    run(new KesvResourceCreateProxy(currentItem_.get(), this), &DialogKesvImageContainerCreateProgress::onItemCreated);
    step(AppContext::instance().comicProjectText(1102).arg(createdCount_ + 1));
}

void DialogKesvImageContainerCreateProgress::onItemCreated(KesvApiError* error, KesvApiProxy* proxy)
{
    if (!finishRunning(proxy))
        return;
    if (error) {
        error->showApiError(false);
        reject();
        return;
    }
    currentItem_.reset();
    ++createdCount_;
    if (createdCount_ < pageCount_ + coverCount_)
        createItem();
    else
        accept();
}
