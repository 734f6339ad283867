#include "ui/kesvmodel/kesv_artwork.h"

#include <array>

#include "app/service_endpoints.h"
#include "ui/kesvmodel/kesv_enums.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_material.h"

namespace Kesv {

namespace {

// A new record of the concrete class of an artwork type, with the id; null for a type outside 1 to 6.
std::unique_ptr<ArtworkBase> newArtworkOfType(int type, qint64 id)
{
    switch (ArtworkType(type)) {
    case ArtworkType::illustration:
        return std::make_unique<Illustration>(id);
    case ArtworkType::comic:
        return std::make_unique<Comic>(id);
    case ArtworkType::comicItem:
        return std::make_unique<ComicItem>(id);
    case ArtworkType::draftComic:
        return std::make_unique<DraftComic>(id);
    case ArtworkType::draftComicItem:
        return std::make_unique<DraftComicItem>(id);
    case ArtworkType::material:
        // The material type is not in a generic entry: it comes with the fetch.
        return std::make_unique<Material>(0, -1);
    case ArtworkType::none:
        break;
    }
    return nullptr;
}

} // namespace

Artwork::Artwork(int type, qint64 id, qint64 parentId) : ArtworkBase(type, id, parentId)
{
}

QString Artwork::basePath() const
{
    return QStringLiteral("artworks/");
}

void Artwork::importFromJson(const QJsonObject& json)
{
    ArtworkBase::importFromJson(json);
    storageUsage_.importFromJson(json.value(QStringLiteral("storageUsage")).toObject());
    annotation_.importFromJson(json);
}

std::unique_ptr<ArtworkBase> Artwork::create() const
{
    std::unique_ptr<ArtworkBase> made = newArtworkOfType(type(), id());
    if (!made)
        return nullptr;
    // The whole artwork part comes across, the item's book and the flags with it.
    static_cast<ArtworkBase&>(*made) = *this;
    made->setLoaded(false);
    return made;
}

} // namespace Kesv
