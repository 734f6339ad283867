#pragma once

#include <QHash>
#include <QString>
#include <QUrl>

#include <memory>

#include "ui/kesv/kesv_api_request.h"
#include "ui/kesv/kesv_endpoints.h"
#include "ui/kesv/kesv_resource_proxies.h"

class KesvApiManager;

namespace Kesv {
class FileUploadInfo;
class ImageFile;
class ImageVersion;
class OpenWeb;
class UploadFile;
class WebPublishIllustration;
} // namespace Kesv

// One multipart POST of a file's bytes to the address an upload's create reply gave: a text part per
// form field first, then an octet-stream part per file, named by its field and the file's bare name. It
// carries no service header, and it goes only to a host the service is configured at (https, or http to
// this machine); any other address, or a file that cannot be read, reaches nothing.
class KesvMultiPartPostApiRequest : public KesvApiRequest {
public:
    KesvMultiPartPostApiRequest(const QUrl& url, const QHash<QString, QString>& fields,
                                const QHash<QString, QString>& files);

    const QUrl& url() const { return url_; }
    const QNetworkRequest& buildRequest() override;
    KesvApiReply* createReply(KesvApiManager* manager) override;

private:
    QUrl url_;
    QHash<QString, QString> fields_;
    QHash<QString, QString> files_;
    QNetworkRequest request_;
};

// Announces a local file (its type, digest and size) as an upload; the reply fills the upload's file
// keys and id and the caller's descriptor of where its bytes go. Neither is owned.
class KesvFileUploadCreateProxy : public KesvResourceCreateProxy {
    Q_OBJECT

public:
    KesvFileUploadCreateProxy(Kesv::UploadFile* file, Kesv::FileUploadInfo* info, QObject* parent = nullptr);

protected:
    KesvApiError* parseReply(KesvApiReply* reply) override;

private:
    Kesv::FileUploadInfo* info_;
};

// Sends the bytes of the descriptor's file to its address; nothing of the answer is read. The resource
// is kept for the caller only and may be null; neither is owned.
class KesvFileUploadProxy : public KesvResourceProxyBase {
    Q_OBJECT

public:
    KesvFileUploadProxy(Kesv::FileUploadInfo* info, Kesv::ResourceBase* resource, QObject* parent = nullptr);
    Kesv::FileUploadInfo* fileUploadInfo() const { return info_; }

protected:
    KesvApiReply* buildAndSend() override;

private:
    Kesv::FileUploadInfo* info_;
};

// Confirms the transfer of a new resource's file (an upload, or a material's image) by the upload's uuid,
// left out without a descriptor; the reply is read into the resource. Neither is owned.
class KesvCreateCompletedProxy : public KesvResourceFetchProxy {
    Q_OBJECT

public:
    KesvCreateCompletedProxy(Kesv::ResourceBase* resource, const Kesv::FileUploadInfo* info, QObject* parent = nullptr);

protected:
    KesvApiReply* buildAndSend() override;

private:
    const Kesv::FileUploadInfo* info_;
};

// Reads an upload anew from its path, with its processing state when the reply names one (polled until
// the service is done with the file). The second record is kept for the caller only and may be null;
// neither is owned.
class KesvFileUploadDetailProxy : public KesvResourceFetchProxy {
    Q_OBJECT

public:
    KesvFileUploadDetailProxy(Kesv::UploadFile* file, Kesv::ResourceBase* owner, QObject* parent = nullptr);
    Kesv::ResourceBase* owner() const { return owner_; }

protected:
    KesvApiError* parseReply(KesvApiReply* reply) override;

private:
    Kesv::ResourceBase* owner_;
};

// Creates a record in its collection with the description of the local file whose bytes follow (under
// the stat key); the reply fills the record and gives the descriptor of where the bytes go, whose file is
// always the one described, never one the reply names. Neither the record nor the file is owned.
class KesvDescribedCreateProxy : public KesvResourceFetchProxy {
    Q_OBJECT

public:
    // How an endpoint describes its file and where its answer puts the descriptor.
    struct TDescription {
        KesvEndpointId id;
        QLatin1String statKey;
        QLatin1String uploadInfoKey;
        // A record made without a file is sent all the same, and so is one whose answer wants no
        // transfer: neither gets a descriptor, so no empty upload is ever started.
        bool fileOptional;
    };

    KesvDescribedCreateProxy(const TDescription& description, Kesv::ResourceBase* record, const Kesv::ImageFile* file,
                             QObject* parent);
    ~KesvDescribedCreateProxy() override;
    // The descriptor made from the reply, handed to the caller; null before a reply was read and when no
    // transfer follows.
    std::unique_ptr<Kesv::FileUploadInfo> takeRecord();

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;

private:
    TDescription description_;
    const Kesv::ImageFile* file_;
    std::unique_ptr<Kesv::FileUploadInfo> info_;
};

// Announces a new version of an image with the description of its document ("sourceFileStat").
class KesvImageVersionCreateProxy : public KesvDescribedCreateProxy {
    Q_OBJECT

public:
    KesvImageVersionCreateProxy(Kesv::ImageVersion* version, const Kesv::ImageFile* imageFile,
                                QObject* parent = nullptr);
};

// Confirms the upload of a new version, applying it when asked; the reply is read into the version.
class KesvImageVersionCreateCompletedProxy : public KesvResourceFetchProxy {
    Q_OBJECT

public:
    KesvImageVersionCreateCompletedProxy(Kesv::ImageVersion* version, std::unique_ptr<Kesv::FileUploadInfo> info,
                                         bool withApply, QObject* parent = nullptr);
    ~KesvImageVersionCreateCompletedProxy() override;

protected:
    KesvApiReply* buildAndSend() override;

private:
    std::unique_ptr<Kesv::FileUploadInfo> info_;
    bool withApply_;
};

// Makes the version the image's current one; the reply is read into the version.
class KesvImageVersionApplyProxy : public KesvResourceFetchProxy {
    Q_OBJECT

public:
    explicit KesvImageVersionApplyProxy(Kesv::ImageVersion* version, QObject* parent = nullptr);

protected:
    KesvApiReply* buildAndSend() override;
};

// Sends the version's comment as its new one; the reply is read into the version.
class KesvImageVersionUpdateCommentProxy : public KesvResourceFetchProxy {
    Q_OBJECT

public:
    explicit KesvImageVersionUpdateCommentProxy(Kesv::ImageVersion* version, QObject* parent = nullptr);

protected:
    KesvApiReply* buildAndSend() override;

private:
    const Kesv::ImageVersion* version_;
};

// Posts an illustration to the posting service; the record is sent as the body itself and the reply
// read back into it.
class KesvWebPublishIllustrationCreateProxy : public KesvResourceFetchProxy {
    Q_OBJECT

public:
    explicit KesvWebPublishIllustrationCreateProxy(Kesv::WebPublishIllustration* post, QObject* parent = nullptr);

protected:
    KesvApiReply* buildAndSend() override;
};

// Asks for the signed-in address of a page of the service; the reply fills the record's address.
class KesvAuthOpenWebProxy : public KesvResourceFetchProxy {
    Q_OBJECT

public:
    explicit KesvAuthOpenWebProxy(Kesv::OpenWeb* page, QObject* parent = nullptr);

protected:
    KesvApiReply* buildAndSend() override;
};

// Asks for the page's signed-in address under a small wait dialog and opens it in the browser (only an
// https address, since it signs the user in); a failure has been shown by the dialog, a cancel opens
// nothing.
void openWebPage(Kesv::OpenWeb& page);

namespace KesvEndpoint {
using FileUploadCreate = KesvEndpointOf<KesvEndpointId::fileUploadCreate, KesvFileUploadCreateProxy, Kesv::UploadFile*,
                                        Kesv::FileUploadInfo*>;
using FileUpload =
    KesvEndpointOf<KesvEndpointId::fileUpload, KesvFileUploadProxy, Kesv::FileUploadInfo*, Kesv::ResourceBase*>;
using CreateCompleted = KesvEndpointOf<KesvEndpointId::createCompleted, KesvCreateCompletedProxy, Kesv::ResourceBase*,
                                       const Kesv::FileUploadInfo*>;
using FileUploadDetail =
    KesvEndpointOf<KesvEndpointId::fileUploadDetail, KesvFileUploadDetailProxy, Kesv::UploadFile*, Kesv::ResourceBase*>;
using ImageVersionCreate = KesvEndpointOf<KesvEndpointId::imageVersionCreate, KesvImageVersionCreateProxy,
                                          Kesv::ImageVersion*, const Kesv::ImageFile*>;
using ImageVersionCreateCompleted =
    KesvEndpointOf<KesvEndpointId::imageVersionCreateCompleted, KesvImageVersionCreateCompletedProxy,
                   Kesv::ImageVersion*, std::unique_ptr<Kesv::FileUploadInfo>, bool>;
using ImageVersionApply =
    KesvEndpointOf<KesvEndpointId::imageVersionApply, KesvImageVersionApplyProxy, Kesv::ImageVersion*>;
using ImageVersionUpdateComment =
    KesvEndpointOf<KesvEndpointId::imageVersionUpdateComment, KesvImageVersionUpdateCommentProxy, Kesv::ImageVersion*>;
using WebPublishIllustrationCreate =
    KesvEndpointOf<KesvEndpointId::webPublishIllustrationCreate, KesvWebPublishIllustrationCreateProxy,
                   Kesv::WebPublishIllustration*>;
using AuthOpenWeb = KesvEndpointOf<KesvEndpointId::authOpenWeb, KesvAuthOpenWebProxy, Kesv::OpenWeb*>;
} // namespace KesvEndpoint
