#include "ui/kesv/kesv_resource_proxies.h"

#include "ui/kesv/kesv_api_manager.h"
#include "ui/kesv/kesv_api_reply.h"
#include "ui/kesv/kesv_api_request.h"
#include "ui/kesvmodel/kesv_preferences.h"
#include "ui/kesvmodel/kesv_related.h"
#include "ui/kesvmodel/kesv_resource_base.h"

KesvResourceProxyBase::KesvResourceProxyBase(Kesv::ResourceBase* resource, QObject* parent)
    : KesvApiProxy(parent)
    , resource_(resource)
{
}

KesvApiReply* KesvResourceProxyBase::sendResourceRequest(const QString& path, const QJsonObject& json)
{
    KesvJsonApiRequest request(path, resource_->apiId());
    request.json = json;
    return sendApiRequest(apiManager(), request);
}

namespace {

QJsonObject resourceExport(const Kesv::ResourceBase& resource)
{
    QJsonObject json;
    resource.exportToJson(json);
    return json;
}

} // namespace

KesvApiReply* KesvResourceFetchProxy::buildAndSend()
{
    if (!resource())
        return nullptr;
    const auto* preference = dynamic_cast<const Kesv::Preference*>(resource());
    return sendResourceRequest(resource()->path(), preference ? preference->fetchRequestJson() : QJsonObject());
}

KesvApiError* KesvResourceFetchProxy::parseReply(KesvApiReply* reply)
{
    if (auto* json = qobject_cast<KesvJsonApiReply*>(reply); json && resource()) {
        resource()->importFromJson(json->body());
        Kesv::mapRelatedResources(*resource(), json->body());
    }
    return nullptr;
}

KesvApiReply* KesvResourceCreateProxy::buildAndSend()
{
    if (!resource())
        return nullptr;
    return sendResourceRequest(resource()->basePath() + QStringLiteral("_create/"), resourceExport(*resource()));
}

KesvApiReply* KesvResourceDeleteProxy::buildAndSend()
{
    if (!resource())
        return nullptr;
    return sendResourceRequest(resource()->path() + QStringLiteral("_delete/"), resourceExport(*resource()));
}

KesvApiReply* KesvResourcePutProxy::buildAndSend()
{
    if (!resource())
        return nullptr;
    return sendResourceRequest(resource()->path() + QStringLiteral("_put/"), resourceExport(*resource()));
}

KesvApiReply* KesvResourceUpdateProxy::buildAndSend()
{
    if (!resource())
        return nullptr;
    return sendResourceRequest(resource()->path() + QStringLiteral("_update/"), resourceExport(*resource()));
}

KesvArtworkUpdateDescriptionProxy::KesvArtworkUpdateDescriptionProxy(Kesv::ResourceBase* resource,
                                                                     const QString& description, QObject* parent)
    : KesvResourceProxyBase(resource, parent)
    , description_(description)
{
}

KesvApiReply* KesvArtworkUpdateDescriptionProxy::buildAndSend()
{
    if (!resource())
        return nullptr;
    return sendResourceRequest(resource()->path() + QStringLiteral("_update_description/"),
                               QJsonObject{{QStringLiteral("description"), description_}});
}
