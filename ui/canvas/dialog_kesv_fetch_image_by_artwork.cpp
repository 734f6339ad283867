#include "ui/canvas/dialog_kesv_fetch_image_by_artwork.h"

#include <QFileInfo>
#include <QProgressBar>

#include "engine/document/manga_document.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_permission_role.h"

namespace {

// The path of a canvas that was never saved, which its title shows alone.
const QString fetchUntitledName = QStringLiteral("Untitled");

// The copy to ask the service about: a list entry becomes the record of its kind, which is read from
// that kind's own collection and comes back as that kind; other artworks are copied as they are.
std::unique_ptr<Kesv::ArtworkBase> fetchedArtworkCopy(const Kesv::ResourceBase& resource)
{
    if (const auto* entry = dynamic_cast<const Kesv::Artwork*>(&resource))
        return entry->create();
    std::unique_ptr<Kesv::ResourceBase> copy(resource.clone());
    if (auto* artwork = dynamic_cast<Kesv::ArtworkBase*>(copy.get())) {
        copy.release();
        return std::unique_ptr<Kesv::ArtworkBase>(artwork);
    }
    return nullptr;
}

} // namespace

DialogKesvFetchImageByArtwork::DialogKesvFetchImageByArtwork(const QString& message, const Kesv::ResourceBase& artwork,
                                                             QWidget* parent)
    : DialogNetworkProgressAccess(message, parent), artwork_(fetchedArtworkCopy(artwork)),
      image_(createImage(artwork_.get()))
{
    // One call with nothing to count: the bar only shows that the window waits.
    progressBar->setRange(0, 0);
}

DialogKesvFetchImageByArtwork::~DialogKesvFetchImageByArtwork()
{
    // The call reads into the artwork: it goes first.
    cancelRunning();
}

std::unique_ptr<Kesv::ImageBase> DialogKesvFetchImageByArtwork::createImage(const Kesv::ArtworkBase* artwork)
{
    if (!artwork)
        return nullptr;
    switch (Kesv::ArtworkType(artwork->type())) {
    case Kesv::ArtworkType::illustration:
        return std::make_unique<Kesv::Illustration>(artwork->id());
    case Kesv::ArtworkType::comicItem:
        return std::make_unique<Kesv::ComicItem>(artwork->id());
    case Kesv::ArtworkType::draftComicItem:
        return std::make_unique<Kesv::DraftComicItem>(artwork->id());
    default:
        return nullptr;
    }
}

void DialogKesvFetchImageByArtwork::startNetworkAccess()
{
    // An artwork without a place on the service (no id, an item without its book) cannot be asked for.
    if (!artwork_ || artwork_->id() <= 0 || artwork_->path().isEmpty()) {
        reject();
        return;
    }
    askedId_ = artwork_->id();
    askedType_ = artwork_->type();
    runStep<KesvEndpoint::ResourceFetch>({artwork_.get()}, [this](Kesv::ResourceBase*) { onArtworkFetched(); });
}

void DialogKesvFetchImageByArtwork::onArtworkFetched()
{
    std::unique_ptr<Kesv::ResourceBase> copy(artwork_->clone());
    auto* fetched = dynamic_cast<Kesv::ImageBase*>(copy.get());
    if (!fetched) {
        image_.reset();
        reject();
        return;
    }
    // A reply that leaves out the id or the kind, or names another artwork, would link a canvas to an
    // image that is not the one asked for: it counts as not obtained, like a failed call.
    if (fetched->id() != askedId_ || fetched->type() != askedType_) {
        qWarning("The service answered about another artwork than %lld", askedId_);
        reject();
        return;
    }
    copy.release();
    image_.reset(fetched);
    obtained_ = true;
    accept();
}

void DialogKesvFetchImageByArtwork::reject()
{
    DialogNetworkProgressAccess::reject();
    if (image_ && !obtained_)
        image_->setRequesterPermission(int(Kesv::PermissionRole::none));
}

void DialogKesvFetchImageByArtwork::applyToWindow(WidgetChild& window) const
{
    if (!image_)
        return;
    const QString keptPath = window.documentPath();
    window.cloud().setCloudImage(image_.get(), canvasEngine(window).document->version, true);
    if (image_->requesterPermission() != int(Kesv::PermissionRole::none))
        return;
    // Not obtained: the canvas stays the local file it was, under that file's name and folder.
    window.setDocumentPath(keptPath);
    const QFileInfo file(keptPath);
    QString title = file.fileName();
    if (title != fetchUntitledName)
        title += QStringLiteral(" - ") + file.absolutePath();
    window.setWindowTitle(title);
}
