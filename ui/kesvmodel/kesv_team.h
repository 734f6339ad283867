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

// The groups that own artworks and projects: a team with the signed-in user's role in it, and the list
// of the teams the user belongs to.
namespace Kesv {

class Team : public ResourceBase, public PermissionMixin, public IUserMappable {
public:
    // A name longer than this is no team's name; it is cut.
    static constexpr int maxNameLength = 256;

    // Ids below 1 stand for no team.
    qint64 id() const { return id_; }
    void setId(qint64 id) { id_ = id; }
    const QString& name() const { return name_; }
    const QString& description() const { return description_; }
    // The team's picture; null when the service sent none.
    const ImageFile& thumbnail() const { return thumbnail_; }
    bool isStorageQuotaExceeded() const { return storageQuotaExceeded_; }
    bool isStorageQuotaWarning() const { return storageQuotaWarning_; }
    bool requesterPermissionSuspended() const { return requesterPermissionSuspended_; }
    // The team's page on the service.
    const QUrl& url() const { return url_; }
    // No team: the null flag, or no id.
    bool isAbsent() const { return isNull() || id_ < 1; }

    int apiId() const override;
    QString basePath() const override;
    // "teams/" and the id with a slash when it has one.
    QString path() const override;
    // "name" and "description".
    void exportToJson(QJsonObject& json) const override;
    // "url" when present, the id, texts (the name cut to its bound), storage flags, the suspension, the
    // picture when it is an object, and the user's role; anything missing or mistyped gives its default.
    void importFromJson(const QJsonObject& json) override;
    Team* clone() const override { return new Team(*this); }
    // Making the team null forgets its id as well.
    bool setNull(bool null) override;
    // A team holds no users of its own: nothing to take.
    void mapUsers(const ResourceMapTemplate<qint64, User>&) override { }

private:
    qint64 id_ = -1;
    QString name_;
    QString description_;
    ImageFile thumbnail_;
    bool storageQuotaExceeded_ = false;
    bool storageQuotaWarning_ = false;
    bool requesterPermissionSuspended_ = false;
    QUrl url_;
};

// The signed-in user's teams, fetched whole from "teams/".
class TeamList : public ResourceListBase {
public:
    // More teams than any user belongs to; the rest of a longer reply is not read.
    static constexpr int maxItems = 1000;

    int apiId() const override;
    QString basePath() const override;
    // "totalItems", then the object entries of "items" with an id above 0 appended as teams.
    void importFromJson(const QJsonObject& json) override;

    const QList<Team>& items() const { return items_; }
    void setItems(const QList<Team>& items) { items_ = items; }

private:
    QList<Team> items_;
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
