#include "ui/kesv/kesv_annotation_list_proxies.h"

#include <QJsonObject>

#include "ui/kesv/kesv_api_manager.h"
#include "ui/kesv/kesv_api_reply.h"
#include "ui/kesv/kesv_api_request.h"
#include "ui/kesvmodel/kesv_resource_list.h"

KesvResourceListFetchProxy::KesvResourceListFetchProxy(Kesv::ResourceListBase* list, QObject* parent)
    : KesvApiProxy(parent)
    , list_(list)
{
}

KesvApiReply* KesvResourceListFetchProxy::sendListRequest(const QString& path, const QJsonObject& extra)
{
    KesvJsonApiRequest request(path, list_->apiId());
    list_->exportToJson(request.json);
    for (auto it = extra.begin(); it != extra.end(); ++it)
        request.json.insert(it.key(), it.value());
    return sendApiRequest(apiManager(), request);
}

KesvApiReply* KesvResourceListFetchProxy::buildAndSend()
{
    if (!list_)
        return nullptr;
    return sendListRequest(list_->basePath(), QJsonObject());
}

KesvApiError* KesvResourceListFetchProxy::parseReply(KesvApiReply* reply)
{
    if (auto* json = qobject_cast<KesvJsonApiReply*>(reply); json && list_) {
        list_->importFromJson(json->body());
        list_->setFetchedAt(QDateTime::currentDateTimeUtc());
    }
    return nullptr;
}

KesvApiReply* KesvAnnotationListMarkBulkProxy::buildAndSend()
{
    if (!list())
        return nullptr;
    QJsonObject extra;
    if (readAt_.isValid())
        extra.insert(QStringLiteral("readAt"), readAt_.toString(Qt::ISODate));
    return sendListRequest(list()->basePath() + QStringLiteral("_mark_bulk/"), extra);
}
