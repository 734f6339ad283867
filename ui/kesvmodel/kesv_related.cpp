/*
 * Gathers the users and teams named in a reply into temporary maps and hands each map that is not
 * empty to its target, users first.
 */
#include "ui/kesvmodel/kesv_related.h"

#include <QJsonArray>

#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_team.h"
#include "ui/kesvmodel/kesv_user.h"

namespace Kesv {

void mapRelatedResources(IUserMappable* users, ITeamMappable* teams, const QJsonObject& body)
{
    if (!users)
        return;
    UserMap related;
    related.importFromJsonArray(body.value(QStringLiteral("relatedUsers")).toArray());
    // An empty map is not passed on, so a reply without users makes no call on the target.
    if (!related.isEmpty())
        users->mapUsers(related);
    if (!teams)
        return;
    TeamMap relatedTeamMap;
    relatedTeamMap.importFromJsonArray(body.value(QStringLiteral("relatedTeams")).toArray());
    if (const QJsonValue single = body.value(QStringLiteral("relatedTeam")); single.isObject()) {
        Team team;
        // The id used as the key is known only after this import.
        team.importFromJson(single.toObject());
        relatedTeamMap.insert(team.id(), team);
    }
    if (!relatedTeamMap.isEmpty())
        teams->mapTeams(relatedTeamMap);
}

} // namespace Kesv
