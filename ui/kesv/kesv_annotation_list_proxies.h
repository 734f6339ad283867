#pragma once

#include <QDateTime>

#include "ui/kesv/kesv_endpoints.h"
#include "ui/kesv/kesv_resource_proxies.h"

// Marks every pin of the list's image (of its version when it has one) read up to the time; the reply
// brings the pins back into the list.
class KesvAnnotationListMarkBulkProxy : public KesvResourceListFetchProxy {
    Q_OBJECT

public:
    using KesvResourceListFetchProxy::KesvResourceListFetchProxy;
    void setReadAt(const QDateTime& at) { readAt_ = at; }

protected:
    KesvApiReply* buildAndSend() override;

private:
    QDateTime readAt_;
};

namespace KesvEndpoint {
using AnnotationListMarkBulk =
    KesvEndpointOf<KesvEndpointId::annotationListMarkBulk, KesvAnnotationListMarkBulkProxy, Kesv::ResourceListBase*>;
} // namespace KesvEndpoint
