#pragma once

#include <QList>

#include "ui/kesv/kesv_annotation_list_proxies.h"
#include "ui/kesv/kesv_endpoints.h"
#include "ui/kesv/kesv_resource_proxies.h"

namespace Kesv {
class IImageItemList;
class UserList;
} // namespace Kesv

// Who an artwork belongs to and is shared with, the order of a book's items, and the signed-in user's
// friends to share with.

// Shares the artwork with a user: {"userId": id} to its path's "_share_with/"; the reply refreshes it.
class KesvArtworkShareProxy : public KesvResourceFetchProxy {
    Q_OBJECT

public:
    KesvArtworkShareProxy(qint64 userId, Kesv::ResourceBase* artwork, QObject* parent = nullptr);

protected:
    KesvApiReply* buildAndSend() override;

private:
    qint64 userId_;
};

// Hands the artwork to another owner: {"ownerId": id} to its path's "_transfer_owner/".
class KesvArtworkTransferOwnerProxy : public KesvResourceFetchProxy {
    Q_OBJECT

public:
    KesvArtworkTransferOwnerProxy(qint64 ownerId, Kesv::ResourceBase* artwork, QObject* parent = nullptr);

protected:
    KesvApiReply* buildAndSend() override;

private:
    qint64 ownerId_;
};

// Puts a book's items in the order of the ids given, as given: {"ordered": [ids]} to the item
// collection's "_reorder/"; the reply is not read.
class KesvImageItemListReorderProxy : public KesvResourceListFetchProxy {
    Q_OBJECT

public:
    KesvImageItemListReorderProxy(Kesv::IImageItemList* items, const QList<qint64>& orderedIds,
                                  QObject* parent = nullptr);

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply*) override { return nullptr; }

private:
    QList<qint64> orderedIds_;
};

// The signed-in user's friends, a page of them into the list.
class KesvFriendListFetchProxy : public KesvResourceListFetchProxy {
    Q_OBJECT

public:
    explicit KesvFriendListFetchProxy(Kesv::UserList* users, QObject* parent = nullptr);

protected:
    KesvApiReply* buildAndSend() override;
};

namespace KesvEndpoint {
using ArtworkShare = KesvEndpointOf<KesvEndpointId::artworkShare, KesvArtworkShareProxy, qint64, Kesv::ResourceBase*>;
using ArtworkTransferOwner =
    KesvEndpointOf<KesvEndpointId::artworkTransferOwner, KesvArtworkTransferOwnerProxy, qint64, Kesv::ResourceBase*>;
using ImageItemListReorder = KesvEndpointOf<KesvEndpointId::imageItemListReorder, KesvImageItemListReorderProxy,
                                            Kesv::IImageItemList*, QList<qint64>>;
using FriendListFetch = KesvEndpointOf<KesvEndpointId::friendListFetch, KesvFriendListFetchProxy, Kesv::UserList*>;
} // namespace KesvEndpoint
