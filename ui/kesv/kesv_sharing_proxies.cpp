/*
 * Sends the sharing calls: an artwork's new reader or owner, the order of a book's items, and the
 * fetch of friends. Each class builds just its address and body; sending and, but for the reorder,
 * reading the reply come from the fetch classes it derives from. The ids are copied at
 * construction, while the artwork or list is only pointed to and must stay alive.
 */
#include "ui/kesv/kesv_sharing_proxies.h"

#include "ui/kesv/kesv_endpoints.h"
#include <QJsonArray>

#include "ui/kesv/kesv_api_manager.h"
#include "ui/kesv/kesv_api_request.h"
#include "ui/kesvmodel/kesv_item_list.h"
#include "ui/kesvmodel/kesv_resource_base.h"
#include "ui/kesvmodel/kesv_user.h"

KesvArtworkShareProxy::KesvArtworkShareProxy(qint64 userId, Kesv::ResourceBase* artwork, QObject* parent)
    : KesvResourceFetchProxy(artwork, parent), userId_(userId)
{
}

KesvApiReply* KesvArtworkShareProxy::buildAndSend()
{
    return sendPathAction(kesvSuffix(KesvEndpointId::artworkShare),
                          QJsonObject{{QStringLiteral("userId"), QJsonValue(userId_)}});
}

KesvArtworkTransferOwnerProxy::KesvArtworkTransferOwnerProxy(qint64 ownerId, Kesv::ResourceBase* artwork,
                                                             QObject* parent)
    : KesvResourceFetchProxy(artwork, parent), ownerId_(ownerId)
{
}

// The inherited parseReply imports the answer into the artwork, so its fields follow the reply
// after the transfer.
KesvApiReply* KesvArtworkTransferOwnerProxy::buildAndSend()
{
    return sendPathAction(kesvSuffix(KesvEndpointId::artworkTransferOwner),
                          QJsonObject{{QStringLiteral("ownerId"), QJsonValue(ownerId_)}});
}

// Null items become a null list, which buildAndSend then turns into no call.
KesvImageItemListReorderProxy::KesvImageItemListReorderProxy(Kesv::IImageItemList* items,
                                                             const QList<qint64>& orderedIds, QObject* parent)
    : KesvResourceListFetchProxy(items ? &items->resourceList() : nullptr, parent), orderedIds_(orderedIds)
{
}

KesvApiReply* KesvImageItemListReorderProxy::buildAndSend()
{
    if (!list())
        return nullptr;
    QJsonArray ordered;
    // The ids go out in the order given, duplicates included; an empty list sends an empty array.
    for (const qint64 id : orderedIds_)
        ordered.append(QJsonValue(id));
    // Built here and not through sendListRequest, which would add the list's exported query keys
    // to the body.
    KesvJsonApiRequest request(list()->basePath() + kesvSuffix(KesvEndpointId::imageItemListReorder), list()->apiId());
    request.json.insert(QStringLiteral("ordered"), ordered);
    return sendApiRequest(apiManager(), request);
}

KesvFriendListFetchProxy::KesvFriendListFetchProxy(Kesv::UserList* users, QObject* parent)
    : KesvResourceListFetchProxy(users, parent)
{
}

KesvApiReply* KesvFriendListFetchProxy::buildAndSend()
{
    return list() ? sendListRequest(list()->basePath() + kesvSuffix(KesvEndpointId::friendListFetch), QJsonObject())
                  : nullptr;
}
