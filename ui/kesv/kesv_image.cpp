/*
 * Carries a cloud image between its JSON form and the fields a canvas needs, and builds its
 * address. The shared base does the reading and writing, while the two kinds supply the artwork
 * type and the collection their address starts with. An id of 0 or less marks an image that is not
 * on the service yet, which changes what is exported.
 */
#include "ui/kesv/kesv_image.h"

#include <QJsonObject>

#include <limits>

#include "app/service_endpoints.h"
#include "ui/kesv/kesv_enums.h"

namespace Kesv {

namespace {
// The first two are artwork types, the next four are comic item types. The two numberings are
// separate, so equal numbers do not mean the same thing.
constexpr int illustrationType = 1;
constexpr int comicItemArtworkType = 3;
constexpr int cover = 2;
constexpr int firstCover = 4;
constexpr int coverPairFront = 8;
constexpr int coverPairBack = 9;
constexpr int maxColorMode = 3;
} // namespace

ImageBase::ImageBase(int type, qint64 id)
{
    setType(type);
    setId(id);
}

int ImageBase::apiId() const
{
    return int(ApiFamily::drive);
}

QString ImageBase::path() const
{
    // Illustration 42 gives "illustrations/42/"; item 42 of comic 7 gives "comics/7/items/42/".
    return basePath() + QStringLiteral("%1/").arg(id());
}

void ImageBase::exportToJson(QJsonObject& json) const
{
    if (id() <= 0)
        json.insert(QStringLiteral("ownerId"), ownerId());
    json.insert(QStringLiteral("title"), title());
    json.insert(QStringLiteral("description"), description_);
    json.insert(QStringLiteral("colorMode"), colorMode_);
}

void ImageBase::importFromJson(const QJsonObject& json)
{
    markLoaded();
    setType(Kesv::artworkTypeFromString(json.value(QStringLiteral("type")).toString()));
    setId(jsonIntegerOr(json, QStringLiteral("id"), -1));
    setOwnerId(jsonIntegerOr(json, QStringLiteral("ownerId"), -1));
    setTitle(json.value(QStringLiteral("title")).toString());
    description_ = json.value(QStringLiteral("description")).toString();
    const qint64 mode = jsonIntegerOr(json, QStringLiteral("colorMode"), 1);
    // Anything outside 1 to 3 becomes 1. The test runs on the 64-bit value because narrowing first
    // could turn 4294967298 into a valid-looking 2.
    colorMode_ = mode >= 1 && mode <= maxColorMode ? int(mode) : 1;
    // A version number the service cannot mean is no version.
    const QJsonObject latest = json.value(QStringLiteral("latestVersion")).toObject();
    const qint64 version = jsonIntegerOr(latest, QStringLiteral("versionNumber"), -1);
    latestVersion_.setVersionNumber(version >= 0 && version <= std::numeric_limits<int>::max() ? int(version) : -1);
    importPermission(json);
}

Illustration::Illustration(qint64 id, bool)
    : ImageBase(illustrationType, id)
{
}

QString Illustration::basePath() const
{
    return QStringLiteral("illustrations/");
}

ComicItem::ComicItem(qint64 id, bool)
    : ImageBase(comicItemArtworkType, id)
{
}

QString ComicItem::basePath() const
{
    return QStringLiteral("comics/%1/items/").arg(parentId());
}

bool ComicItem::isCover() const
{
    // Types 2 and 4 to 10 are covers; 3 lies between them but is a nonpage, hence the two tests.
    // The initial 0 is no cover either.
    return comicItemType_ == cover || (comicItemType_ >= firstCover && comicItemType_ <= spine);
}

bool ComicItem::isCoverPair() const
{
    // Both values also lie in the range isCover() accepts, so a pair answers true to both
    // questions.
    return comicItemType_ == coverPairFront || comicItemType_ == coverPairBack;
}

} // namespace Kesv
