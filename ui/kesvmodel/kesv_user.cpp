#include "ui/kesvmodel/kesv_user.h"

#include "app/service_endpoints.h"
#include "ui/kesvmodel/kesv_enums.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace Kesv {

namespace {

// Overwrites a secret before letting it go, so that the freed memory does not keep it.
void forget(QString& secret)
{
    secret.fill(QLatin1Char(' '));
    secret.clear();
}

} // namespace

int Personel::apiId() const
{
    return int(ApiFamily::drive);
}

QString Personel::path() const
{
    return id_ > 0 ? basePath() + QStringLiteral("%1/").arg(id_) : basePath();
}

void Personel::exportToJson(QJsonObject& json) const
{
    json.insert(QStringLiteral("name"), name_);
    json.insert(QStringLiteral("description"), description_);
}

void Personel::importFromJson(const QJsonObject& json)
{
    markLoaded();
    id_ = jsonInteger(json, QStringLiteral("id"));
    name_ = json.value(QStringLiteral("name")).toString().left(maxNameLength);
    description_ = json.value(QStringLiteral("description")).toString();
    storageQuotaExceeded_ = json.value(QStringLiteral("isStorageQuotaExceeded")).toBool();
    storageQuotaWarning_ = json.value(QStringLiteral("isStorageQuotaWarning")).toBool();
    requesterPermissionSuspended_ = json.value(QStringLiteral("requesterPermissionSuspended")).toBool();
    thumbnail_ = Thumbnail();
    if (const QJsonValue picture = json.value(QStringLiteral("thumbnail")); picture.isObject())
        thumbnail_.importFromJson(picture.toObject());
}

bool Personel::isNull() const
{
    return ResourceBase::isNull() || id_ < 1;
}

bool Personel::setNull(bool null)
{
    if (null)
        id_ = -1;
    return ResourceBase::setNull(null);
}

QString User::basePath() const
{
    return QStringLiteral("users/");
}

void User::importFromJson(const QJsonObject& json)
{
    Personel::importFromJson(json);
    const QString url = json.value(QStringLiteral("url")).toString();
    url_ = url.isEmpty() ? QUrl() : QUrl(url, QUrl::TolerantMode);
}

int AuthUser::apiId() const
{
    return int(ApiFamily::auth);
}

void AuthUser::importFromJson(const QJsonObject& json)
{
    User::importFromJson(json);
    primaryTeamId_ = jsonInteger(json, QStringLiteral("primaryTeamId"));
    emailStatus_ = emailStatusFromString(json.value(QStringLiteral("emailStatus")).toString());
    cloudOption_.importFromJson(json.value(QStringLiteral("cloudOption")).toObject());
}

void AuthUser::clearCredentials()
{
    forget(identity_);
    forget(credential_);
}

int SignUpUser::apiId() const
{
    return int(ApiFamily::auth);
}

void SignUpUser::clearCredentials()
{
    forget(email_);
    forget(password_);
    forget(signUpName_);
}

int Visitor::apiId() const
{
    return int(ApiFamily::auth);
}

QString Visitor::basePath() const
{
    return QStringLiteral("users/");
}

void Visitor::importFromJson(const QJsonObject& json)
{
    visitorId_ = json.value(QStringLiteral("visitorId")).toString();
}

int UserList::apiId() const
{
    return int(ApiFamily::account);
}

QString UserList::basePath() const
{
    return QStringLiteral("users/");
}

void UserList::exportToJson(QJsonObject& json) const
{
    ResourceListBase::exportToJson(json);
    if (!ordering_.isEmpty())
        json.insert(QStringLiteral("ordering"), ordering_);
}

AuthUser& authUser()
{
    static AuthUser user;
    return user;
}

bool isLoggedIn()
{
    return authUser().isLoggedIn();
}

} // namespace Kesv
