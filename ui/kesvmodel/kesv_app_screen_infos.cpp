#include "ui/kesvmodel/kesv_app_screen_infos.h"

#include <QUrl>

#include "app/service_endpoints.h"
#include "ui/kesvmodel/web_address.h"

namespace Kesv {

int AppScreenInfos::apiId() const
{
    return int(ApiFamily::pub);
}

void AppScreenInfos::importFromJson(const QJsonObject& json)
{
    forgetPasswordUrl_ = json.value(QStringLiteral("forgetPasswordUrl")).toString();
    whatIsAccountUrl_ = json.value(QStringLiteral("whatIsAccountUrl")).toString();
    whatIsRestrictionUrl_ = json.value(QStringLiteral("whatIsRestrictionUrl")).toString();
    doesNotReceiveEmailUrl_ = json.value(QStringLiteral("doesNotReceiveEmailUrl")).toString();
    infosLoaded_ = true;
}

QUrl appScreenLinkUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    return isWebAddress(url) ? url : QUrl();
}

} // namespace Kesv
