#pragma once

#include <QDateTime>

#include "ui/cloud/kesv_api_proxy.h"

namespace Kesv {
class ResourceListBase;
}

// Fetches a list's query into the list (the pins of an image, a page of artworks); the list is not owned
// and not cleared first.
class KesvResourceListFetchProxy : public KesvApiProxy {
    Q_OBJECT

public:
    explicit KesvResourceListFetchProxy(Kesv::ResourceListBase* list, QObject* parent = nullptr);
    Kesv::ResourceListBase* list() const { return list_; }

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;
    // The list's call to the path with the list's keys and the extra ones.
    KesvApiReply* sendListRequest(const QString& path, const QJsonObject& extra);

private:
    Kesv::ResourceListBase* list_;
};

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
