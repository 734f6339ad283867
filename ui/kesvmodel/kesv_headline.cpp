#include "ui/kesvmodel/kesv_headline.h"

#include <QJsonArray>

#include "app/service_endpoints.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace Kesv {

namespace {

IllustHeadlineImage importHeadlineImage(const QJsonObject& json)
{
    IllustHeadlineImage image;
    image.url = json.value(QStringLiteral("url")).toString();
    image.height = jsonInt32Or(json, QStringLiteral("height"), 0);
    image.width = jsonInt32Or(json, QStringLiteral("width"), 0);
    image.size = jsonInt32Or(json, QStringLiteral("size"), 0);
    return image;
}

} // namespace

int IllustHeadlineItem::apiId() const
{
    return int(ApiFamily::pub);
}

void IllustHeadlineItem::importFromJson(const QJsonObject& json)
{
    id_ = json.value(QStringLiteral("id")).toString();
    categoryCode_ = json.value(QStringLiteral("categoryCode")).toString();
    userId_ = jsonInteger(json, QStringLiteral("userId"));
    url_ = json.value(QStringLiteral("url")).toString();
    title_ = json.value(QStringLiteral("title")).toString();
    description_ = json.value(QStringLiteral("description")).toString();
    currentTier_ = jsonInt32Or(json, QStringLiteral("currentTier"), 0);
    const QJsonObject images = json.value(QStringLiteral("images")).toObject();
    for (const QString& key : {QStringLiteral("mobile"), QStringLiteral("thumbnail")})
        images_.insert(key, importHeadlineImage(images.value(key).toObject()));
    const QJsonObject statistics = json.value(QStringLiteral("statistics")).toObject();
    const struct {
        const char* key;
        int* counter;
    } counters[] = {{"nViews", &nViews_}, {"nLikes", &nLikes_}, {"nFavorites", &nFavorites_}};
    for (const auto& counter : counters)
        if (statistics.contains(QLatin1String(counter.key)))
            *counter.counter = jsonInt32Or(statistics, QLatin1String(counter.key), 0);
    const QJsonObject author = json.value(QStringLiteral("author")).toObject();
    authorName_ = author.value(QStringLiteral("name")).toString();
    authorUrl_ = author.value(QStringLiteral("url")).toString();
    authorAvatarUrl_ = author.value(QStringLiteral("avatorImage")).toObject().value(QStringLiteral("url")).toString();
}

void IllustHeadlineList::importFromJson(const QJsonObject& json)
{
    if (json.isEmpty() || !json.contains(QStringLiteral("illusts")))
        return;
    rawJson_ = json;
    url_ = json.value(QStringLiteral("url")).toString();
    ResourceListTemplate<IllustHeadlineItem>::importFromJson(json);
    for (const QJsonValue& element : json.value(QStringLiteral("illusts")).toArray()) {
        if (size() >= kMaxResourceItems)
            return;
        emplaceBack().importFromJson(element.toObject());
    }
}

} // namespace Kesv
