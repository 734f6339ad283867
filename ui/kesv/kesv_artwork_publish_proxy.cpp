#include "ui/kesv/kesv_artwork_publish_proxy.h"

#include <QJsonObject>

#include "ui/kesv/kesv_api_reply.h"
#include "ui/kesv/kesv_resources.h"

namespace {

// Longer texts are no content id of the posting site.
constexpr qsizetype maxPublishedContentIdLength = 256;

} // namespace

KesvApiReply* KesvArtworkPublishProxy::buildAndSend()
{
    if (!dynamic_cast<Kesv::ArtworkBase*>(resource()))
        return nullptr;
    QJsonObject json;
    if (!contestMasterCode_.isEmpty())
        json.insert(QStringLiteral("contestMasterCode"), contestMasterCode_);
    if (!version_.isEmpty())
        json.insert(QStringLiteral("version"), version_);
    json.insert(QStringLiteral("withPublish"), withPublish_);
    return sendResourceRequest(resource()->path() + QStringLiteral("_publish/"), json);
}

KesvApiError* KesvArtworkPublishProxy::parseReply(KesvApiReply* reply)
{
    auto* json = qobject_cast<KesvJsonApiReply*>(reply);
    if (!json)
        return nullptr;
    contentId_ = json->body().value(QStringLiteral("contentId")).toString();
    if (contentId_.size() > maxPublishedContentIdLength)
        contentId_.clear();
    url_ = QUrl(json->body().value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    return nullptr;
}
