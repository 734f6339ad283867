#pragma once

#include <QString>

#include "ui/kesv/kesv_api_proxy.h"
#include "ui/kesv/kesv_api_reply.h"

class QFile;

namespace Kesv {
class FileBase;
}

// A file of the service fetched with a plain GET into a folder of this side: written as it arrives,
// under a name of its own (the file's uuid, or a fresh one, and the suffix its content type gives),
// never one the reply chooses. The API key goes only to the service's own hosts.
class KesvFileDownloadProxy : public KesvApiProxy {
    Q_OBJECT

public:
    // No file of the service is larger.
    static constexpr qint64 maxFileBytes = qint64(2) << 30;

    // The descriptor is not owned; after a successful download its local path names the written file,
    // after a failed one it is empty.
    KesvFileDownloadProxy(Kesv::FileBase* file, const QString& folder, QObject* parent = nullptr);
    Kesv::FileBase* file() const { return file_; }

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;

private:
    Kesv::FileBase* file_;
    QString folder_;
};

// The reply of a file download: the bytes go straight into the file, which a failed transfer removes.
class KesvFileApiReply : public KesvApiReply {
    Q_OBJECT

public:
    // The file is opened for writing; the reply owns it.
    KesvFileApiReply(QNetworkReply* networkReply, QFile* target, QObject* parent);
    qint64 maxReplyBytes() const override;
    KesvApiError* checkError() override;
    // The written file's path once the transfer succeeded, else empty.
    const QString& writtenPath() const { return writtenPath_; }

protected:
    void handleFinished() override;

private:
    void writeAvailable();

    QFile* target_;
    bool writeFailed_ = false;
    QString writtenPath_;
};

// A content type's usual file suffix ("png" for "image/png", "kzp" for the native document); "dat" for
// one the program does not know.
QString suffixForContentType(const QString& contentType);
