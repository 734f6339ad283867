/*
 * Reads the user's teams from a reply, each with its name and permission, and appends them to the
 * list.
 */
#include "ui/kesv/kesv_team.h"

#include <QJsonArray>
#include <QJsonValue>

#include "app/service_endpoints.h"

namespace Kesv {

void Team::importFromJson(const QJsonObject& json)
{
    id_ = jsonInteger(json, QStringLiteral("id"));
    name_ = json.value(QStringLiteral("name")).toString().left(maxNameLength);
    importPermission(json);
}

int TeamList::apiId() const
{
    return int(ApiFamily::drive);
}

void TeamList::importFromJson(const QJsonObject& json)
{
    setTotalItems(replyTotalItems(json));
    const QJsonArray items = json.value(QStringLiteral("items")).toArray();
    for (const QJsonValue& element : items) {
        // The limit counts teams already held, since import appends: with 990 held, a reply of 20
        // valid teams adds 10.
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

} // namespace Kesv
