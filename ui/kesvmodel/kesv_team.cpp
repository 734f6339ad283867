#include "ui/kesvmodel/kesv_team.h"

#include <QJsonArray>

#include "app/service_endpoints.h"

namespace Kesv {

int Team::apiId() const
{
    return int(ApiFamily::drive);
}

QString Team::basePath() const
{
    return QStringLiteral("teams/");
}

QString Team::path() const
{
    return id_ > 0 ? basePath() + QStringLiteral("%1/").arg(id_) : basePath();
}

void Team::exportToJson(QJsonObject& json) const
{
    json.insert(QStringLiteral("name"), name_);
    json.insert(QStringLiteral("description"), description_);
}

void Team::importFromJson(const QJsonObject& json)
{
    if (json.contains(QStringLiteral("url")))
        url_ = QUrl(json.value(QStringLiteral("url")).toString(), QUrl::TolerantMode);
    markLoaded();
    id_ = jsonInteger(json, QStringLiteral("id"));
    name_ = json.value(QStringLiteral("name")).toString().left(maxNameLength);
    description_ = json.value(QStringLiteral("description")).toString();
    storageQuotaExceeded_ = json.value(QStringLiteral("isStorageQuotaExceeded")).toBool();
    storageQuotaWarning_ = json.value(QStringLiteral("isStorageQuotaWarning")).toBool();
    requesterPermissionSuspended_ = json.value(QStringLiteral("requesterPermissionSuspended")).toBool();
    thumbnail_ = ImageFile();
    if (const QJsonValue picture = json.value(QStringLiteral("thumbnail")); picture.isObject())
        thumbnail_.importFromJson(picture.toObject());
    importPermission(json);
}

bool Team::setNull(bool null)
{
    if (null)
        id_ = -1;
    return ResourceBase::setNull(null);
}

int TeamList::apiId() const
{
    return Team().apiId();
}

QString TeamList::basePath() const
{
    return Team().basePath();
}

void TeamList::importFromJson(const QJsonObject& json)
{
    setTotalItems(replyTotalItems(json));
    const QJsonArray items = json.value(QStringLiteral("items")).toArray();
    for (const QJsonValue& element : items) {
        if (items_.size() >= maxItems)
            break;
        if (!element.isObject())
            continue;
        Team team;
        team.importFromJson(element.toObject());
        // A team without an id cannot own anything.
        if (team.id() > 0)
            items_.append(team);
    }
}

TeamMap relatedTeams(const QJsonObject& body)
{
    TeamMap teams;
    teams.importFromJsonArray(body.value(QStringLiteral("relatedTeams")).toArray());
    // Entries without an id stand for no team.
    teams.removeIf([](const TeamMap::iterator entry) { return entry.key() < 1; });
    if (const QJsonValue single = body.value(QStringLiteral("relatedTeam")); single.isObject()) {
        Team team;
        team.importFromJson(single.toObject());
        if (!team.isAbsent())
            teams.insert(team.id(), team);
    }
    return teams;
}

QList<Team>& signedInTeams()
{
    static QList<Team> teams;
    return teams;
}

} // namespace Kesv
