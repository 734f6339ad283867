/*
 * Turns calls on one resource or on a list into JSON requests and feeds the replies back into the
 * same object. The base classes hold an unowned pointer, take the API family and path from it, and
 * offer send helpers that subclasses use in buildAndSend. The fetch classes add a parseReply that
 * imports the reply's body and then its related records. A null pointer means that no request is
 * built, so the object must outlive the call that reads into it.
 */
#include "ui/kesv/kesv_resource_proxies.h"

#include "ui/kesv/kesv_api_manager.h"
#include "ui/kesv/kesv_api_reply.h"
#include "ui/kesv/kesv_api_request.h"
#include "ui/kesv/kesv_endpoints.h"
#include "ui/kesvmodel/kesv_preferences.h"
#include "ui/kesvmodel/kesv_related.h"
#include "ui/kesvmodel/kesv_resource_base.h"
#include "ui/kesvmodel/kesv_resource_list.h"
#include "ui/kesvmodel/kesv_resources.h"

KesvResourceProxyBase::KesvResourceProxyBase(Kesv::ResourceBase* resource, QObject* parent)
    : KesvApiProxy(parent), resource_(resource)
{
}

// Uses the resource without a null check, so a caller tests resource() first, as sendPathAction
// and sendResourceRow do.
KesvApiReply* KesvResourceProxyBase::sendResourceRequest(const QString& path, const QJsonObject& json)
{
    KesvJsonApiRequest request(path, resource_->apiId());
    request.json = json;
    return sendApiRequest(apiManager(), request);
}

KesvApiReply* KesvResourceProxyBase::sendPathAction(QLatin1String action, const QJsonObject& json)
{
    return resource_ ? sendResourceRequest(resource_->path() + action, json) : nullptr;
}

KesvApiReply* KesvResourceProxyBase::sendResourceRow(const KesvEndpointRow& row)
{
    if (!resource_)
        return nullptr;
    QJsonObject json;
    resource_->exportToJson(json);
    const QString start = row.from == KesvPathFrom::resourceBasePath ? resource_->basePath() : resource_->path();
    // The suffix is passed with its length, so it needs no terminating zero.
    return sendResourceRequest(start + QLatin1String(row.suffix.data(), qsizetype(row.suffix.size())), json);
}

KesvApiReply* KesvResourceFetchProxy::buildAndSend()
{
    if (!resource())
        return nullptr;
    // A preference supplies its own request body; other resources are fetched with an empty
    // object.
    const auto* preference = dynamic_cast<const Kesv::Preference*>(resource());
    return sendResourceRequest(resource()->path(), preference ? preference->fetchRequestJson() : QJsonObject());
}

KesvApiError* KesvResourceFetchProxy::parseReply(KesvApiReply* reply)
{
    // A reply of another type, or a missing resource, is skipped without an error: the result is
    // null either way.
    if (auto* json = qobject_cast<KesvJsonApiReply*>(reply); json && resource()) {
        resource()->importFromJson(json->body());
        Kesv::mapRelatedResources(*resource(), json->body());
    }
    return nullptr;
}

KesvArtworkUpdateDescriptionProxy::KesvArtworkUpdateDescriptionProxy(Kesv::ResourceBase* resource,
                                                                     const QString& description, QObject* parent)
    : KesvResourceProxyBase(resource, parent), description_(description)
{
}

KesvApiReply* KesvArtworkUpdateDescriptionProxy::buildAndSend()
{
    return sendPathAction(kesvSuffix(KesvEndpointId::artworkUpdateDescription),
                          QJsonObject{{QStringLiteral("description"), description_}});
}

KesvResourceListProxyBase::KesvResourceListProxyBase(Kesv::ResourceListBase* list, QObject* parent)
    : KesvApiProxy(parent), list_(list)
{
}

KesvApiReply* KesvResourceListProxyBase::sendListRequest(const QString& path, const QJsonObject& extra)
{
    KesvJsonApiRequest request(path, list_->apiId());
    list_->exportToJson(request.json);
    // The extra keys go in after the list's own, so on a shared key the extra value replaces the
    // exported one.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        request.json.insert(it.key(), it.value());
    return sendApiRequest(apiManager(), request);
}

KesvApiReply* KesvResourceListFetchProxy::buildAndSend()
{
    if (!list())
        return nullptr;
    return sendListRequest(list()->basePath(), QJsonObject());
}

KesvApiError* KesvResourceListFetchProxy::parseReply(KesvApiReply* reply)
{
    if (auto* json = qobject_cast<KesvJsonApiReply*>(reply); json && list()) {
        list()->importFromJson(json->body());
        Kesv::mapRelatedResources(*list(), json->body());
        // Stamped in UTC after the import, so a call without a JSON reply keeps the earlier time.
        list()->setFetchedAt(QDateTime::currentDateTimeUtc());
    }
    return nullptr;
}
