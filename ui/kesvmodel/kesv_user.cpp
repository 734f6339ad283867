#include "ui/kesvmodel/kesv_user.h"

#include "app/service_endpoints.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace Kesv {

int User::apiId() const
{
    return int(ApiFamily::drive);
}

QString User::basePath() const
{
    return QStringLiteral("users/");
}

QString User::path() const
{
    return id_ > 0 ? basePath() + QStringLiteral("%1/").arg(id_) : basePath();
}

void User::exportToJson(QJsonObject& json) const
{
    json.insert(QStringLiteral("name"), name_);
    json.insert(QStringLiteral("description"), description_);
}

void User::importFromJson(const QJsonObject& json)
{
    markLoaded();
    id_ = jsonInteger(json, QStringLiteral("id"));
    name_ = json.value(QStringLiteral("name")).toString().left(maxNameLength);
    description_ = json.value(QStringLiteral("description")).toString();
    const QString url = json.value(QStringLiteral("url")).toString();
    url_ = url.isEmpty() ? QUrl() : QUrl(url, QUrl::TolerantMode);
}

bool User::isNull() const
{
    return ResourceBase::isNull() || id_ < 1;
}

bool User::setNull(bool null)
{
    if (null)
        id_ = -1;
    return ResourceBase::setNull(null);
}

void UserList::exportToJson(QJsonObject& json) const
{
    ResourceListBase::exportToJson(json);
    if (!ordering_.isEmpty())
        json.insert(QStringLiteral("ordering"), ordering_);
}

} // namespace Kesv
