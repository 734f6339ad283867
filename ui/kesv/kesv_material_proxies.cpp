/*
 * Requests a material at its own path, adding the several-brushes key only when set; without a
 * material nothing is sent.
 */
#include "ui/kesv/kesv_material_proxies.h"

#include "ui/kesvmodel/kesv_resource_base.h"

KesvApiReply* KesvMaterialFetchProxy::buildAndSend()
{
    if (!resource())
        return nullptr;
    QJsonObject json;
    if (multiBrushSupported)
        json.insert(QStringLiteral("multiBrushSupported"), true);
    return sendResourceRequest(resource()->path(), json);
}
