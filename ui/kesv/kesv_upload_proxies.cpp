/*
 * Carries files and image versions to the service in steps. A create call announces the file and
 * its reply fills a FileUploadInfo; KesvFileUploadProxy posts the bytes to the address in it; a
 * completed call then names the upload by its UUID. The info links the steps, so it must be filled
 * before the later ones are sent. Other calls here apply a version, change its comment, publish an
 * illustration or fetch a web address to open. Most read the reply into their resource through
 * KesvResourceFetchProxy.
 */
#include "ui/kesv/kesv_upload_proxies.h"

#include "ui/kesv/kesv_endpoints.h"
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <limits>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_manager.h"
#include "ui/kesv/kesv_api_reply.h"
#include "ui/kesv/kesv_api_request.h"
#include "ui/kesvmodel/kesv_enums.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_upload.h"
#include "ui/kesvmodel/kesv_web_publish.h"

namespace {

// "Retrieving URL ..."
constexpr int retrievingUrlText = 10108;

// Quotes and line breaks are dropped because they would end the quoted name or the header line
// early; the name a"b becomes "ab".
QString quotedFormName(const QString& name)
{
    QString quoted = name;
    quoted.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

// An address that fails either check is replaced by an empty one, so the fields and files are not
// sent to it.
KesvMultiPartPostApiRequest::KesvMultiPartPostApiRequest(const QUrl& url, const QHash<QString, QString>& fields,
                                                         const QHash<QString, QString>& files)
    : url_(isAcceptedServiceUrl(url) && isServiceHostUrl(url) ? url : QUrl()), fields_(fields), files_(files)
{
}

const QNetworkRequest& KesvMultiPartPostApiRequest::buildRequest()
{
    request_ = QNetworkRequest(url_);
    // The bytes go where the service said, and nowhere a redirect points.
    request_.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return request_;
}

// Builds the body as one part per field and one per file, posts it and wraps the transfer in a
// reply. The body and its open files are read after this method returns, so their lifetime is tied
// to the transfer.
KesvApiReply* KesvMultiPartPostApiRequest::createReply(KesvApiManager* manager)
{
    auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // QHash gives the fields no fixed order, but they all come before the file parts.
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=%1").arg(quotedFormName(it.key())));
        part.setBody(it.value().toUtf8());
        multiPart->append(part);
    }
    bool readable = true;
    for (auto it = files_.begin(); it != files_.end(); ++it) {
        // The body is the file's parent because setBodyDevice does not take ownership; the file
        // must stay open until the transfer has read it.
        auto* file = new QFile(it.value(), multiPart);
        // A file that cannot be read sends nothing: the call fails instead of posting an empty part.
        if (!file->open(QIODevice::ReadOnly)) {
            readable = false;
            continue;
        }
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        // The file is named by the upload it belongs to, so its part carries no file name of its own.
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=%1").arg(quotedFormName(it.key())));
        part.setBodyDevice(file);
        multiPart->append(part);
    }
    // A copy, so emptying the address below leaves request_ as it was.
    QNetworkRequest request = buildRequest();
    // The post still runs with an empty address, so an unreadable file ends as a failed transfer
    // and the caller gets a reply object as usual.
    if (!readable)
        request.setUrl(QUrl());
    QNetworkReply* transfer = manager->post(request, multiPart);
    // The transfer now owns the body and, through it, the files, so they are deleted together and
    // not before the transfer is done with them.
    multiPart->setParent(transfer);
    return new KesvMultiPartPostApiReply(transfer, nullptr);
}

KesvFileUploadCreateProxy::KesvFileUploadCreateProxy(Kesv::UploadFile* file, Kesv::FileUploadInfo* info,
                                                     QObject* parent)
    : KesvResourceCreateProxy(file, parent), info_(info)
{
}

KesvApiError* KesvFileUploadCreateProxy::parseReply(KesvApiReply* reply)
{
    // Calls the fetch class directly, passing over the create proxy's own parseReply, so the file
    // is filled whatever its endpoint row says.
    KesvResourceFetchProxy::parseReply(reply);
    auto* json = qobject_cast<KesvJsonApiReply*>(reply);
    if (!json)
        return nullptr;
    if (info_)
        info_->importFromJson(json->body());
    // The service numbers uploads in 32 bits.
    const qint64 id = Kesv::jsonInteger(json->body(), QStringLiteral("id"));
    // An id that does not fit becomes 0 instead of being cut to other digits: 3000000000 is above
    // 2147483647 and gives 0.
    const bool fits = id >= std::numeric_limits<int>::min() && id <= std::numeric_limits<int>::max();
    // Comes after the import, so this id replaces whatever the import stored. The cast gives null
    // when there is no resource.
    if (auto* file = dynamic_cast<Kesv::UploadFile*>(resource()))
        file->setId(fits ? id : 0);
    return nullptr;
}

KesvFileUploadProxy::KesvFileUploadProxy(Kesv::FileUploadInfo* info, Kesv::ResourceBase* resource, QObject* parent)
    : KesvResourceProxyBase(resource, parent), info_(info)
{
}

// Needs an info whose address, form fields and local path are set. The path is not part of the
// service's reply, so setFilePath has to be called separately.
KesvApiReply* KesvFileUploadProxy::buildAndSend()
{
    if (!info_)
        return nullptr;
    QHash<QString, QString> files;
    files.insert(info_->filePropertyName(), info_->filePath());
    KesvMultiPartPostApiRequest request(info_->url(), info_->formData(), files);
    return sendApiRequest(apiManager(), request);
}

KesvCreateCompletedProxy::KesvCreateCompletedProxy(Kesv::ResourceBase* resource, const Kesv::FileUploadInfo* info,
                                                   QObject* parent)
    : KesvResourceFetchProxy(resource, parent), info_(info)
{
}

// Without an info the call still goes out, with an empty object.
KesvApiReply* KesvCreateCompletedProxy::buildAndSend()
{
    QJsonObject json;
    if (info_)
        json.insert(QStringLiteral("fileUploadUUID"), info_->uuidText());
    return sendPathAction(kesvSuffix(KesvEndpointId::createCompleted), json);
}

KesvFileUploadDetailProxy::KesvFileUploadDetailProxy(Kesv::UploadFile* file, Kesv::ResourceBase* owner, QObject* parent)
    : KesvResourceFetchProxy(file, parent), owner_(owner)
{
}

// The request is the inherited fetch of the file's own path; only the status needs extra work
// here.
KesvApiError* KesvFileUploadDetailProxy::parseReply(KesvApiReply* reply)
{
    KesvResourceFetchProxy::parseReply(reply);
    auto* json = qobject_cast<KesvJsonApiReply*>(reply);
    auto* file = dynamic_cast<Kesv::UploadFile*>(resource());
    // A reply without a status leaves the file's present one alone.
    if (json && file && json->body().contains(QStringLiteral("status")))
        file->setStatus(Kesv::uploadStatusFromString(json->body().value(QStringLiteral("status")).toString()));
    return nullptr;
}

// One create call serves several kinds of record: the description names the endpoint, the key for
// the file's details, the key of the upload info in the reply, and whether the file may be
// missing. The record and file are not owned.
KesvDescribedCreateProxy::KesvDescribedCreateProxy(const TDescription& description, Kesv::ResourceBase* record,
                                                   const Kesv::ImageFile* file, QObject* parent)
    : KesvResourceFetchProxy(record, parent), description_(description), file_(file)
{
}

// Defined where FileUploadInfo is a complete type, as unique_ptr needs in order to delete it.
KesvDescribedCreateProxy::~KesvDescribedCreateProxy() = default;

// Moves ownership out, so a second call gives null. It is also null when no file was given or an
// optional upload info did not come back.
std::unique_ptr<Kesv::FileUploadInfo> KesvDescribedCreateProxy::takeRecord()
{
    return std::move(info_);
}

KesvApiReply* KesvDescribedCreateProxy::buildAndSend()
{
    // A missing file stops the call unless the description allows it.
    if (!resource() || (!file_ && !description_.fileOptional))
        return nullptr;
    QJsonObject json;
    resource()->exportToJson(json);
    if (file_) {
        QJsonObject stat;
        file_->exportToJson(stat);
        // The file's details sit as a nested object beside the record's own keys, so statKey must
        // differ from those or it replaces one.
        json.insert(description_.statKey, stat);
    }
    return sendResourceRequest(resource()->basePath() + kesvSuffix(description_.id), json);
}

KesvApiError* KesvDescribedCreateProxy::parseReply(KesvApiReply* reply)
{
    KesvResourceFetchProxy::parseReply(reply);
    auto* json = qobject_cast<KesvJsonApiReply*>(reply);
    if (!json || !file_)
        return nullptr;
    const QJsonValue info = json->body().value(description_.uploadInfoKey);
    // With an optional file, a reply without the info object leaves info_ null. With a required
    // file, info_ is made in any case, from an empty object if the key is missing.
    if (description_.fileOptional && !info.isObject())
        return nullptr;
    info_ = std::make_unique<Kesv::FileUploadInfo>();
    info_->importFromJson(info.toObject());
    // The reply knows nothing of the local file; the path is added so that KesvFileUploadProxy can
    // open it.
    info_->setFilePath(file_->sourcePath());
    return nullptr;
}

// The last value makes the file required, so without an image file no call is sent.
KesvImageVersionCreateProxy::KesvImageVersionCreateProxy(Kesv::ImageVersion* version, const Kesv::ImageFile* imageFile,
                                                         QObject* parent)
    : KesvDescribedCreateProxy({KesvEndpointId::imageVersionCreate, QLatin1String("sourceFileStat"),
                                QLatin1String("sourceFileUploadInfo"), false},
                               version, imageFile, parent)
{
}

// Takes ownership of the info, usually the one handed over by takeRecord, so it lives as long as
// this proxy.
KesvImageVersionCreateCompletedProxy::KesvImageVersionCreateCompletedProxy(Kesv::ImageVersion* version,
                                                                           std::unique_ptr<Kesv::FileUploadInfo> info,
                                                                           bool withApply, QObject* parent)
    : KesvResourceFetchProxy(version, parent), info_(std::move(info)), withApply_(withApply)
{
}

KesvImageVersionCreateCompletedProxy::~KesvImageVersionCreateCompletedProxy() = default;

KesvApiReply* KesvImageVersionCreateCompletedProxy::buildAndSend()
{
    // Unlike KesvCreateCompletedProxy, this sends nothing without an info.
    if (!info_)
        return nullptr;
    const QJsonObject json{{QStringLiteral("sourceFileUploadUUID"), info_->uuidText()},
                           {QStringLiteral("withApply"), withApply_}};
    return sendPathAction(kesvSuffix(KesvEndpointId::imageVersionCreateCompleted), json);
}

KesvImageVersionApplyProxy::KesvImageVersionApplyProxy(Kesv::ImageVersion* version, QObject* parent)
    : KesvResourceFetchProxy(version, parent)
{
}

KesvApiReply* KesvImageVersionApplyProxy::buildAndSend()
{
    return sendPathAction(kesvSuffix(KesvEndpointId::imageVersionApply), QJsonObject());
}

KesvImageVersionUpdateCommentProxy::KesvImageVersionUpdateCommentProxy(Kesv::ImageVersion* version, QObject* parent)
    : KesvResourceFetchProxy(version, parent), version_(version)
{
}

// The comment is read from the version when the call is sent, so it must be set before then; only
// the comment goes out, not the whole version.
KesvApiReply* KesvImageVersionUpdateCommentProxy::buildAndSend()
{
    if (!version_)
        return nullptr;
    return sendResourceRequest(version_->path() + kesvSuffix(KesvEndpointId::imageVersionUpdateComment),
                               QJsonObject{{QStringLiteral("comment"), version_->comment()}});
}

KesvWebPublishIllustrationCreateProxy::KesvWebPublishIllustrationCreateProxy(Kesv::WebPublishIllustration* post,
                                                                             QObject* parent)
    : KesvResourceFetchProxy(post, parent)
{
}

KesvApiReply* KesvWebPublishIllustrationCreateProxy::buildAndSend()
{
    if (!resource())
        return nullptr;
    // Built by hand because the request's raw flag has to be set, which sendResourceRequest does
    // not do.
    KesvJsonApiRequest request(resource()->basePath() + kesvSuffix(KesvEndpointId::webPublishIllustrationCreate),
                               resource()->apiId());
    resource()->exportToJson(request.json);
    request.raw = true;
    return sendApiRequest(apiManager(), request);
}

KesvAuthOpenWebProxy::KesvAuthOpenWebProxy(Kesv::OpenWeb* page, QObject* parent) : KesvResourceFetchProxy(page, parent)
{
}

// Posts the page's export to its collection path with no suffix; the inherited parseReply then
// fills the page, from which openWebPage takes the address.
KesvApiReply* KesvAuthOpenWebProxy::buildAndSend()
{
    if (!resource())
        return nullptr;
    QJsonObject json;
    resource()->exportToJson(json);
    return sendResourceRequest(resource()->basePath(), json);
}

void openWebPage(Kesv::OpenWeb& page)
{
    KesvAuthOpenWebProxy proxy(&page);
    // Any result but 1 ends here with nothing opened, as the page's address is read only after a
    // completed call.
    if (proxy.runProxyWithDialog(AppContext::instance().messageText(retrievingUrlText)) != 1)
        return;
    // The address signs the user in: it is opened only over an encrypted connection.
    const QUrl address(page.url(), QUrl::StrictMode);
    // A malformed address fails strict parsing and has an empty scheme, so it is turned away by
    // this test too.
    if (address.scheme().toLower() == QLatin1String("https"))
        openExternalUrl(address);
}
