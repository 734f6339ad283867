#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include "ui/kesv/kesv_endpoints.h"
#include "ui/kesv/kesv_resource_proxies.h"

// What the posting site answers to a publish: the new work's content id and address, each empty when
// the reply lacks it, gives it as another type, or gives more than any id or address of the site holds.
struct TArtworkPublishResult {
    static constexpr int maxContentIdLength = 256;
    static constexpr int maxUrlLength = 4096;
    QString contentId;
    QUrl url;
};
TArtworkPublishResult readArtworkPublishReply(const QJsonObject& body);

// Publishes an artwork of the service to the posting site under its path's "_publish/": the site makes
// a work of it, whose content id and address the reply gives. Nothing is read into the artwork.
class KesvArtworkPublishProxy : public KesvResourceProxyBase {
    Q_OBJECT

public:
    // The version tag this program's publishes send.
    static constexpr const char* versionTag = "v20191213";

    using KesvResourceProxyBase::KesvResourceProxyBase;

    // Sent when not empty.
    QString contestMasterCode;
    QString version;
    bool withPublish = false;

    // The reply's "contentId" and "url"; empty until a reply, and when the reply lacks them or they do
    // not read.
    const QString& contentId() const { return result_.contentId; }
    const QUrl& url() const { return result_.url; }

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;

private:
    TArtworkPublishResult result_;
};

namespace KesvEndpoint {
using ArtworkPublish = KesvEndpointOf<KesvEndpointId::artworkPublish, KesvArtworkPublishProxy, Kesv::ResourceBase*>;
} // namespace KesvEndpoint
