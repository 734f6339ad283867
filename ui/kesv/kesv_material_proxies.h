#pragma once

#include "ui/kesv/kesv_endpoints.h"
#include "ui/kesv/kesv_resource_proxies.h"

// Reads a material anew; with multiBrushSupported the service answers a brush material in the form that
// holds several brushes.
class KesvMaterialFetchProxy : public KesvResourceFetchProxy {
    Q_OBJECT

public:
    using KesvResourceFetchProxy::KesvResourceFetchProxy;

    bool multiBrushSupported = false;

protected:
    KesvApiReply* buildAndSend() override;
};

namespace KesvEndpoint {
using MaterialFetch = KesvEndpointOf<KesvEndpointId::materialFetch, KesvMaterialFetchProxy, Kesv::ResourceBase*>;
} // namespace KesvEndpoint
