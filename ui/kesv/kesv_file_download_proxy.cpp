#include "ui/kesv/kesv_file_download_proxy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_api_manager.h"
#include "ui/kesv/kesv_api_request.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resources.h"


QString suffixForContentType(const QString& contentType)
{
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    const struct {
        const char* type;
        const char* suffix;
    } suffixes[] = {{"image/vnd.emberlyn", "kzp"}, {"image/png", "png"},  {"image/jpeg", "jpg"},
                    {"image/bmp", "bmp"},          {"image/gif", "gif"},  {"image/vnd.adobe.photoshop", "psd"},
                    {"application/json", "json"},  {"text/html", "html"}};
    for (const auto& entry : suffixes) {
        if (type == QLatin1String(entry.type))
            return QLatin1String(entry.suffix);
    }
    return QStringLiteral("dat");
}

KesvFileDownloadProxy::KesvFileDownloadProxy(Kesv::FileBase* file, const QString& folder, QObject* parent)
    : KesvApiProxy(parent)
    , file_(file)
    , folder_(folder)
{
}

KesvApiReply* KesvFileDownloadProxy::buildAndSend()
{
    if (!file_ || file_->isNull() || folder_.isEmpty())
        return nullptr;
    file_->setLocalFilePath(QString());
    const QUrl url = file_->url();
    if (!isAcceptedServiceUrl(url) && url.scheme().toLower() != QLatin1String("https"))
        return nullptr;
    if (!QDir().mkpath(folder_))
        return nullptr;
    const QUuid name = file_->uuid().isNull() ? QUuid::createUuid() : file_->uuid();
    const QString path = QDir(folder_).filePath(compactUuidString(name) + QLatin1Char('.')
                                                + suffixForContentType(file_->contentType()));
    auto* target = new QFile(path);
    if (!target->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        delete target;
        return nullptr;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // The service headers carry the user's key: files on other hosts get none of them.
    if (isServiceHostUrl(url))
        setServiceHeaders(request);
    KesvApiManager* manager = apiManager();
    auto* reply = new KesvFileApiReply(manager->get(request), target, manager);
    QNetworkReply* transfer = reply->networkReply();
    connect(transfer, &QNetworkReply::finished, reply, [reply, transfer] { reply->onNetworkManagerFinished(transfer); });
    return reply;
}

KesvApiError* KesvFileDownloadProxy::parseReply(KesvApiReply* reply)
{
    if (auto* download = qobject_cast<KesvFileApiReply*>(reply))
        file_->setLocalFilePath(download->writtenPath());
    return nullptr;
}

KesvFileApiReply::KesvFileApiReply(QNetworkReply* networkReply, QFile* target, QObject* parent)
    : KesvApiReply(networkReply, parent)
    , target_(target)
{
    target_->setParent(this);
    connect(networkReply, &QNetworkReply::readyRead, this, &KesvFileApiReply::writeAvailable);
}

qint64 KesvFileApiReply::maxReplyBytes() const
{
    return KesvFileDownloadProxy::maxFileBytes;
}

void KesvFileApiReply::writeAvailable()
{
    QNetworkReply* transfer = networkReply();
    const QByteArray bytes = transfer->readAll();
    if (writeFailed_ || bytes.isEmpty())
        return;
    if (target_->size() + bytes.size() > maxReplyBytes() || target_->write(bytes) != bytes.size()) {
        writeFailed_ = true;
        transfer->abort();
    }
}

void KesvFileApiReply::handleFinished()
{
    writeAvailable();
    const bool ok = networkReply()->error() == QNetworkReply::NoError && !writeFailed_ && target_->flush();
    target_->close();
    if (ok) {
        writtenPath_ = target_->fileName();
    } else {
        target_->remove();
    }
}

KesvApiError* KesvFileApiReply::checkError()
{
    if (KesvApiError* error = KesvApiReply::checkError())
        return error;
    if (writtenPath_.isEmpty())
        return new KesvApiError(1, QStringLiteral("FILE0001"),
                                AppContext::instance().messageText(10190).arg(QFileInfo(target_->fileName()).path()),
                                QString(), -1, nullptr);
    return nullptr;
}
