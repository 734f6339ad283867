#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <QUuid>

#include "ui/kesvmodel/kesv_resource_list.h"
#include "ui/kesvmodel/kesv_user.h"

// The cloud resources the program keeps so far: the common part of an artwork and the requester's role
// on a team-owned resource.
namespace Kesv {

// A JSON number truncated toward zero into 64 bits; a missing key, another type, a value that is not
// finite or lies beyond 64 bits read as 0.
qint64 jsonInteger(const QJsonObject& object, const QString& key);

// The requester's role on a resource: 0 none, 1 reader, 2 writer, 3 moderator, 4 admin, 5 owner. A
// higher role holds every right of the lower ones.
class PermissionMixin {
public:
    int requesterPermission() const { return requesterPermission_; }
    void setRequesterPermission(int role) { requesterPermission_ = role; }
    bool hasPermission(int role) const { return requesterPermission_ >= role; }
    // hasPermission, and when the role is not reached a warning that the action cannot go on.
    bool checkPermission(int role) const;
    // "requesterPermission" by its role name; any other value is no role.
    void importPermission(const QJsonObject& json);

private:
    int requesterPermission_ = 0;
};

class User;
class Team;

// A resource or list that takes the users its items refer to from the related users of a reply, by id.
class IUserMappable {
public:
    virtual ~IUserMappable() = default;
    virtual void mapUsers(const ResourceMapTemplate<qint64, User>& users) = 0;
};

// A resource or list that takes the teams its items refer to from the related teams of a reply, by id.
class ITeamMappable {
public:
    virtual ~ITeamMappable() = default;
    virtual void mapTeams(const ResourceMapTemplate<qint64, Team>& teams) = 0;
};

// What every artwork shares: its id, title, kind, owner and the book that holds it.
class ArtworkBase : public PermissionMixin {
public:
    ArtworkBase() = default;
    ArtworkBase(const ArtworkBase&) = default;
    ArtworkBase& operator=(const ArtworkBase&) = default;
    // Callers hold artworks of every kind through this part.
    virtual ~ArtworkBase() = default;

    qint64 id() const { return id_; }
    void setId(qint64 id) { id_ = id; }
    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    // "[cloud] " and the title, or "Untitled" for an artwork without one.
    QString displayTitle() const;
    int type() const { return type_; }
    void setType(int type) { type_ = type; }
    qint64 ownerId() const { return ownerId_; }
    void setOwnerId(qint64 id) { ownerId_ = id; }
    // The containing book, -1 when none.
    qint64 parentId() const { return parentId_; }
    void setParentId(qint64 id) { parentId_ = id; }
    // The artwork's content on the posting site, empty when it has none.
    const QString& contentId() const { return contentId_; }
    // "contentId" as text; a text longer than any id of the site reads as none.
    void importContentId(const QJsonObject& json);

private:
    qint64 id_ = -1;
    QString title_;
    int type_ = 0;
    qint64 ownerId_ = -1;
    qint64 parentId_ = -1;
    QString contentId_;
};

} // namespace Kesv

// The 32 lower-case hexadecimal digits of the id, without braces or dashes.
QString compactUuidString(const QUuid& id);
