#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resource_base.h"
#include "ui/kesvmodel/kesv_resource_list.h"
#include "ui/kesvmodel/kesv_web_publish.h"

// The people and groups of the service: what users and teams share, a user as replies name them, the
// signed-in account, a new account being registered and the visitor id of a user who is not signed in.
namespace Kesv {

// What a user and a team share: the id, the texts, the picture and the storage state.
class Personel : public ResourceBase {
public:
    // A name longer than this is no user's or team's name; it is cut.
    static constexpr int maxNameLength = 256;

    // Ids below 1 stand for no user or team.
    qint64 id() const { return id_; }
    void setId(qint64 id) { id_ = id; }
    const QString& name() const { return name_; }
    const QString& description() const { return description_; }
    // The avatar or team icon; null when the service sent none.
    const Thumbnail& thumbnail() const { return thumbnail_; }
    bool isStorageQuotaExceeded() const { return storageQuotaExceeded_; }
    bool isStorageQuotaWarning() const { return storageQuotaWarning_; }
    bool requesterPermissionSuspended() const { return requesterPermissionSuspended_; }

    int apiId() const override;
    // The collection and the id with a slash when it has one above 0.
    QString path() const override;
    // "name" and "description", always; nothing else goes out, the sign-in texts least of all.
    void exportToJson(QJsonObject& json) const override;
    // The id, the texts (the name cut to its bound), the storage flags, the suspension and the picture
    // when it is an object; anything missing or mistyped gives its default.
    void importFromJson(const QJsonObject& json) override;
    // Null by the flag or without an id.
    bool isNull() const override;
    // Making it null forgets its id as well.
    bool setNull(bool null) override;

private:
    QString name_;
    QString description_;
    qint64 id_ = -1;
    Thumbnail thumbnail_;
    bool storageQuotaExceeded_ = false;
    bool storageQuotaWarning_ = false;
    bool requesterPermissionSuspended_ = false;
};

// A user of the service as replies name them: the creators, updaters and members that items refer to.
class User : public Personel {
public:
    // The user's page on the service.
    const QUrl& url() const { return url_; }

    QString basePath() const override;
    // The shared part, then "url" when it is a text that is not empty; otherwise no page.
    void importFromJson(const QJsonObject& json) override;
    // A plain user, also of the account and of a new account: no sign-in text is ever copied out.
    User* clone() const override { return new User(*this); }

private:
    QUrl url_;
};

// The signed-in account. An id above 0 is a signed-in user; the sign-in texts are the e-mail and the
// password, or the browser sign-in's request key and token, and are never exported.
class AuthUser : public User {
public:
    int apiId() const override;
    bool isLoggedIn() const { return id() > 0; }
    const QString& identity() const { return identity_; }
    const QString& credential() const { return credential_; }
    void setIdentity(const QString& identity) { identity_ = identity; }
    void setCredential(const QString& credential) { credential_ = credential; }
    // 0 when the last reply named no primary team.
    qint64 primaryTeamId() const { return primaryTeamId_; }
    // 0 initial, 1 active, 2 bounced, -1 unknown.
    int emailStatus() const { return emailStatus_; }
    CloudOption cloudOption() const { return cloudOption_; }
    // The account part of a sign-in, exchange, sign-up or profile reply body: the user, the primary
    // team, the e-mail state and the storage and membership figures.
    void importFromJson(const QJsonObject& json) override;
    // Forgets the sign-in texts, overwriting them first.
    void clearCredentials();

private:
    QString identity_;
    QString credential_;
    qint64 primaryTeamId_ = -1;
    int emailStatus_ = 0;
    CloudOption cloudOption_;
};

// A new account being registered: the sign-up form's name, e-mail and password, which only the sign-up
// call sends; the reply fills the user part.
class SignUpUser : public User {
public:
    int apiId() const override;
    const QString& email() const { return email_; }
    const QString& password() const { return password_; }
    // The name typed in the form, apart from the user's name the reply gives.
    const QString& signUpName() const { return signUpName_; }
    void setEmail(const QString& email) { email_ = email; }
    void setPassword(const QString& password) { password_ = password; }
    void setSignUpName(const QString& name) { signUpName_ = name; }
    // Forgets the three form texts, overwriting them first.
    void clearCredentials();

private:
    QString email_;
    QString password_;
    QString signUpName_;
};

// The record through which a user who is not signed in gets a visitor id; the reply leaves the record
// null and not loaded.
class Visitor : public ResourceBase {
public:
    const QString& visitorId() const { return visitorId_; }

    int apiId() const override;
    QString basePath() const override;
    QString path() const override { return QString(); }
    // Nothing goes out.
    void exportToJson(QJsonObject&) const override {}
    // "visitorId" only.
    void importFromJson(const QJsonObject& json) override;
    Visitor* clone() const override { return new Visitor(*this); }

private:
    QString visitorId_;
};

// A page of users from the account family, in the order the ordering text asks ("name", "name__desc",
// "createdAt", "createdAt__desc").
class UserList : public ResourceListTemplate<User> {
public:
    const QString& ordering() const { return ordering_; }
    void setOrdering(const QString& ordering) { ordering_ = ordering; }

    int apiId() const override;
    QString basePath() const override;
    // The paging keys, then "ordering" when it is not empty.
    void exportToJson(QJsonObject& json) const override;

private:
    QString ordering_;
};

// The related users of a reply by id.
using UserMap = ResourceMapTemplate<qint64, User>;

// The process's account, signed out until a login check or sign-in fills it.
AuthUser& authUser();
// A user is signed in: the process's account has an id above 0.
bool isLoggedIn();

} // namespace Kesv
