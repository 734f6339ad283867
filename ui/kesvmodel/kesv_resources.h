#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <QUuid>

#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/kesvmodel/kesv_resource_list.h"
#include "ui/kesvmodel/kesv_user.h"

// The cloud resources' common parts: the requester's role on a team-owned resource and the mapping of
// related users and teams onto a resource.
namespace Kesv {

// A JSON number truncated toward zero into 64 bits; a missing key, another type, a value that is not
// finite or lies beyond 64 bits read as 0.
qint64 jsonInteger(const QJsonObject& object, const QString& key);

// The requester's role on a resource, a PermissionRole value kept as the number the service's role
// names map to.
class PermissionMixin {
public:
    int requesterPermission() const { return requesterPermission_; }
    void setRequesterPermission(int role) { requesterPermission_ = role; }
    bool hasPermission(int role) const { return requesterPermission_ >= role; }
    bool hasPermission(PermissionRole role) const { return hasPermission(int(role)); }
    // hasPermission, and when the role is not reached a warning that the action cannot go on.
    bool checkPermission(int role) const;
    bool checkPermission(PermissionRole role) const { return checkPermission(int(role)); }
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

} // namespace Kesv

// The 32 lower-case hexadecimal digits of the id, without braces or dashes.
QString compactUuidString(const QUuid& id);
