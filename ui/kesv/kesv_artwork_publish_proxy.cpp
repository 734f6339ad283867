#include "ui/kesv/kesv_artwork_publish_proxy.h"

#include "ui/kesv/kesv_api_reply.h"
#include "ui/kesv/kesv_endpoints.h"
#include "ui/kesvmodel/kesv_resource_base.h"

TArtworkPublishResult readArtworkPublishReply(const QJsonObject& body)
{
    TArtworkPublishResult result;
    // The content id goes into a page request of its own.
    const QString contentId = body.value(QStringLiteral("contentId")).toString();
    if (contentId.size() <= TArtworkPublishResult::maxContentIdLength)
        result.contentId = contentId;
    const QString url = body.value(QStringLiteral("url")).toString();
    if (url.size() <= TArtworkPublishResult::maxUrlLength)
        result.url = QUrl(url, QUrl::StrictMode);
    return result;
}

KesvApiReply* KesvArtworkPublishProxy::buildAndSend()
{
    QJsonObject json;
    if (!contestMasterCode.isEmpty())
        json.insert(QStringLiteral("contestMasterCode"), contestMasterCode);
    if (!version.isEmpty())
        json.insert(QStringLiteral("version"), version);
    json.insert(QStringLiteral("withPublish"), withPublish);
    return sendPathAction(kesvSuffix(KesvEndpointId::artworkPublish), json);
}

KesvApiError* KesvArtworkPublishProxy::parseReply(KesvApiReply* reply)
{
    auto* json = qobject_cast<KesvJsonApiReply*>(reply);
    result_ = json ? readArtworkPublishReply(json->body()) : TArtworkPublishResult();
    return nullptr;
}
