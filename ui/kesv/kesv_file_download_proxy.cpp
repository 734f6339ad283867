#include "ui/kesv/kesv_file_download_proxy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_api_manager.h"
#include "ui/kesv/kesv_api_request.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace {

enum class DownloadMessageText { saveFailed = 10190 };

} // namespace

KesvFileDownloadProxy::KesvFileDownloadProxy(Kesv::FileBase* file, const QString& folder, QObject* parent)
    : KesvApiProxy(parent), file_(file), folder_(folder)
{
}

KesvApiReply* KesvFileDownloadProxy::buildAndSend()
{
    if (!file_ || file_->isNull() || folder_.isEmpty())
        return nullptr;
    const QUrl url = file_->url();
    if (!isAcceptedServiceUrl(url) && url.scheme().toLower() != QLatin1String("https"))
        return nullptr;
    if (!QDir().mkpath(folder_))
        return nullptr;
    const QUuid name = file_->uuid().isNull() ? QUuid::createUuid() : file_->uuid();
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // The service headers carry the user's key: files on other hosts get none of them.
    if (isServiceHostUrl(url))
        setServiceHeaders(request);
    KesvApiManager* manager = apiManager();
    const QString baseName = baseName_.isEmpty() ? compactUuidString(name) : baseName_;
    auto* reply = new KesvFileApiReply(manager->get(request), folder_, baseName, file_->size(), file_->md5(), manager);
    QNetworkReply* transfer = reply->networkReply();
    connect(transfer, &QNetworkReply::finished, reply,
            [reply, transfer] { reply->onNetworkManagerFinished(transfer); });
    return reply;
}

KesvApiError* KesvFileDownloadProxy::parseReply(KesvApiReply* reply)
{
    auto* download = qobject_cast<KesvFileApiReply*>(reply);
    if (!download)
        return nullptr;
    const QString previous = file_->localFilePath();
    const QString written = download->writtenPath();
    // A copy of the same file under another suffix is stale now that the new one is whole.
    if (!previous.isEmpty() && previous != written
        && QFileInfo(previous).completeBaseName() == QFileInfo(written).completeBaseName()
        && QFileInfo(previous).absolutePath() == QFileInfo(written).absolutePath())
        QFile::remove(previous);
    file_->setLocalFilePath(written);
    return nullptr;
}

KesvFileApiReply::KesvFileApiReply(QNetworkReply* networkReply, const QString& folder, const QString& baseName,
                                   qint64 expectedSize, const QString& expectedMd5, QObject* parent)
    : KesvApiReply(networkReply, parent), folder_(folder), baseName_(baseName), expectedSize_(expectedSize),
      expectedMd5_(expectedMd5.toLower())
{
    connect(networkReply, &QNetworkReply::readyRead, this, &KesvFileApiReply::writeAvailable);
}

KesvFileApiReply::~KesvFileApiReply() = default;

qint64 KesvFileApiReply::maxReplyBytes() const
{
    return KesvFileDownloadProxy::maxFileBytes;
}

bool KesvFileApiReply::openTarget()
{
    if (target_)
        return true;
    const QString suffix = QLatin1String(
        replyFileSuffix(networkReply()->header(QNetworkRequest::ContentTypeHeader).toString(), networkReply()->url()));
    target_ = std::make_unique<QSaveFile>(QDir(folder_).filePath(baseName_ + QLatin1Char('.') + suffix));
    return target_->open(QIODevice::WriteOnly);
}

void KesvFileApiReply::fail()
{
    failed_ = true;
    if (target_)
        target_->cancelWriting();
    networkReply()->abort();
}

void KesvFileApiReply::writeAvailable()
{
    QNetworkReply* transfer = networkReply();
    if (failed_) {
        transfer->readAll();
        return;
    }
    if (transfer->error() != QNetworkReply::NoError)
        return;
    if (!openTarget()) {
        fail();
        return;
    }
    const QByteArray bytes = transfer->readAll();
    if (bytes.isEmpty())
        return;
    written_ += bytes.size();
    // A body longer than the descriptor says is not this file, whatever follows.
    if ((expectedSize_ > 0 && written_ > expectedSize_) || written_ > maxReplyBytes()
        || target_->write(bytes) != bytes.size()) {
        fail();
        return;
    }
    // Hashing a big file costs more than taking it in: the digest is computed only when the descriptor
    // gives one to compare with.
    if (!expectedMd5_.isEmpty())
        digest_.addData(bytes);
}

bool KesvFileApiReply::agreesWithDescriptor() const
{
    if (expectedSize_ > 0 && written_ != expectedSize_)
        return false;
    return expectedMd5_.isEmpty() || QString::fromLatin1(digest_.result().toHex()) == expectedMd5_;
}

void KesvFileApiReply::handleFinished()
{
    writeAvailable();
    if (failed_ || networkReply()->error() != QNetworkReply::NoError)
        return;
    if (!target_ && !openTarget()) {
        failed_ = true;
        return;
    }
    if (!agreesWithDescriptor() || !target_->commit()) {
        target_->cancelWriting();
        failed_ = true;
        return;
    }
    writtenPath_ = target_->fileName();
}

KesvApiError* KesvFileApiReply::checkError()
{
    if (KesvApiError* error = KesvApiReply::checkError(); error && !failed_)
        return error;
    else if (error)
        delete error;
    if (writtenPath_.isEmpty())
        return new KesvApiError(KesvApiError::transferKind, QStringLiteral("FILE0001"),
                                AppContext::instance().messageText(int(DownloadMessageText::saveFailed)).arg(folder_),
                                QString(), -1, nullptr);
    return nullptr;
}
