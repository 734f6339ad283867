#pragma once

#include <QString>
#include <QUrl>

#include "ui/kesv/kesv_resource_proxies.h"

// Hands a cloud artwork to the posting site: the artwork's "_publish/" call with the program's version
// tag, an optional contest and whether to publish at once. The reply names the posted content and its
// page; nothing is read into the artwork. A resource that is not an artwork sends nothing.
class KesvArtworkPublishProxy : public KesvResourceProxyBase {
    Q_OBJECT

public:
    // The version tag every publish of this program sends.
    static constexpr const char* versionTag = "v20191213";

    using KesvResourceProxyBase::KesvResourceProxyBase;

    void setContestMasterCode(const QString& code) { contestMasterCode_ = code; }
    void setVersion(const QString& version) { version_ = version; }
    void setWithPublish(bool on) { withPublish_ = on; }
    // Empty until a reply gave them.
    const QString& contentId() const { return contentId_; }
    const QUrl& url() const { return url_; }

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;

private:
    QString contestMasterCode_;
    QString version_;
    bool withPublish_ = false;
    QString contentId_;
    QUrl url_;
};
