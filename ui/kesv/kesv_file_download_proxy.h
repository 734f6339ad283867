#pragma once

#include <QCryptographicHash>
#include <QString>

#include <memory>

#include "ui/kesv/kesv_api_proxy.h"
#include "ui/kesv/kesv_api_reply.h"
#include "ui/kesv/kesv_endpoints.h"

class QSaveFile;

namespace Kesv {
class FileBase;
}

// A file of the service fetched with a plain GET into a folder of this side: written as it arrives,
// under a name of its own (the file's uuid, or a fresh one, and the suffix the reply's content type
// gives), never one the reply chooses. The API key goes only to the service's own hosts.
class KesvFileDownloadProxy : public KesvApiProxy {
    Q_OBJECT

public:
    // No file of the service is larger.
    static constexpr qint64 maxFileBytes = qint64(2) << 30;

    // The descriptor is not owned; after a successful download its local path names the written file.
    // A copy cached earlier stays where it is, and named by the descriptor, until a new one is whole.
    KesvFileDownloadProxy(Kesv::FileBase* file, const QString& folder, QObject* parent = nullptr);
    Kesv::FileBase* file() const { return file_; }
    // The name before the suffix, in place of the uuid's: a library file's hash of its address.
    void setBaseName(const QString& baseName) { baseName_ = baseName; }

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;

private:
    Kesv::FileBase* file_;
    QString folder_;
    QString baseName_;
};

// The reply of a file download: the bytes go into a file beside the target, which takes the target's
// place only when the transfer is whole and agrees with the descriptor's size and MD5 digest.
class KesvFileApiReply : public KesvApiReply {
    Q_OBJECT

public:
    // The target is the folder and base name; the suffix comes with the reply. An expected size of 0
    // and an empty digest check nothing.
    KesvFileApiReply(QNetworkReply* networkReply, const QString& folder, const QString& baseName, qint64 expectedSize,
                     const QString& expectedMd5, QObject* parent);
    ~KesvFileApiReply() override;
    qint64 maxReplyBytes() const override;
    KesvApiError* checkError() override;
    // The written file's path once the transfer succeeded, else empty.
    const QString& writtenPath() const { return writtenPath_; }

protected:
    void handleFinished() override;

private:
    bool openTarget();
    void writeAvailable();
    void fail();
    bool agreesWithDescriptor() const;

    QString folder_;
    QString baseName_;
    qint64 expectedSize_;
    QString expectedMd5_;
    std::unique_ptr<QSaveFile> target_;
    QCryptographicHash digest_{QCryptographicHash::Md5};
    qint64 written_ = 0;
    bool failed_ = false;
    QString writtenPath_;
};

namespace KesvEndpoint {
using FileDownload = KesvEndpointOf<KesvEndpointId::fileDownload, KesvFileDownloadProxy, Kesv::FileBase*, QString>;
} // namespace KesvEndpoint
