#include "ui/kesvmodel/kesv_artwork.h"

#include <QJsonArray>

#include <array>

#include "app/service_endpoints.h"
#include "ui/kesvmodel/kesv_enums.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_material.h"

namespace Kesv {

namespace {

// The ordering words in the order of their values, from 1.
constexpr std::array<const char*, 14> orderingNames = {
    "title",         "title__desc",         "createdAt",       "createdAt__desc",      "updatedAt",
    "updatedAt__desc", "updatedBy",         "updatedBy__desc", "appliedAt",            "appliedAt__desc",
    "appliedBy",     "appliedBy__desc",     "lastAnnotatedAt", "lastAnnotatedAt__desc"};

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

Artwork::Artwork(int type, qint64 id, qint64 parentId)
    : ArtworkBase(type, id, parentId)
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

QString orderingToString(int ordering)
{
    if (ordering < 1 || ordering > int(orderingNames.size()))
        return QString();
    return QLatin1String(orderingNames[size_t(ordering) - 1]);
}

int ArtworkList::apiId() const
{
    return int(ApiFamily::drive);
}

QString ArtworkList::basePath() const
{
    return Artwork().basePath();
}

bool ArtworkList::isSupportedOrdering(int ordering)
{
    // Every order but the creation time.
    constexpr int createdAt = 3;
    constexpr int createdAtDescending = 4;
    constexpr int last = 14;
    return ordering >= 1 && ordering <= last && ordering != createdAt && ordering != createdAtDescending;
}

void ArtworkList::exportToJson(QJsonObject& json) const
{
    ResourceListBase::exportToJson(json);
    if (isSupportedOrdering(ordering_))
        json.insert(QStringLiteral("ordering"), orderingToString(ordering_));
    if (!ownerFilters_.isEmpty()) {
        QJsonArray owners;
        for (qint64 owner : ownerFilters_)
            owners.append(double(owner));
        json.insert(QStringLiteral("ownerFilters"), owners);
    }
    if (!typeFilters_.isEmpty()) {
        QJsonArray types;
        for (int type : typeFilters_) {
            const QString name = artworkTypeToString(type);
            if (!name.isEmpty())
                types.append(name);
        }
        json.insert(QStringLiteral("typeFilters"), types);
    }
    if (hasUnreadAnnotations_)
        json.insert(QStringLiteral("hasUnreadAnnotations"), true);
    if (!keyword_.isEmpty())
        json.insert(QStringLiteral("keyword"), keyword_);
}

void ArtworkList::importFromJson(const QJsonObject& json)
{
    setTotalItems(replyTotalItems(json));
    const QJsonArray items = json.value(QStringLiteral("items")).toArray();
    for (const QJsonValue& element : items) {
        if (items_.size() >= maxItems)
            break;
        if (!element.isObject())
            continue;
        Artwork artwork;
        artwork.importFromJson(element.toObject());
        items_.append(artwork);
    }
    mapTeams(relatedTeams(json));
}

void ArtworkList::mapTeams(const TeamMap& teams)
{
    for (Artwork& artwork : items_)
        artwork.mapTeams(teams);
}

} // namespace Kesv
