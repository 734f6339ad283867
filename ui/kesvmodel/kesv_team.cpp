#include "ui/kesvmodel/kesv_team.h"

#include <QJsonArray>

#include "app/service_endpoints.h"
#include "ui/kesvmodel/kesv_user.h"

namespace Kesv {

QString Team::basePath() const
{
    return QStringLiteral("teams/");
}

void Team::importFromJson(const QJsonObject& json)
{
    if (json.contains(QStringLiteral("url")))
        url_ = QUrl(json.value(QStringLiteral("url")).toString(), QUrl::TolerantMode);
    Personel::importFromJson(json);
    importPermission(json);
}

void TeamList::importFromJson(const QJsonObject& json)
{
    ResourceListTemplate<Team>::importFromJson(json);
    if (!json.contains(QStringLiteral("relatedUsers")))
        return;
    UserMap users;
    users.importFromJsonArray(json.value(QStringLiteral("relatedUsers")).toArray());
    for (Team& team : *this)
        team.mapUsers(users);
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
        if (!team.isNull())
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
