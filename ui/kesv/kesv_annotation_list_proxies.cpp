/*
 * Sends the mark-read call for a whole annotation list. With no list nothing is sent, and the body
 * carries readAt, as ISO text, only when a valid time was set beforehand.
 */
#include "ui/kesv/kesv_annotation_list_proxies.h"

#include "ui/kesv/kesv_endpoints.h"
#include <QJsonObject>

#include "ui/kesv/kesv_api_manager.h"
#include "ui/kesv/kesv_api_reply.h"
#include "ui/kesv/kesv_api_request.h"
#include "ui/kesvmodel/kesv_resource_list.h"

KesvApiReply* KesvAnnotationListMarkBulkProxy::buildAndSend()
{
    if (!list())
        return nullptr;
    QJsonObject extra;
    if (readAt_.isValid())
        extra.insert(QStringLiteral("readAt"), readAt_.toString(Qt::ISODate));
    return sendListRequest(list()->basePath() + kesvSuffix(KesvEndpointId::annotationListMarkBulk), extra);
}
