#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <QUuid>

#include "ui/kesvmodel/kesv_resource_list.h"

// The cloud resources the program keeps so far: the signed-in account and the requester's role on a
// team-owned resource.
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

// The signed-in account. An id above 0 is a signed-in user; the sign-in texts are the e-mail and the
// password, or the browser sign-in's request key and token, and are never exported.
class AuthUser {
public:
    qint64 id() const { return id_; }
    const QString& name() const { return name_; }
    const QString& description() const { return description_; }
    const QUrl& url() const { return url_; }
    qint64 primaryTeamId() const { return primaryTeamId_; }
    // 0 initial, 1 active, 2 bounced, -1 unknown.
    int emailStatus() const { return emailStatus_; }
    bool isLoggedIn() const { return id_ > 0; }
    const QString& identity() const { return identity_; }
    const QString& credential() const { return credential_; }
    void setIdentity(const QString& identity) { identity_ = identity; }
    void setCredential(const QString& credential) { credential_ = credential; }
    // Stands for no user: signed out.
    void setNull() { id_ = -1; }
    // The account part of a sign-in, exchange, sign-up or profile reply body.
    void importFromJson(const QJsonObject& json);
    // Forgets the sign-in texts, overwriting them first.
    void clearCredentials();

private:
    qint64 id_ = -1;
    QString name_;
    QString description_;
    QUrl url_;
    QString identity_;
    QString credential_;
    qint64 primaryTeamId_ = -1;
    int emailStatus_ = 0;
};

// Overwrites a secret text (a password, a token) before emptying it, so that it stays nowhere in memory.
void wipeSecret(QString& text);

// What a new account is made of, sent by the sign-up request and never exported otherwise. The password
// is wiped when the record is cleared or destroyed.
class SignUpUser {
public:
    SignUpUser() = default;
    SignUpUser(const SignUpUser&) = delete;
    SignUpUser& operator=(const SignUpUser&) = delete;
    ~SignUpUser() { clear(); }

    QString name;
    QString email;
    QString password;

    void clear();
};

// The process's account, signed out until a login check or sign-in fills it.
AuthUser& authUser();
// A user is signed in: the process's account has an id above 0.
bool isLoggedIn();

} // namespace Kesv

// The 32 lower-case hexadecimal digits of the id, without braces or dashes.
QString compactUuidString(const QUuid& id);
