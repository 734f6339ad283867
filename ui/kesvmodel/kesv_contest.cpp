#include "ui/kesvmodel/kesv_contest.h"

#include <QUrl>

#include "app/service_endpoints.h"

namespace Kesv {

int Contest::apiId() const
{
    return int(ApiFamily::pub);
}

QString Contest::path() const
{
    if (contestMasterCode_.isEmpty())
        return basePath();
    // A code of dots alone would be a step in the path once the address is read ("%2E" is "."): no
    // contest has one, so it has no address.
    if (contestMasterCode_.count(QLatin1Char('.')) == contestMasterCode_.size())
        return QString();
    // "/", "?", "#" and every other character outside the unreserved set are escaped.
    return basePath() + QString::fromLatin1(QUrl::toPercentEncoding(contestMasterCode_)) + QStringLiteral("/watch/");
}

void Contest::importFromJson(const QJsonObject& json)
{
    const auto text = [&json](const char* key) { return json.value(QLatin1String(key)).toString(); };
    isPickedUp_ = json.value(QStringLiteral("isPickedUp")).toBool();
    contestMasterCode_ = text("contestMasterCode");
    title_ = text("title");
    startedAt_ = QDateTime::fromString(text("startedAt"), Qt::ISODate);
    finishedAt_ = QDateTime::fromString(text("finishedAt"), Qt::ISODate);
    detailPageUrl_ = text("detailPageUrl");
    sponsorName_ = text("sponsorName");
    description_ = text("description");
    prize_ = text("prize");
    bannerImage_.importFromJson(json.value(QStringLiteral("bannerImage")).toObject());
    tagImage_.importFromJson(json.value(QStringLiteral("tagImage")).toObject());
    isWatched_ = json.value(QStringLiteral("isWatched")).toBool();
    canSubmit_ = json.value(QStringLiteral("canSubmit")).toBool();
    markLoaded();
}

void ContestList::importFromJson(const QJsonObject& json)
{
    setTotalItems(replyTotalItems(json));
    importFromJsonArray(json.value(QStringLiteral("contests")).toArray());
}

} // namespace Kesv
