#include "ui/kesvmodel/kesv_app_screen_infos.h"

#include <QUrl>

#include "app/service_endpoints.h"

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
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

} // namespace Kesv
