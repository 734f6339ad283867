#include "ui/cloud/dialog_kesv_image_container_create_progress.h"

#include <algorithm>

#include "app/app_context.h"
#include "ui/common/catalog_text.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"

namespace {

// The service's answer while a new project is still being made.
const QString stillCreatingCode = QStringLiteral("R000001");

enum class ContainerCreateText { preparing = 1100, creatingProject = 1101, creatingPage = 1102 };
constexpr auto containerCreateText = catalogText<&AppContext::comicProjectText, ContainerCreateText>;

} // namespace

DialogKesvImageContainerCreateProgress::DialogKesvImageContainerCreateProgress(Kesv::ImageContainerBase* project,
                                                                               int pageCount, bool withCover,
                                                                               QWidget* parent)
    : DialogNetworkProgressAccess(containerCreateText(ContainerCreateText::preparing), parent), project_(project),
      pageCount_(std::max(pageCount, 0)), coverCount_(withCover ? 1 : 0)
{
    setObjectName(QStringLiteral("DialogKesvImageContainerCreateProgress"));
    setProgressSteps(pageCount_ + coverCount_ + 1, 0);
    setPollAsk([this] { fetchContainer(); });
}

DialogKesvImageContainerCreateProgress::~DialogKesvImageContainerCreateProgress()
{
    // The call goes before the records it fills.
    cancelRunning();
}

void DialogKesvImageContainerCreateProgress::startNetworkAccess()
{
    createContainer();
}

void DialogKesvImageContainerCreateProgress::createContainer()
{
    startPoll();
    runCall<KesvEndpoint::ResourceCreate>(
        {project_}, [this](KesvResultOf<KesvEndpoint::ResourceCreate> result) { onContainerCreated(result.error()); });
    setMessage(containerCreateText(ContainerCreateText::creatingProject));
    stepProgress();
}

void DialogKesvImageContainerCreateProgress::onContainerCreated(KesvApiError* error)
{
    if (error) {
        fetched_.reset();
        // A reply beginning with "R" has been read into the project, which now carries its id.
        if (error->kind() == KesvApiError::serviceKind && error->code() == stillCreatingCode) {
            keepNotReady(*error);
            waitAndAsk();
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
    runCall<KesvEndpoint::ResourceFetch>({fetched_.get()}, [this](KesvResultOf<KesvEndpoint::ResourceFetch> result) {
        onContainerCreated(result.error());
    });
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
    runStep<KesvEndpoint::ResourceCreate>({currentItem_.get()}, [this](Kesv::ResourceBase*) { onItemCreated(); });
    setMessage(containerCreateText(ContainerCreateText::creatingPage).arg(createdCount_ + 1));
    stepProgress();
}

void DialogKesvImageContainerCreateProgress::onItemCreated()
{
    currentItem_.reset();
    ++createdCount_;
    if (createdCount_ < pageCount_ + coverCount_)
        createItem();
    else
        accept();
}
