#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resource_base.h"
#include "ui/kesvmodel/kesv_resource_list.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_user.h"

// The groups that own artworks and projects: a team with the signed-in user's role in it, and the list
// of the teams the user belongs to.
namespace Kesv {

class Team : public Personel, public PermissionMixin, public IUserMappable {
public:
    // The team's page on the service.
    const QUrl& url() const { return url_; }

    QString basePath() const override;
    // "url" when present (even empty; without the key the page stays), the shared part, and the user's
    // role.
    void importFromJson(const QJsonObject& json) override;
    Team* clone() const override { return new Team(*this); }
    // A team holds no users of its own: nothing to take.
    void mapUsers(const ResourceMapTemplate<qint64, User>&) override {}

private:
    QUrl url_;
};

// The signed-in user's teams, fetched whole from "teams/" (the family and collection of its items).
class TeamList : public ResourceListTemplate<Team> {
public:
    // The list's import, then the reply's "relatedUsers" offered to every team, which holds none: the
    // teams stay as the list import made them.
    void importFromJson(const QJsonObject& json) override;
};

// The related teams of a reply by id.
using TeamMap = ResourceMapTemplate<qint64, Team>;

// The teams a reply names beside its resources ("relatedTeams", the first entry of an id holding, then
// "relatedTeam" over an entry of the same id), by id; entries that are not objects or have no id are
// skipped.
TeamMap relatedTeams(const QJsonObject& body);

// The signed-in user's teams from the last successful fetch, shared by every team selector of the
// process; emptied at sign-out, so that the next user's selectors fetch their own.
QList<Team>& signedInTeams();

} // namespace Kesv
