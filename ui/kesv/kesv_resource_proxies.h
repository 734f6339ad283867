#pragma once

#include <QJsonObject>

#include "ui/kesv/kesv_api_proxy.h"
#include "ui/kesv/kesv_endpoints.h"

namespace Kesv {
class ResourceBase;
class ResourceListBase;
} // namespace Kesv

// The calls that work on any one resource of the model: they ask it for its API family and paths,
// send what it exports, and give the reply's body back to it. The resource is not owned.
class KesvResourceProxyBase : public KesvApiProxy {
    Q_OBJECT

public:
    explicit KesvResourceProxyBase(Kesv::ResourceBase* resource, QObject* parent = nullptr);
    Kesv::ResourceBase* resource() const { return resource_; }

protected:
    // A JSON call of the resource's family to the path, carrying the object.
    KesvApiReply* sendResourceRequest(const QString& path, const QJsonObject& json);
    // A JSON call carrying the object to the action below the resource's path; none without a resource.
    KesvApiReply* sendPathAction(QLatin1String action, const QJsonObject& json);
    // The resource's own export sent to the row's address: its suffix below the resource's path or its
    // collection's; none without a resource.
    KesvApiReply* sendResourceRow(const KesvEndpointRow& row);

private:
    Kesv::ResourceBase* resource_;
};

// Reads the resource anew from its own path.
class KesvResourceFetchProxy : public KesvResourceProxyBase {
    Q_OBJECT

public:
    using KesvResourceProxyBase::KesvResourceProxyBase;

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;
};

// Sends only an artwork's description, the one change a writer may make, to its path's
// "_update_description/"; the reply is not read.
class KesvArtworkUpdateDescriptionProxy : public KesvResourceProxyBase {
    Q_OBJECT

public:
    KesvArtworkUpdateDescriptionProxy(Kesv::ResourceBase* resource, const QString& description,
                                      QObject* parent = nullptr);

protected:
    KesvApiReply* buildAndSend() override;

private:
    QString description_;
};

// The generic calls that send the whole exported resource to their row's address: create (to the
// collection), update, delete, put, lock and unlock (to the resource's own path). Those whose row fills
// the resource read the reply back into it (create, update); the others do not read it.
template <KesvEndpointId Id>
class KesvResourceActionProxy : public KesvResourceFetchProxy {
public:
    using KesvResourceFetchProxy::KesvResourceFetchProxy;

protected:
    KesvApiReply* buildAndSend() override { return sendResourceRow(kesvEndpointRow(Id)); }
    KesvApiError* parseReply(KesvApiReply* reply) override
    {
        return kesvEndpointRow(Id).record.empty() ? nullptr : KesvResourceFetchProxy::parseReply(reply);
    }
};

// The calls that send nothing but an empty object to their row's suffix below the resource's own path
// and read the reply back into the resource: an annotation's reactivation, a version's apply.
template <KesvEndpointId Id>
class KesvResourceBareActionProxy : public KesvResourceFetchProxy {
public:
    using KesvResourceFetchProxy::KesvResourceFetchProxy;

protected:
    KesvApiReply* buildAndSend() override { return sendPathAction(kesvSuffix(Id), QJsonObject()); }
};

using KesvResourceCreateProxy = KesvResourceActionProxy<KesvEndpointId::resourceCreate>;
using KesvResourceUpdateProxy = KesvResourceActionProxy<KesvEndpointId::resourceUpdate>;
using KesvResourceDeleteProxy = KesvResourceActionProxy<KesvEndpointId::resourceDelete>;
using KesvResourcePutProxy = KesvResourceActionProxy<KesvEndpointId::resourcePut>;
using KesvResourceLockProxy = KesvResourceActionProxy<KesvEndpointId::resourceLock>;
using KesvResourceUnlockProxy = KesvResourceActionProxy<KesvEndpointId::resourceUnlock>;

// The calls that work on a list of resources: they ask it for its family and collection and send its
// query. The list is not owned.
class KesvResourceListProxyBase : public KesvApiProxy {
    Q_OBJECT

public:
    explicit KesvResourceListProxyBase(Kesv::ResourceListBase* list, QObject* parent = nullptr);
    Kesv::ResourceListBase* list() const { return list_; }

protected:
    // The list's call to the path with the list's keys and the extra ones.
    KesvApiReply* sendListRequest(const QString& path, const QJsonObject& extra);

private:
    Kesv::ResourceListBase* list_;
};

// Fetches a list's query into the list (the pins of an image, a page of artworks), appending to what it
// holds, and hands the reply's related users and teams to it.
class KesvResourceListFetchProxy : public KesvResourceListProxyBase {
    Q_OBJECT

public:
    using KesvResourceListProxyBase::KesvResourceListProxyBase;

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;
};

// The generic calls as endpoints of the table.
namespace KesvEndpoint {
using ResourceFetch = KesvEndpointOf<KesvEndpointId::resourceFetch, KesvResourceFetchProxy, Kesv::ResourceBase*>;
using ResourceCreate = KesvEndpointOf<KesvEndpointId::resourceCreate, KesvResourceCreateProxy, Kesv::ResourceBase*>;
using ResourceUpdate = KesvEndpointOf<KesvEndpointId::resourceUpdate, KesvResourceUpdateProxy, Kesv::ResourceBase*>;
using ResourceDelete = KesvEndpointOf<KesvEndpointId::resourceDelete, KesvResourceDeleteProxy, Kesv::ResourceBase*>;
using ResourcePut = KesvEndpointOf<KesvEndpointId::resourcePut, KesvResourcePutProxy, Kesv::ResourceBase*>;
using ResourceLock = KesvEndpointOf<KesvEndpointId::resourceLock, KesvResourceLockProxy, Kesv::ResourceBase*>;
using ResourceUnlock = KesvEndpointOf<KesvEndpointId::resourceUnlock, KesvResourceUnlockProxy, Kesv::ResourceBase*>;
using ArtworkUpdateDescription = KesvEndpointOf<KesvEndpointId::artworkUpdateDescription,
                                                KesvArtworkUpdateDescriptionProxy, Kesv::ResourceBase*, QString>;
using ResourceListFetch =
    KesvEndpointOf<KesvEndpointId::resourceListFetch, KesvResourceListFetchProxy, Kesv::ResourceListBase*>;
} // namespace KesvEndpoint
