#include "ui/kesvmodel/kesv_web_publish.h"

#include <QJsonArray>

#include "app/service_endpoints.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace Kesv {

namespace {
// Every post carries the product's own tag, locked.
constexpr const char* productTag = "kestrovapaint";
} // namespace

int WebPublishIllustration::apiId() const
{
    return int(ApiFamily::webPublish);
}

void WebPublishIllustration::exportToJson(QJsonObject& json) const
{
    if (fileId_ >= 0)
        json.insert(QStringLiteral("fileId"), fileId_);
    if (artworkId_ >= 0)
        json.insert(QStringLiteral("artworkId"), artworkId_);
    if (!title_.isEmpty())
        json.insert(QStringLiteral("title"), title_);
    if (!description_.isEmpty())
        json.insert(QStringLiteral("description"), description_);
    json.insert(QStringLiteral("forAdults"), forAdults_);
    json.insert(QStringLiteral("tagList"),
                QJsonArray{QJsonObject{{QStringLiteral("tag"), QLatin1String(productTag)},
                                       {QStringLiteral("tagLockFlag"), 1}}});
    json.insert(QStringLiteral("withTwitter"), withTwitter_ ? 1 : 0);
    json.insert(QStringLiteral("withPublish"), withPublish_ ? 1 : 0);
    if (imageWidth_ >= 0)
        json.insert(QStringLiteral("imageWidth"), imageWidth_);
    if (imageHeight_ >= 0)
        json.insert(QStringLiteral("imageHeight"), imageHeight_);
    if (!contestMasterCode_.isEmpty())
        json.insert(QStringLiteral("contestMasterCode"), contestMasterCode_);
}

void WebPublishIllustration::importFromJson(const QJsonObject& json)
{
    contentsId_ = json.value(QStringLiteral("contentsId")).toString();
    creatorUrl_ = json.value(QStringLiteral("creatorUrl")).toString();
    publishUrl_ = json.value(QStringLiteral("publishUrl")).toString();
}

QString webPageIdToPath(int pageId)
{
    switch (pageId) {
    case 0:
        return QStringLiteral("preferences");
    case 1:
        return QStringLiteral("profile_view");
    case 3:
        return QStringLiteral("mypage_posts");
    case 4:
        return QStringLiteral("mypage_send_to_publishers");
    case 5:
        return QStringLiteral("owned_teams");
    case 6:
        return QStringLiteral("participating_teams");
    case 9:
        return QStringLiteral("mpc_dashboard_titles_new");
    default:
        return QStringLiteral("profile_edit");
    }
}

OpenWeb::OpenWeb(int pageId, const QString& categoryCode, const QString& contentId, const QString& contestMasterCode)
    : location_(webPageIdToPath(pageId)), categoryCode_(categoryCode), contentId_(contentId),
      contestMasterCode_(contestMasterCode)
{
}

int OpenWeb::apiId() const
{
    return int(ApiFamily::auth);
}

void OpenWeb::exportToJson(QJsonObject& json) const
{
    json.insert(QStringLiteral("location"), location_);
    if (!categoryCode_.isEmpty())
        json.insert(QStringLiteral("categoryCode"), categoryCode_);
    if (!contentId_.isEmpty())
        json.insert(QStringLiteral("contentId"), contentId_);
    if (!contestMasterCode_.isEmpty())
        json.insert(QStringLiteral("contestMasterCode"), contestMasterCode_);
}

void OpenWeb::importFromJson(const QJsonObject& json)
{
    url_ = json.value(QStringLiteral("url")).toString();
}

SocialOpenWeb::SocialOpenWeb(const QString& deliverScheme, const QString& requestKey, int provider)
    : deliverScheme_(deliverScheme), requestKey_(requestKey), provider_(provider)
{
}

int SocialOpenWeb::apiId() const
{
    return int(ApiFamily::auth);
}

void SocialOpenWeb::exportToJson(QJsonObject& json) const
{
    json.insert(QStringLiteral("deliverScheme"), deliverScheme_);
    json.insert(QStringLiteral("requestKey"), requestKey_);
    json.insert(QStringLiteral("provider"),
                provider_ == 0       ? QStringLiteral("google")
                    : provider_ == 1 ? QStringLiteral("twitter")
                                     : QStringLiteral("facebook"));
}

void SocialOpenWeb::importFromJson(const QJsonObject& json)
{
    url_ = json.value(QStringLiteral("url")).toString();
}

void CloudOption::importFromJson(const QJsonObject& json)
{
    hasSuspendedTeams_ = json.value(QStringLiteral("hasSuspendedTeams")).toBool();
    storageQuotaExceeded_ = json.value(QStringLiteral("isStorageQuotaExceeded")).toBool();
    storageQuotaWarning_ = json.value(QStringLiteral("isStorageQuotaWarning")).toBool();
    storageQuotaBytes_ = jsonInteger(json, QStringLiteral("storageQuotaBytes"));
    storageUsageBytes_ = jsonInteger(json, QStringLiteral("storageUsageBytes"));
    nMembershipsLimit_ = jsonInteger(json, QStringLiteral("nMembershipsLimit"));
    nMemberships_ = jsonInteger(json, QStringLiteral("nMemberships"));
    nMembershipsLimitWarning_ = json.value(QStringLiteral("isNMembershipsLimitWarning")).toBool();
    nMembershipsLimitExceeded_ = json.value(QStringLiteral("isNMembershipsLimitExceeded")).toBool();
}

} // namespace Kesv
