#include "ui/kesvmodel/kesv_artwork.h"

#include <QJsonArray>

#include <array>
#include <limits>

#include "app/service_endpoints.h"
#include "ui/kesvmodel/kesv_enums.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"

namespace Kesv {

namespace {

enum class ArtworkKind { illustration = 1, comic, comicItem, draftComic, draftComicItem };

// The ordering words in the order of their values, from 1.
constexpr std::array<const char*, 14> orderingNames = {
    "title",         "title__desc",         "createdAt",       "createdAt__desc",      "updatedAt",
    "updatedAt__desc", "updatedBy",         "updatedBy__desc", "appliedAt",            "appliedAt__desc",
    "appliedBy",     "appliedBy__desc",     "lastAnnotatedAt", "lastAnnotatedAt__desc"};

QDateTime jsonDate(const QJsonObject& json, const QString& key)
{
    return QDateTime::fromString(json.value(key).toString(), Qt::ISODate);
}

int clampedCount(qint64 value, int fallback)
{
    if (value < 0 || value > std::numeric_limits<int>::max())
        return fallback;
    return int(value);
}

} // namespace

void ArtworkAnnotation::importFromJson(const QJsonObject& json)
{
    lastAnnotatedAt = jsonDate(json, QStringLiteral("lastAnnotatedAt"));
    requesterNumberOfUnreadAnnotations =
        clampedCount(jsonInt32Or(json, QStringLiteral("requesterNumberOfUnreadAnnotations"), -1), -1);
}

Artwork::Artwork(int type, qint64 id, qint64 parentId)
{
    setType(type);
    setId(id);
    setParentId(parentId);
}

int Artwork::apiId() const
{
    return int(ApiFamily::drive);
}

QString Artwork::basePath() const
{
    return QStringLiteral("artworks/");
}

QString Artwork::path() const
{
    return basePath() + QStringLiteral("%1/").arg(id());
}

void Artwork::exportToJson(QJsonObject& json) const
{
    if (id() <= 0)
        json.insert(QStringLiteral("ownerId"), ownerId());
    json.insert(QStringLiteral("title"), title());
    json.insert(QStringLiteral("description"), description_);
}

void Artwork::importFromJson(const QJsonObject& json)
{
    markLoaded();
    importPermission(json);
    setType(artworkTypeFromString(json.value(QStringLiteral("type")).toString()));
    setOwnerId(jsonIntegerOr(json, QStringLiteral("ownerId"), -1));
    setTitle(json.value(QStringLiteral("title")).toString());
    description_ = json.value(QStringLiteral("description")).toString();
    setId(jsonIntegerOr(json, QStringLiteral("id"), -1));
    updatedAt_ = jsonDate(json, QStringLiteral("updatedAt"));
    status_ = artworkStatusFromString(json.value(QStringLiteral("status")).toString());
    annotation_.importFromJson(json);
    thumbnail_ = ImageFile();
    if (const QJsonValue picture = json.value(QStringLiteral("thumbnail")); picture.isObject())
        thumbnail_.importFromJson(picture.toObject());
    importContentId(json);
    if (id() <= 0)
        setNull(true);
}

void Artwork::mapTeams(const TeamMap& teams)
{
    if (const auto owner = teams.constFind(ownerId()); owner != teams.constEnd())
        ownerTeam_ = *owner;
}

std::unique_ptr<ResourceBase> Artwork::create() const
{
    std::unique_ptr<ResourceBase> made;
    ArtworkBase* base = nullptr;
    switch (ArtworkKind(type())) {
    case ArtworkKind::illustration: {
        auto* image = new Illustration(id());
        image->setDescription(description_);
        base = image;
        made.reset(image);
        break;
    }
    case ArtworkKind::comicItem:
    case ArtworkKind::draftComicItem: {
        BookItemBase* item = type() == int(ArtworkKind::comicItem) ? static_cast<BookItemBase*>(new ComicItem(id()))
                                                                   : new DraftComicItem(id());
        item->setDescription(description_);
        base = item;
        made.reset(item);
        break;
    }
    case ArtworkKind::comic:
    case ArtworkKind::draftComic: {
        ImageContainerBase* book = type() == int(ArtworkKind::comic) ? static_cast<ImageContainerBase*>(new Comic(id()))
                                                                    : new DraftComic(id());
        book->setDescription(description_);
        base = book;
        made.reset(book);
        break;
    }
    default:
        return nullptr;
    }
    *base = *this;
    made->setNull(isNull());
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
