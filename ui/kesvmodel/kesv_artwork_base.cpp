#include "ui/kesvmodel/kesv_artwork_base.h"

#include <QJsonValue>

#include <cmath>

#include "app/service_endpoints.h"
#include "ui/kesvmodel/kesv_enums.h"

namespace Kesv {

namespace {
// The largest whole number a JSON double holds exactly; ids beyond it are not the service's.
constexpr double maxExactId = 9007199254740992.0;
} // namespace

qint64 jsonId(const QJsonObject& object, const QString& key, qint64 fallback)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return fallback;
    const double number = std::trunc(value.toDouble());
    if (!std::isfinite(number) || number < 1.0 || number > maxExactId)
        return fallback;
    return qint64(number);
}

QDateTime jsonDate(const QJsonObject& object, const QString& key)
{
    return QDateTime::fromString(object.value(key).toString(), Qt::ISODate);
}

ArtworkBase::ArtworkBase(int type, qint64 id, qint64 parentId) : type_(type), parentId_(parentId), id_(id)
{
}

void ArtworkBase::setOwnerId(qint64 id)
{
    ownerId_ = id;
    ownerTeam_ = Team();
}

QString ArtworkBase::displayTitle() const
{
    return QStringLiteral("[cloud] ") + (title_.isEmpty() ? QStringLiteral("Untitled") : title_);
}

int ArtworkBase::apiId() const
{
    return int(ApiFamily::drive);
}

QString ArtworkBase::path() const
{
    return basePath() + QString::number(id_) + QLatin1Char('/');
}

void ArtworkBase::exportToJson(QJsonObject& json) const
{
    json.insert(QStringLiteral("title"), title_);
    json.insert(QStringLiteral("description"), description_);
    // Only a creation names the owner and the copy source; an update keeps what the service holds.
    if (id_ <= 0) {
        json.insert(QStringLiteral("ownerId"), double(ownerId_));
        if (copyfromId_ > 0)
            json.insert(QStringLiteral("copyfromId"), double(copyfromId_));
    }
}

void ArtworkBase::importFromJson(const QJsonObject& json)
{
    markLoaded();
    importPermission(json);
    type_ = artworkTypeFromString(json.value(QStringLiteral("type")).toString());
    ownerId_ = jsonId(json, QStringLiteral("ownerId"));
    ownerTeam_ = Team();
    if (json.contains(QStringLiteral("owner")))
        ownerTeam_.importFromJson(json.value(QStringLiteral("owner")).toObject());
    copyfromId_ = jsonId(json, QStringLiteral("copyfromId"));
    title_ = json.value(QStringLiteral("title")).toString();
    description_ = json.value(QStringLiteral("description")).toString();
    id_ = jsonId(json, QStringLiteral("id"));
    contentId_ = json.value(QStringLiteral("contentId")).toString();
    if (contentId_.size() > maxContentIdLength)
        contentId_.clear();
    thumbnail_ = Thumbnail();
    if (const QJsonValue picture = json.value(QStringLiteral("thumbnail")); picture.isObject())
        thumbnail_.importFromJson(picture.toObject());
    createdAt_ = jsonDate(json, QStringLiteral("createdAt"));
    updatedAt_ = jsonDate(json, QStringLiteral("updatedAt"));
    appliedAt_ = jsonDate(json, QStringLiteral("appliedAt"));
    status_ = artworkStatusFromString(json.value(QStringLiteral("status")).toString());
    createdBy_ = User();
    updatedBy_ = User();
    appliedBy_ = User();
    createdById_ = jsonId(json, QStringLiteral("createdById"));
    updatedById_ = jsonId(json, QStringLiteral("updatedById"));
    appliedById_ = jsonId(json, QStringLiteral("appliedById"));
}

bool ArtworkBase::isNull() const
{
    return ResourceBase::isNull() || type_ == int(ArtworkType::none) || id_ <= 0;
}

bool ArtworkBase::setNull(bool null)
{
    const bool was = ResourceBase::setNull(null);
    if (null) {
        type_ = int(ArtworkType::none);
        id_ = -1;
        parentId_ = -1;
    }
    return was;
}

void ArtworkBase::mapTeams(const ResourceMapTemplate<qint64, Team>& teams)
{
    if (const auto owner = teams.constFind(ownerId_); owner != teams.constEnd())
        ownerTeam_ = *owner;
}

void ArtworkBase::mapUsers(const ResourceMapTemplate<qint64, User>& users)
{
    const struct {
        qint64 id;
        User& user;
    } pairs[] = {{createdById_, createdBy_}, {updatedById_, updatedBy_}, {appliedById_, appliedBy_}};
    for (const auto& pair : pairs) {
        if (const auto found = users.constFind(pair.id); found != users.constEnd())
            pair.user = *found;
    }
}

} // namespace Kesv
